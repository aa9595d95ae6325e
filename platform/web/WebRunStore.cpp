/*
 * Lets a page write the run record only after StartNew or Continue has claimed it; until then
 * Append and Replace refuse. Once another tab takes over, writes still report success and count in
 * m_handed, which tells TakeBack how much to store.
 */
#include "platform/web/WebRunStore.h"

#include "engine/Printable.h"
#include "platform/web/WebShell.h"

#include <cstdio>

namespace plat {

WebRunStore::WebRunStore( const std::string &owner ) : m_owner( owner ), m_kept( shell::RecordText() ) {}

void WebRunStore::StartNew() {
	m_kept.clear();
	m_mine = true;
	std::string error;
	Take( "", error );
}

void WebRunStore::Continue() {
	m_mine = true;
}

void WebRunStore::SetAside( const std::string &text ) {
	std::string error;
	if ( !shell::RecordSetAside( text, "it was not restored", error ) ) {
		std::fprintf( stderr, "felbrook: the record set aside could not be kept: %s\n", eng::Printable( error ).c_str() );
	}
	m_kept.clear();
}

bool WebRunStore::Yielded() const {
	// Without m_took, a page whose takes have all failed could pass for one displaced by another
	// tab.
	return m_mine && m_took && !shell::RecordOwned();
}

void WebRunStore::TakeBack( const std::string &whole ) {
	std::string error;
	// Stores only what was already handed over: with 100 of 120 bytes handed, a later Append can
	// add the last 20 without doubling them.
	if ( Yielded() && Take( whole.substr( 0, m_handed ), error ) ) {
		std::fprintf( stderr, "felbrook: this tab keeps its run again\n" );
	}
}

bool WebRunStore::Append( const std::string &text, std::string &error ) {
	if ( !m_mine ) {
		error = "the record is not this page's";
		return false;
	}
	switch ( shell::RecordAppend( text, error ) ) {
		case shell::RecordWrite::Kept:
			m_handed += text.size();
			return true;
		case shell::RecordWrite::Yielded:
			// Held by the recorder, whole, for when this tab is played again.
			m_handed += text.size();
			return true;
		case shell::RecordWrite::Failed:
			// m_handed stays as it was, so retrying the same text does not count it twice.
			break;
	}
	error = eng::Printable( error );
	return false;
}

bool WebRunStore::Replace( const std::string &text, std::string &error ) {
	if ( !m_mine ) {
		error = "the record is not this page's";
		return false;
	}
	if ( Yielded() ) {
		// A record started afresh while another tab owns the record: held
		// by the recorder, whole, for when this tab is played again.
		m_handed = text.size();
		return true;
	}
	return Take( text, error );
}

bool WebRunStore::Take( const std::string &text, std::string &error ) {
	if ( !shell::RecordTake( m_owner, text, error ) ) {
		error = eng::Printable( error );
		return false;
	}
	// Set only on success: a failed take leaves the earlier byte count standing.
	m_took = true;
	m_handed = text.size();
	return true;
}

} // namespace plat
