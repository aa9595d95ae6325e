/*
 * Stands between the game and the platform's audio engine: each method here writes a journal
 * entry, then passes the same arguments to the target. The entry is made whatever the target then
 * does with the call. The queries, defined in the header, go straight to the target and leave no
 * entry.
 */
#include "engine/JournalingAudioEngine.h"

#include "engine/CallJournal.h"

namespace eng {

void JournalingAudioEngine::PreloadEffect( const std::string &path ) {
	// The false marks the path as an effect rather than music when its number is looked up.
	CallJournal::NoteSound( "preloadEffect", false, path );
	m_target->PreloadEffect( path );
}

void JournalingAudioEngine::PlayEffect( const std::string &path ) {
	CallJournal::NoteSound( "playEffect", false, path );
	m_target->PlayEffect( path );
}

void JournalingAudioEngine::StopAllEffects() {
	CallJournal::NoteAudio( "stopAllEffects" );
	m_target->StopAllEffects();
}

void JournalingAudioEngine::PreloadMusic( const std::string &path ) {
	CallJournal::NoteSound( "preloadMusic", true, path );
	m_target->PreloadMusic( path );
}

void JournalingAudioEngine::PlayMusic( const std::string &path, bool loop ) {
	// NoteMusic looks the path up as music itself, so only the loop flag is passed.
	CallJournal::NoteMusic( "playMusic", path, loop );
	m_target->PlayMusic( path, loop );
}

void JournalingAudioEngine::StopMusic() {
	CallJournal::NoteAudio( "stopMusic" );
	m_target->StopMusic();
}

void JournalingAudioEngine::PauseMusic() {
	CallJournal::NoteAudio( "pauseMusic" );
	m_target->PauseMusic();
}

void JournalingAudioEngine::ResumeMusic() {
	CallJournal::NoteAudio( "resumeMusic" );
	m_target->ResumeMusic();
}

void JournalingAudioEngine::SetMusicVolume( float volume ) {
	// Notes the volume as the caller gave it, before the target sees it.
	CallJournal::NoteVolume( "musicVolume", volume );
	m_target->SetMusicVolume( volume );
}

void JournalingAudioEngine::SetEffectsVolume( float volume ) {
	CallJournal::NoteVolume( "effectsVolume", volume );
	m_target->SetEffectsVolume( volume );
}

} // namespace eng
