#pragma once
// The desktop keeps its run records as files under the data folder's runs/:
// one file a run, "run-<order>-<UTC time>-<process>.txt", appended to as it
// is played. <order> counts the records written, so the newest is the last
// one started whatever the clock said then (a clock once set ahead leaves
// no record "newest" forever). At most 20 files stay (records set aside
// count too), each at most kMaxRunBytes, so the folder never grows past 20
// of them. A copy of the game holds a lock on the record it plays into: a
// second copy started meanwhile never takes that run, it starts its own.

#include "platform/common/RunRecord.h"

#include <string>
#include <sys/types.h>

namespace plat {

const size_t kMaxRunBytes = 4 * 1024 * 1024;

class RunFiles : public RunStore {
public:
	explicit RunFiles( const std::string &dataDir );
	~RunFiles() override;
	RunFiles( const RunFiles & ) = delete;
	RunFiles &operator=( const RunFiles & ) = delete;

	// The newest record: its text and path; false when there is none (or it
	// cannot be read, said on stderr).
	bool ReadLast( std::string &text, std::string &path ) const;
	// Takes the record at `path` for this copy of the game; false (and why)
	// when another copy holds it, its live run, or it cannot be opened.
	bool Claim( const std::string &path, std::string &error );
	// Starts a new record file, first removing the oldest beyond 19 (but
	// not one another copy plays into).
	bool StartNew( std::string &error );
	// Goes on with the record at `path` (a restored run, claimed; --record).
	void Continue( const std::string &path );
	// Renames the record at `path` aside ("<path>.bad-<UTC time>").
	bool SetAside( const std::string &path, std::string &where, std::string &error );
	// The same for a last run that is not restored, said on stderr with `why`
	// (the judge's: outside text in it is printable already).
	bool SetAsideSaying( const std::string &path, const std::string &why );

	// A write that fails (a full disk) leaves the file at its last whole
	// piece: the next one starts there, so no byte is kept twice.
	bool Append( const std::string &text, std::string &error ) override;
	// A text that the file starts with (a restored run's complete lines)
	// only cuts the file there, keeping the lock; another is written whole.
	bool Replace( const std::string &text, std::string &error ) override;
	const std::string &Path() const { return m_path; }

private:
	bool Open( std::string &error );
	void Close();
	bool StartsWith( const std::string &text ) const;

	std::string m_dir;
	std::string m_path;
	int m_fd = -1;
	off_t m_good = 0; // the file's bytes that are whole pieces
	bool m_tail = false; // bytes of a failed write may lie past m_good
};

} // namespace plat
