#pragma once
// The settings text as a file, "settings.toml" in the settings folder. A
// write goes to a temporary file beside it, is synced and renamed over the
// old one, so a crash at any moment leaves either the old text or the new.
// A settings file that is a link is replaced at the link's target. Two
// games saving at once take turns through a lock on the settings folder.

#include "platform/common/SettingsMedium.h"

namespace plat {

class FileSettingsMedium : public SettingsMedium {
public:
	// The folder is made on the first write.
	explicit FileSettingsMedium( const std::string &directory );
	~FileSettingsMedium() override;
	FileSettingsMedium( const FileSettingsMedium & ) = delete;
	FileSettingsMedium &operator=( const FileSettingsMedium & ) = delete;

	MediumRead Read( std::string &text, std::string &error ) override;
	// Renames the file to "settings.toml.bad-<time>".
	bool MoveAside( std::string &where, std::string &error ) override;
	bool Write( const std::string &text, std::string &error ) override;
	std::string Describe() const override { return "settings file " + m_path; }
	const std::string &Location() const override { return m_path; }
	bool TryLock( int waitMilliseconds ) override;
	void Unlock() override;

private:
	std::string m_directory;
	std::string m_path;
	int m_lock = -1; // the folder, open while it is locked
};

} // namespace plat
