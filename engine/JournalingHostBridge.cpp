/*
 * Notes each host call, then forwards it and returns the target's answer; that answer is not part
 * of the entry.
 */
#include "engine/JournalingHostBridge.h"

#include "engine/CallJournal.h"

namespace eng {

bool JournalingHostBridge::CallStaticVoid( const std::string &classPath, const std::string &method,
	const std::string &signature ) {
	CallJournal::NoteHost( classPath, method, signature );
	return m_target->CallStaticVoid( classPath, method, signature );
}

bool JournalingHostBridge::CallStaticVoidString( const std::string &classPath, const std::string &method,
	const std::string &signature, const std::string &argument ) {
	// The overload with four parameters adds the argument field, which entries from CallStaticVoid
	// lack.
	CallJournal::NoteHost( classPath, method, signature, argument );
	return m_target->CallStaticVoidString( classPath, method, signature, argument );
}

} // namespace eng
