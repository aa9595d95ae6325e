// dev.sh installs what is missing with apt; on a fresh machine the system's
// own updates often hold the package manager's lock at that moment. These
// runs put a stand-in apt-get (and dpkg-query, sudo) first on the PATH and
// check that dev.sh waits for the lock with a message, and gives up only on
// other failures or after its time limit.

#include "support/GameProcess.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

const char *const kListsLocked = "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)";
const char *const kFrontendLocked =
	"E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)";
const char *const kFrontendBusy =
	"E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?";
const char *const kNoSuchPackage = "E: Unable to locate package felbrook-no-such-package";

void WriteScript( const std::string &path, const std::string &body ) {
	WriteText( path, "#!/bin/sh\n" + body );
	chmod( path.c_str(), 0755 );
}

// A folder of stand-ins: every package reads as missing, sudo runs its
// command, and apt-get answers call after call from the lines of `plan`
// ("ok" or an error to print), the last line repeating.
class FakeApt {
public:
	explicit FakeApt( const std::string &plan ) {
		WriteText( m_dir.File( "plan" ), plan );
		WriteScript( m_dir.File( "dpkg-query" ), "exit 1\n" );
		WriteScript( m_dir.File( "sudo" ), "exec \"$@\"\n" );
		WriteScript( m_dir.File( "apt-get" ),
			"d=" + m_dir.Path() + "\n"
								  "echo \"$*\" >>\"$d/calls\"\n"
								  "line=$(head -n1 \"$d/plan\")\n"
								  "if [ \"$(wc -l <\"$d/plan\")\" -gt 1 ]; then sed -i 1d \"$d/plan\"; fi\n"
								  "if [ \"$line\" = ok ]; then exit 0; fi\n"
								  "echo \"$line\" >&2\n"
								  "exit 100\n" );
	}

	// dev.sh deps with the stand-ins; its stdout and stderr together.
	GameProcessResult Run( const std::string &env ) const {
		return RunShell( env + " PATH=" + m_dir.Path() + ":$PATH bash " + FELBROOK_SOURCE_DIR + "/dev.sh deps 2>&1" );
	}
	std::string Calls() const { return ReadText( m_dir.File( "calls" ) ); }

private:
	TempDir m_dir;
};

int Count( const std::string &text, const std::string &what ) {
	int n = 0;
	for ( size_t at = text.find( what ); at != std::string::npos; at = text.find( what, at + 1 ) ) {
		++n;
	}
	return n;
}

const std::string kFast = "DEV_APT_LOCK_POLL=0.1";

TEST( AptLock, WaitsWhileAnotherProgramHoldsTheLockThenInstalls ) {
	// The lists lock twice during the update, then the dpkg lock in both of
	// the forms apt reports it during the install.
	const FakeApt apt( std::string( kListsLocked ) + "\n" + kListsLocked + "\nok\n" + kFrontendLocked + "\n" + kFrontendBusy + "\nok\n" );
	const GameProcessResult r = apt.Run( kFast );
	EXPECT_EQ( r.exitCode, 0 ) << r.out;
	const std::string calls = apt.Calls();
	EXPECT_EQ( Count( calls, "update" ), 3 ) << calls;
	EXPECT_EQ( Count( calls, "install -y" ), 3 ) << calls;
	// Said once per command that had to wait, naming the lock.
	EXPECT_EQ( Count( r.out, "dev.sh: another program is using the package manager" ), 2 ) << r.out;
	EXPECT_NE( r.out.find( "/var/lib/apt/lists/lock" ), std::string::npos ) << r.out;
	EXPECT_NE( r.out.find( "/var/lib/dpkg/lock-frontend" ), std::string::npos ) << r.out;
}

TEST( AptLock, OtherFailuresAndALockThatStaysHeldEndTheRun ) {
	struct Case {
		const char *what;
		std::string plan;
		std::string env;
		std::string said; // in the output
		bool waited;
	};
	const Case cases[] = {
		{ "a failure that is not the lock, at once", std::string( "ok\n" ) + kNoSuchPackage + "\n", kFast,
			kNoSuchPackage, false },
		{ "a lock still held at the time limit", std::string( kFrontendLocked ) + "\n", kFast + " DEV_APT_LOCK_WAIT=1",
			"dev.sh: the package manager was still busy after 1 s", true },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		const FakeApt apt( c.plan );
		const GameProcessResult r = apt.Run( c.env );
		EXPECT_NE( r.exitCode, 0 ) << r.out;
		EXPECT_NE( r.out.find( c.said ), std::string::npos ) << r.out;
		EXPECT_EQ( r.out.find( "another program is using the package manager" ) != std::string::npos, c.waited ) << r.out;
		if ( !c.waited ) {
			// Not tried again: one update, one install.
			EXPECT_EQ( Count( apt.Calls(), "\n" ), 2 ) << apt.Calls();
		}
	}
}

} // namespace
