#pragma once
// The desktop keeps its run records as files under the data folder's runs/:
// one file a run, "run-<UTC time>-<process>.txt", appended to as it is
// played. At most 20 files stay (records set aside count too), each at
// most kMaxRunBytes, so the folder never grows past 20 of them.

#include "platform/common/RunRecord.h"

#include <string>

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
	// Starts a new record file, first removing the oldest beyond 19.
	bool StartNew( std::string &error );
	// Goes on with the record at `path` (a restored run).
	void Continue( const std::string &path ) { m_path = path; }
	// Renames the record at `path` aside ("<path>.bad-<UTC time>").
	bool SetAside( const std::string &path, std::string &where, std::string &error ) const;

	bool Append( const std::string &text, std::string &error ) override;
	bool Replace( const std::string &text, std::string &error ) override;
	const std::string &Path() const { return m_path; }
	const std::string &Folder() const { return m_dir; }

private:
	std::string m_dir;
	std::string m_path;
	int m_fd = -1;
};

} // namespace plat
