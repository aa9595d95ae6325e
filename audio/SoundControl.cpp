/*
 * Turns sound numbers into file paths and decides whether a request reaches the audio engine. Two
 * static values shared by the whole process do the deciding: sm_BGMIndex drops a repeated music
 * request, and m_NonStopSound drops effects while the lock runs. The lock is counted in calls of
 * update, so without those calls it would never open again.
 */
#include "audio/SoundControl.h"

#include "engine/AudioEngine.h"
#include "engine/CallJournal.h"

// Starts at kNoMusic, not -1, because -1 is kBgmSilence, a number PlayBGM can be asked for.
int SoundControl::sm_BGMIndex = SoundControl::kNoMusic;
int SoundControl::m_NonStopSound = 0;

static const char *const kMusicFiles[SoundControl::kMusicCount] = {
	"sound/bgm/bgm_puzzle.wav",
	"sound/bgm/bgm_gameover.wav",
	"sound/bgm/bgm_stageclear.wav",
	"sound/bgm/bgm_title.wav",
	"sound/bgm/bgm_staffroll.wav",
	"sound/bgm/jingle_clear.wav",
	"sound/bgm/jingle_over.wav",
};

// The position is the Effect number, so order matters: logose.wav is entry 31, kSeLogo. The size
// is fixed by the enum; a missing entry would be a null pointer, which must not become a
// std::string.
static const char *const kEffectFiles[SoundControl::kEffectCount] = {
	"sound/se/tuchi.wav",
	"sound/se/chenge.wav",
	"sound/se/sprash.wav",
	"sound/se/blocset.wav",
	"sound/se/push.wav",
	"sound/se/kingtyu.wav",
	"sound/se/miss.wav",
	"sound/se/kote.wav",
	"sound/se/good.wav",
	"sound/se/levelup.wav",
	"sound/se/fall.wav",
	"sound/se/shout00.wav",
	"sound/se/shout01.wav",
	"sound/se/shout02.wav",
	"sound/se/sprash00.wav",
	"sound/se/sprash01.wav",
	"sound/se/sprash02.wav",
	"sound/se/sprash03.wav",
	"sound/se/sprash04.wav",
	"sound/se/pon.wav",
	"sound/se/heart.wav",
	"sound/se/onejump.wav",
	"sound/se/twojump.wav",
	"sound/se/bound.wav",
	"sound/se/firestart.wav",
	"sound/se/select.wav",
	"sound/se/cancel.wav",
	"sound/se/shuffle.wav",
	"sound/se/nonebanish.wav",
	"sound/se/hearttyu.wav",
	"sound/se/ringtyu.wav",
	"sound/se/logose.wav",
	"sound/se/poui.wav",
	"sound/se/kiranse.wav",
	"sound/se/combo00.wav",
	"sound/se/combo01.wav",
	"sound/se/combo02.wav",
	"sound/se/combo03.wav",
};

std::string SoundControl::LoadSoundFile( int kind, int number ) {
	if ( kind == kKindMusic && number >= 0 && number < kMusicCount ) {
		return kMusicFiles[number];
	}
	if ( kind == kKindEffect && number >= 0 && number < kEffectCount ) {
		return kEffectFiles[number];
	}
	return std::string();
}

int SoundControl::NumberOfFile( int kind, const std::string &path ) {
	// An unknown kind gets a count of 0, so the search ends at once with -1.
	const int count = kind == kKindMusic ? kMusicCount : kind == kKindEffect ? kEffectCount
																			 : 0;
	for ( int number = 0; number < count; number++ ) {
		if ( path == LoadSoundFile( kind, number ) ) {
			return number;
		}
	}
	return -1;
}

static int NumberForJournal( bool music, const std::string &path ) {
	return SoundControl::NumberOfFile( music ? SoundControl::kKindMusic : SoundControl::kKindEffect, path );
}

void SoundControl::RegisterDump() {
	eng::CallJournal::SetSoundNumbering( &NumberForJournal );
}

void SoundControl::PlaySE( int number ) {
	// Effects asked for during the lock are dropped, not queued. The locking effect itself plays
	// because the lock is set after this check.
	if ( m_NonStopSound != 0 ) {
		return;
	}
	if ( number == kLockingEffect ) {
		m_NonStopSound = 1;
	}
	eng::Audio().PlayEffect( LoadSoundFile( kKindEffect, number ) );
}

void SoundControl::PlayBGM( int number, bool loop ) {
	// The same number never restarts the music, whatever the loop flag or
	// whether a single play has ended.
	if ( number == sm_BGMIndex ) {
		return;
	}
	eng::Audio().PlayMusic( LoadSoundFile( kKindMusic, number ), loop );
	sm_BGMIndex = number;
}

void SoundControl::update() {
	// PlaySE sets 1; 99 calls raise it to 100 and the next one clears it, so the lock lasts 100
	// calls.
	if ( m_NonStopSound >= 1 && m_NonStopSound < kLockFrames ) {
		m_NonStopSound++;
	} else {
		m_NonStopSound = 0;
	}
}

void SoundControl::LoadSound() {
	eng::AudioEngine &audio = eng::Audio();
	for ( int number = 0; number < kMusicCount; number++ ) {
		audio.PreloadMusic( kMusicFiles[number] );
	}
	for ( int number = 0; number < kEffectCount; number++ ) {
		// The logo scene has preloaded these two itself.
		if ( number != kSeTitleJump && number != kSeLogo ) {
			audio.PreloadEffect( kEffectFiles[number] );
		}
	}
}

void SoundControl::Reset() {
	// Only the bookkeeping is reset; music already playing is not stopped here.
	sm_BGMIndex = kNoMusic;
	m_NonStopSound = 0;
}
