/*
 * Starts the opener as a child process for each web address and remembers its pid until the child
 * is reaped. Reaping polls without blocking, from the BeforeCall hook and once more on
 * destruction. An opener still running at that point is left to finish by itself.
 */
#include "platform/desktop/DesktopHostBridge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace plat {

DesktopHostBridge::DesktopHostBridge( const std::string &opener ) : m_opener( opener ) {}

DesktopHostBridge::~DesktopHostBridge() {
	ReapFinished();
}

bool DesktopHostBridge::OpenPage( const std::string &url ) {
	if ( !IsWebUrl( url ) ) {
		return false;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init( &actions );
	// The opener reads nothing from the game's terminal.
	posix_spawn_file_actions_addopen( &actions, 0, "/dev/null", O_RDONLY, 0 );
	std::string program = m_opener;
	std::string address = url;
	char *argv[] = { program.data(), address.data(), nullptr };
	pid_t pid = 0;
	const int result = posix_spawnp( &pid, m_opener.c_str(), &actions, nullptr, argv, environ );
	posix_spawn_file_actions_destroy( &actions );
	// posix_spawnp returns the error number instead of setting errno, so the message is made from
	// result.
	if ( result != 0 ) {
		if ( !m_reportedMissingOpener ) {
			m_reportedMissingOpener = true;
			std::fprintf( stderr, "felbrook: cannot open the browser with %s: %s\n", m_opener.c_str(),
				std::strerror( result ) );
		}
		return false;
	}
	m_children.push_back( pid );
	return true;
}

void DesktopHostBridge::ReapFinished() {
	for ( size_t i = 0; i < m_children.size(); ) {
		int status = 0;
		const pid_t done = waitpid( m_children[i], &status, WNOHANG );
		// A result of 0 means still running and keeps the pid. ECHILD means no such child is left
		// to wait for, so its pid is dropped too.
		if ( done == m_children[i] || ( done < 0 && errno == ECHILD ) ) {
			m_children.erase( m_children.begin() + static_cast<long>( i ) );
		} else {
			++i;
		}
	}
}

} // namespace plat
