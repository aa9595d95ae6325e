#pragma once
// The page keeps its run record in the browser's IndexedDB (site/records.js),
// never in local storage, which stays for the settings and the checkpoint.
// The page reads the kept record before the game starts; each save is one
// write started at once, so it costs the frame nothing and is done even
// when the tab goes without warning. The one record set aside is kept for a
// day beside it.
//
// The last tab played owns the record: a tab that starts or restores a run
// takes it, and one that took it before stops keeping its own (its notice
// says so), until it is played again: then it takes the record back with
// its own run, whole.

#include "platform/common/RunRecord.h"

#include <string>

namespace plat {

// A page's record stops here, far inside what IndexedDB grants an origin.
const size_t kMaxWebRunBytes = 3 * 1024 * 1024;

class WebRunStore : public RunStore {
public:
	// `owner`: a name of this page, unlike any other tab's.
	explicit WebRunStore( const std::string &owner );

	// The kept record, whole ("" when there is none).
	std::string Read() const { return m_kept; }
	// Forgets the kept record: a new one starts, this page's.
	void StartNew();
	// Goes on with the kept record (a restored run) as this page's.
	void Continue();
	// Keeps `text` as the record set aside and forgets the kept one.
	void SetAside( const std::string &text );
	// Another tab took the record since this page last kept its own.
	bool Yielded() const;
	// Makes this page's run the record again: `whole` is its whole text, of
	// which the store was handed the beginning.
	void TakeBack( const std::string &whole );

	bool Append( const std::string &text, std::string &error ) override;
	bool Replace( const std::string &text, std::string &error ) override;

private:
	// Makes `text` the whole record, this page's.
	bool Take( const std::string &text, std::string &error );

	std::string m_owner;
	std::string m_kept;
	bool m_mine = false; // this page started or took on the record
	bool m_took = false; // and the browser has kept it as this page's
	size_t m_handed = 0; // bytes of this page's record the store was handed
};

} // namespace plat
