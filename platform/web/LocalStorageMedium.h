#pragma once
// The settings text in the browser's local storage, under one key. Local
// storage is synchronous, so a save right before the tab closes is kept. A
// damaged text is copied to "<key>.bad-<time>" before the key is cleared,
// inside the browser, so the copy is exact. Texts over kMaxSettingsBytes are
// damaged, as files are on the desktop. Another tab's save is taken in by
// the store's Reload, which the page calls on the browser's storage event.

#include "platform/common/SettingsMedium.h"

namespace plat {

class LocalStorageMedium : public SettingsMedium {
public:
	explicit LocalStorageMedium( const std::string &key );

	MediumRead Read( std::string &text, std::string &error ) override;
	bool MoveAside( std::string &where, std::string &error ) override;
	bool Write( const std::string &text, std::string &error ) override;
	std::string Describe() const override { return "stored settings (local storage \"" + m_key + "\")"; }
	const std::string &Location() const override { return m_key; }

	static const char *DefaultKey();

private:
	std::string m_key;
};

} // namespace plat
