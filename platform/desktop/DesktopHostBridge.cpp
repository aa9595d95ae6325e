#include "platform/desktop/DesktopHostBridge.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace plat {

namespace {

const char *const kStringSignature = "(Ljava/lang/String;)V";
const char *const kShareBase = "https://twitter.com/intent/tweet?text=";
const size_t kMaxUrlLength = 8192;

bool StartsWithNoCase( const std::string &s, const char *prefix ) {
	const size_t n = std::strlen( prefix );
	if ( s.size() < n ) {
		return false;
	}
	for ( size_t i = 0; i < n; ++i ) {
		if ( std::tolower( static_cast<unsigned char>( s[i] ) ) != prefix[i] ) {
			return false;
		}
	}
	return true;
}

} // namespace

bool IsWebUrl( const std::string &url ) {
	if ( url.size() > kMaxUrlLength ) {
		return false;
	}
	size_t rest = 0;
	if ( StartsWithNoCase( url, "https://" ) ) {
		rest = 8;
	} else if ( StartsWithNoCase( url, "http://" ) ) {
		rest = 7;
	} else {
		return false;
	}
	// A host must follow: not the end, a path, a query or a fragment.
	if ( rest >= url.size() || std::strchr( "/?#", url[rest] ) != nullptr ) {
		return false;
	}
	for ( const char c : url ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( u <= 0x20 || u == 0x7F ) {
			return false;
		}
	}
	return true;
}

std::string PercentEncode( const std::string &text ) {
	static const char kHex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve( text.size() * 3 );
	for ( const char c : text ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( std::isalnum( u ) || c == '-' || c == '.' || c == '_' || c == '~' ) {
			out += c;
		} else {
			out += '%';
			out += kHex[u >> 4];
			out += kHex[u & 0x0F];
		}
	}
	return out;
}

std::string SharePageUrl( const std::string &text ) {
	return kShareBase + PercentEncode( text );
}

DesktopHostBridge::DesktopHostBridge( const std::string &opener ) : m_opener( opener ) {}

DesktopHostBridge::~DesktopHostBridge() {
	ReapFinished();
}

bool DesktopHostBridge::CallStaticVoid( const std::string &, const std::string &, const std::string & ) {
	return false;
}

bool DesktopHostBridge::CallStaticVoidString( const std::string &, const std::string &method,
	const std::string &signature, const std::string &argument ) {
	ReapFinished();
	if ( signature != kStringSignature ) {
		return false;
	}
	if ( method == "twitterPost" ) {
		return Open( SharePageUrl( argument ) );
	}
	if ( method == "launchUrl" ) {
		if ( !IsWebUrl( argument ) ) {
			std::fprintf( stderr, "felbrook: not opening \"%.200s\": only http and https pages are opened\n",
				argument.c_str() );
			return false;
		}
		return Open( argument );
	}
	return false;
}

bool DesktopHostBridge::Open( const std::string &url ) {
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
		if ( done == m_children[i] || ( done < 0 && errno == ECHILD ) ) {
			m_children.erase( m_children.begin() + static_cast<long>( i ) );
		} else {
			++i;
		}
	}
}

} // namespace plat
