#pragma once
// The page keeps its run record in local storage, appended to in pieces (one
// key a save: "felbrook/run/0", "felbrook/run/1", ... and their count under
// "felbrook/run"), so that a save costs the new lines only and is done before
// the browser may end a hidden page. One record set aside is kept under
// "felbrook/run-aside". The count names the page that writes the record: a
// second tab of the game that starts takes the record over, and the first
// one then stops recording (two runs must not interleave in one record).

#include "platform/common/RunRecord.h"

#include <string>

namespace plat {

// A page's record stops here, far inside the browser's quota for the origin.
const size_t kMaxWebRunBytes = 3 * 1024 * 1024;

class WebRunStore : public RunStore {
public:
	// `owner`: a name of this page, unlike any other tab's.
	explicit WebRunStore( const std::string &owner ) : m_owner( owner ) {}

	// The kept record, whole ("" when there is none).
	std::string Read() const;
	// Forgets the kept record: a new one starts.
	void StartNew();
	// Goes on with the kept record (a restored run) as this page's.
	void Continue();
	// Keeps `text` as the record set aside and forgets the kept one.
	void SetAside( const std::string &text );

	bool Append( const std::string &text, std::string &error ) override;
	bool Replace( const std::string &text, std::string &error ) override;

private:
	long Count() const;
	std::string Owner() const;
	void Clear();

	std::string m_owner;
	bool m_mine = false; // this page started or took on the kept record
};

} // namespace plat
