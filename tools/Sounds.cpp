// Every sound of the game: short clean effects and the music loops, all
// synthesised here.

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// Targets passed to Finish, loudness before peak. The music's loudness target lies about 4.4 dB
// below that of a full-level effect, which leaves effects room to be heard over it.
constexpr double kEffectPeak = 0.8; // -1.9 dBFS
constexpr double kEffectLoudness = 0.2; // -14 dBFS RMS
constexpr double kMusicPeak = 0.75; // -2.5 dBFS
constexpr double kMusicLoudness = 0.12; // -18.4 dBFS RMS

// A tone that slides from one frequency to the other; equal values give a steady pitch. Callers
// that need an envelope or vibrato change those fields on the returned tone before adding it.
Tone Blip( double start, double length, double from, double to, Wave wave, double amp, double decay = 0.0 ) {
	Tone t;
	t.start = start;
	t.length = length;
	t.from = from;
	t.to = to;
	t.wave = wave;
	t.amp = amp;
	t.decay = decay;
	// Square and saw waves are rich in high harmonics and would sound harsh, so these two get a
	// low-pass. Sine and triangle keep the default of Tone.
	if ( wave == Wave::Square || wave == Wave::Saw ) {
		t.lowpass = 3500;
	}
	return t;
}

// A burst of noise between the two cut-offs. The low-pass comes before the high-pass, and since
// both are doubles a swap compiles without a warning. The seed is passed in rather than drawn at
// random, so a sound can be rendered the same way again.
Noise Hiss( double start, double length, double amp, double lowpass, double highpass, double decay, unsigned seed ) {
	Noise z;
	z.start = start;
	z.length = length;
	z.amp = amp;
	z.lowpass = lowpass;
	z.highpass = highpass;
	z.decay = decay;
	z.seed = seed;
	return z;
}

// A bell-like chime: a sine with a quieter partial above it.
void Chime( Mono &m, double start, double freq, double length, double amp ) {
	// The upper partials are shorter and have larger decay values, so the tone starts bright and
	// ends as a nearly pure sine. The second lies slightly off the octave: over 523.25 it sounds
	// at about 1051.7 instead of 1046.5. An amp of 0.4 gives the three partials 0.4, 0.14 and
	// 0.048.
	m.Add( Blip( start, length, freq, freq, Wave::Sine, amp, 5.0 ) );
	m.Add( Blip( start, length * 0.7, freq * 2.01, freq * 2.01, Wave::Sine, amp * 0.35, 9.0 ) );
	m.Add( Blip( start, length * 0.4, freq * 3.0, freq * 3.0, Wave::Triangle, amp * 0.12, 14.0 ) );
}

// A short bubbly splash, pitched.
void Splash( Mono &m, double pitch, unsigned seed ) {
	m.Add( Hiss( 0, 0.25, 0.35, 5000, 600, 16, seed ) );
	// Four bubbles over the hiss, each starting higher and quieter than the last: a pitch of 700
	// gives 700, 875, 1050 and 1225, at 0.4 down to 0.22. They are 0.07 long but start 0.045
	// apart, so they overlap, and the last ends at 0.225, within the 0.25 of the hiss.
	for ( int i = 0; i < 4; i++ ) {
		const double f = pitch * ( 1.0 + 0.25 * i );
		m.Add( Blip( 0.02 + 0.045 * i, 0.07, f, f * 1.8, Wave::Sine, 0.4 - 0.06 * i, 20 ) );
	}
}

// A cute queen voice: a short sung syllable with vibrato and a pitch shape.
void Voice( Mono &m, double start, double from, double to, double length ) {
	// No decay is given, so the attack and release set below shape the syllable.
	Tone t = Blip( start, length, from, to, Wave::Triangle, 0.5 );
	t.attack = 0.02;
	t.release = 0.08;
	t.vibratoHz = 7;
	t.vibratoCents = 40;
	t.lowpass = 2800;
	m.Add( t );
	// Copied only after the envelope and vibrato are set, so the overtone moves exactly with the
	// voice. Both ends of the slide are doubled, which keeps it one octave above all the way.
	Tone h = t;
	h.wave = Wave::Sine;
	h.from *= 2;
	h.to *= 2;
	h.amp = 0.18;
	m.Add( h );
}

// The level scales the loudness target only and leaves the peak limit alone: 0.5 asks for 0.1 RMS,
// about 6 dB below a normal effect.
Audio Effect( const std::function<void( Mono & )> &build, double level = 1.0 ) {
	Mono m;
	build( m );
	return m.Finish( kEffectLoudness * level, kEffectPeak );
}

// Takes a bare file name and adds the folder. Nothing is rendered yet: the entry keeps its own
// copies of the builder and level and runs them when called. The ending matters, since
// WriteSoundFile chooses the format by it. The false says that an effect doesn't loop.
void Add( std::vector<Sound> &list, const std::string &file, const std::string &note, std::function<void( Mono & )> build,
	double level = 1.0 ) {
	list.push_back( { "sound/se/" + file, false, note, [build, level]() { return Effect( build, level ); } } );
}

// Shared instruments.
Instrument Lead( double amp = 0.16 ) {
	// The amplitudes of these instruments set the balance within a piece, as Finish gets one
	// loudness target for the whole mix. Pieces change the default to fit their other parts, and
	// some turn the returned lead into a softer triangle voice.
	Instrument i;
	i.wave = Wave::Square;
	i.amp = amp;
	i.duty = 0.25;
	i.decay = 1.6;
	i.lowpass = 3200;
	i.vibratoCents = 12;
	i.pan = 0.1;
	return i;
}

Instrument Bass( double amp = 0.3 ) {
	Instrument i;
	i.wave = Wave::Triangle;
	i.amp = amp;
	i.decay = 3.0;
	i.release = 0.03;
	i.lowpass = 0;
	return i;
}

// The slow attack and long release let one chord blend into the next behind the melody. Like the
// pluck it is panned to the side opposite the lead and bell, which keeps the tune clear of its
// accompaniment.
Instrument Pad( double amp = 0.05 ) {
	Instrument i;
	i.wave = Wave::Saw;
	i.amp = amp;
	i.attack = 0.08;
	i.release = 0.2;
	i.decay = 0.3;
	i.lowpass = 1400;
	i.detune = 9;
	i.pan = -0.2;
	return i;
}

// The high decay makes each note die away quickly, so fast arpeggios stay separate, and the octave
// setting moves them away from the pad, which plays the same chords.
Instrument Pluck( double amp = 0.09 ) {
	Instrument i;
	i.wave = Wave::Triangle;
	i.amp = amp;
	i.decay = 7;
	i.release = 0.04;
	i.lowpass = 0;
	i.pan = -0.35;
	i.octave = 1;
	return i;
}

// The melody voice of the brighter or gentler pieces; its low decay lets held notes ring.
Instrument Bell( double amp = 0.14 ) {
	Instrument i;
	i.wave = Wave::Sine;
	i.amp = amp;
	i.decay = 2.5;
	i.release = 0.1;
	i.lowpass = 0;
	i.bell = 0.25;
	i.pan = 0.2;
	return i;
}

Audio TitleMusic() {
	// Tempo, length in sixteenth steps, and whether the piece loops. A bar has 16 steps, so eight
	// bars at 120 bpm last 16 seconds.
	Song s( 120, 8 * 16, true );
	const std::vector<std::string> bars = { "C", "G", "Am", "F", "C", "G", "F", "G" };
	// One line per bar and one entry per step, 16 in each: a note name starts a note, "-" holds it
	// and "." is silence. An entry too many or too few shifts all later bars against the chords.
	s.Melody( Lead(),
		"E5 - G5 - C6 - - - B5 - G5 - E5 - - - "
		"D5 - G5 - B5 - - - A5 - G5 - D5 - - - "
		"C5 - E5 - A5 - - - G5 - E5 - C5 - D5 - "
		"F5 - - - A5 - G5 - F5 - E5 - D5 - - - "
		"E5 - G5 - C6 - - - D6 - C6 - B5 - G5 - "
		"B5 - - - D6 - B5 - G5 - - - A5 - B5 - "
		"C6 - A5 - F5 - A5 - C6 - - - D6 - C6 - "
		"B5 - - - G5 - A5 - B5 - D6 - . . . . " );
	s.Chords( Pluck(), bars, "arp" );
	s.Chords( Pad(), bars, "pad" );
	// The bass pattern has one character per step and is given once for all bars, following the
	// chord names. Drums take a start step instead and are laid down bar by bar.
	s.Bass( Bass(), bars, "r-.r..f-r-.r..o-" );
	for ( int bar = 0; bar < 8; bar++ ) {
		s.Drums( "k...s...k.k.s...", 0.8, bar * 16 );
		s.Drums( "..h...h...h...h.", 0.7, bar * 16 );
	}
	// The last argument is the extra time for the end to ring out. It is 0 for the looping pieces,
	// because a tail would leave a gap before the repeat.
	return s.Finish( kMusicLoudness, kMusicPeak, 0 );
}

Audio PuzzleMusic() {
	// 16 bars at 132 bpm, about 29 seconds. The list of chords needs one name per bar. It ends on
	// A, which leads back to the opening Dm, so the repeat sounds like a resolution.
	Song s( 132, 16 * 16, true );
	const std::vector<std::string> bars = { "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "A", "Bb", "C", "Am", "Dm", "Bb",
		"C", "Gm", "A" };
	// A light, rhythmic line with room to think, then a calmer answer.
	s.Melody( Lead( 0.13 ),
		"A5 . A5 . D6 - C6 - A5 - . . F5 - G5 - "
		"F5 . F5 . Bb5 - A5 - F5 - . . D5 - E5 - "
		"E5 . G5 . C6 - Bb5 - G5 - E5 - C5 - E5 - "
		"F5 - - - A5 - - - C6 - - - . . . . "
		"A5 . A5 . D6 - C6 - A5 - . . F5 - G5 - "
		"F5 . F5 . Bb5 - A5 - F5 - . . D5 - F5 - "
		"G5 - - - E5 - - - C5 - E5 - G5 - Bb5 - "
		"A5 - - - C#6 - - - E6 - - - . . . . "
		"D6 - - - . . Bb5 - A5 - Bb5 - D6 - . . "
		"C6 - - - . . G5 - E5 - G5 - C6 - . . "
		"C6 - - - B5 - A5 - E5 - - - . . . . "
		"F5 - A5 - D6 - - - A5 - - - . . . . "
		"D6 - - - . . Bb5 - A5 - Bb5 - F6 - . . "
		"E6 - - - . . C6 - G5 - C6 - E6 - . . "
		"D6 - Bb5 - G5 - Bb5 - D6 - - - C6 - Bb5 - "
		"A5 - - - E5 - - - C#6 - - - E6 - . . " );
	s.Chords( Pluck( 0.07 ), bars, "arp" );
	s.Chords( Pad( 0.04 ), bars, "pad" );
	s.Bass( Bass( 0.28 ), bars, "r.r.o.r.r.r.o.f." );
	for ( int bar = 0; bar < 16; bar++ ) {
		// Bars 3, 7, 11 and 15 get a busier pattern that closes each group of four.
		s.Drums( bar % 4 == 3 ? "k..k..s.k.k.s.ss" : "k...s..kk...s...", 0.75, bar * 16 );
		s.Drums( "h.h.h.h.h.h.h.o.", 0.6, bar * 16 );
	}
	return s.Finish( kMusicLoudness, kMusicPeak, 0 );
}

Audio ClearResultsMusic() {
	Song s( 112, 8 * 16, true );
	// Ends on D, which pulls back to the G of the first bar when the loop repeats.
	const std::vector<std::string> bars = { "G", "D", "Em", "C", "G", "D", "C", "D" };
	s.Melody( Bell( 0.16 ),
		"B5 - D6 - G6 - - - F#6 - E6 - D6 - - - "
		"A5 - D6 - F#6 - - - E6 - D6 - A5 - - - "
		"G5 - B5 - E6 - - - D6 - B5 - G5 - A5 - "
		"C6 - - - E6 - D6 - C6 - B5 - A5 - - - "
		"B5 - D6 - G6 - - - A6 - G6 - F#6 - D6 - "
		"F#6 - - - A6 - F#6 - D6 - - - E6 - F#6 - "
		"G6 - E6 - C6 - E6 - G6 - - - A6 - G6 - "
		"F#6 - - - D6 - E6 - F#6 - A6 - . . . . " );
	s.Chords( Pluck( 0.06 ), bars, "stabs" );
	s.Chords( Pad( 0.045 ), bars, "pad" );
	s.Bass( Bass( 0.26 ), bars, "r--.f-.-o--.f-.-" );
	for ( int bar = 0; bar < 8; bar++ ) {
		s.Drums( "k.......s.......", 0.6, bar * 16 );
		s.Drums( "h.h.h.h.h.h.h.h.", 0.45, bar * 16 );
	}
	return s.Finish( kMusicLoudness, kMusicPeak, 0 );
}

Audio OverResultsMusic() {
	Song s( 88, 8 * 16, true );
	const std::vector<std::string> bars = { "Am", "F", "C", "G", "Am", "F", "G", "E" };
	// Starts from the lead and swaps the square wave for a triangle, which needs no filter; the
	// result is a rounder tone for this slow piece.
	Instrument soft = Lead( 0.15 );
	soft.wave = Wave::Triangle;
	soft.lowpass = 0;
	s.Melody( soft,
		"E5 - - - A5 - - - G5 - E5 - - - . . "
		"F5 - - - A5 - - - C6 - A5 - - - . . "
		"G5 - - - E5 - - - C5 - E5 - G5 - - - "
		"D5 - - - G5 - - - B5 - - - . . . . "
		"E5 - - - A5 - - - C6 - B5 - A5 - . . "
		"F5 - - - A5 - - - D6 - C6 - A5 - . . "
		"B5 - - - D6 - - - G5 - A5 - B5 - - - "
		"G#5 - - - B5 - - - E5 - - - . . . . " );
	s.Chords( Pluck( 0.05 ), bars, "arp" );
	s.Chords( Pad( 0.05 ), bars, "pad" );
	s.Bass( Bass( 0.25 ), bars, "r-------f-------" );
	for ( int bar = 0; bar < 8; bar++ ) {
		s.Drums( "k.......k.......", 0.45, bar * 16 );
		s.Drums( "....h.......h...", 0.35, bar * 16 );
	}
	return s.Finish( kMusicLoudness, kMusicPeak, 0 );
}

Audio StaffRollMusic() {
	// Played once: four bars of arpeggios, two eight-bar verses, a closing chord.
	Song s( 100, 25 * 16, false );
	// 25 names, one per bar: four for the introduction, eight for each verse, four without a
	// melody, and the closing C. At 100 bpm the 25 bars take 60 seconds, to which Finish adds 2.5.
	const std::vector<std::string> bars = { "F", "G", "Em", "Am", "F", "G", "Em", "Am", "Dm", "G", "C", "C", "F", "G",
		"Em", "Am", "Dm", "G", "C", "Am", "F", "G", "C", "C", "C" };
	const std::string verse =
		"A5 - - - G5 - F5 - E5 - - - C5 - - - "
		"B4 - D5 - G5 - - - F5 - E5 - D5 - - - "
		"E5 - - - G5 - B5 - C6 - B5 - G5 - - - "
		"A5 - - - E5 - - - C5 - - - . . . . "
		"F5 - - - A5 - - - D6 - - - C6 - A5 - "
		"B5 - - - D6 - - - G5 - - - F5 - D5 - "
		"E5 - G5 - C6 - - - - - - - . . . . "
		"E5 - G5 - C6 - - - D6 - E6 - - - . . ";
	// The verse is 8 * 16 steps long, so it fills bars 4 to 11 here and bars 12 to 19 when it
	// returns. The second time two instruments play it together for a fuller sound.
	s.Melody( Bell( 0.15 ), verse, 4 * 16 );
	Instrument lead = Lead( 0.1 );
	lead.wave = Wave::Triangle;
	lead.lowpass = 0;
	s.Melody( lead, verse, 12 * 16 );
	s.Melody( Bell( 0.1 ), verse, 12 * 16 );
	// A single note held through the whole last bar.
	s.Melody( Bell( 0.16 ), "C6 - - - - - - - - - - - - - - - ", 24 * 16 );
	std::vector<std::string> arp = bars;
	s.Chords( Pluck( 0.06 ), arp, "arp" );
	s.Chords( Pad( 0.05 ), bars, "pad" );
	std::vector<std::string> bass = bars;
	// Silences the bass in the four opening bars without shifting the rest: the list must keep its
	// 25 entries to stay in step with the chords.
	std::fill( bass.begin(), bass.begin() + 4, std::string( "." ) );
	s.Bass( Bass( 0.24 ), bass, "r-----f-o-----f-" );
	// The drums enter with the first verse and stop before the closing bar, which gets a single
	// kick below. Bars 7, 15 and 23 have the fuller pattern.
	for ( int bar = 4; bar < 24; bar++ ) {
		s.Drums( bar % 8 == 7 ? "k...s...k.k.s.s." : "k...s...k...s...", 0.55, bar * 16 );
		s.Drums( "h.h.h.h.h.h.h.h.", 0.4, bar * 16 );
	}
	s.Drums( "k...............", 0.6, 24 * 16 );
	return s.Finish( kMusicLoudness, kMusicPeak, 2.5 );
}

Audio ClearJingle() {
	// Two bars: a rising call, then a bright answer that rings out.
	Song s( 150, 32, false );
	// A wider pulse and a slower decay than the plain lead, for a fuller tone that holds through
	// the long notes.
	Instrument brass = Lead( 0.2 );
	brass.duty = 0.4;
	brass.decay = 0.8;
	s.Melody( brass, "C5 E5 G5 C6 - - E6 - - G6 - - - - - - F6 . E6 . D6 . E6 - - - C6 - - - - - " );
	// The bell enters at step 9 together with the high G6 and again at step 26 with the final C6,
	// so it only colours the two held notes.
	s.Melody( Bell( 0.12 ), ". . . . . . . . . C6 - - - - - - . . . . . . . . . . E6 - - - - - " );
	s.Chords( Pad( 0.06 ), { "C", "F" }, "pad" );
	s.Chords( Pad( 0.06 ), { ".", "C" }, "pad", 8 );
	s.Bass( Bass( 0.3 ), { "C", "G" }, "r.....r..o------" );
	// This pattern is 32 characters long and covers both bars in one call. At 150 bpm they last
	// 3.2 seconds, and the tail of 1.6 lets the last note fade.
	s.Drums( "k.k.k.k.s..ks...k...s...k.s.o...", 0.7 );
	return s.Finish( kMusicLoudness, kMusicPeak, 1.6 );
}

Audio OverJingle() {
	Song s( 120, 16, false );
	Instrument soft = Lead( 0.18 );
	soft.wave = Wave::Triangle;
	soft.lowpass = 0;
	// A line falling step by step, slowing from two steps a note to four. One bar at 120 bpm lasts
	// 2 seconds, plus 1.2 to ring out.
	s.Melody( soft, "G5 - F5 - E5 - D5 - C5 - - - B4 - - - " );
	s.Chords( Pad( 0.06 ), { "Fm" }, "pad" );
	s.Bass( Bass( 0.28 ), { "C" }, "r---f---r-------" );
	return s.Finish( kMusicLoudness, kMusicPeak, 1.2 );
}

} // namespace

// Builds the list without synthesising anything; each entry's function renders its sound when
// called.
std::vector<Sound> AllSounds() {
	std::vector<Sound> list;
	// The loop flag given here must agree with the one passed to Song inside the render function:
	// the first describes the file, the second shapes the audio.
	const auto music = [&list]( const std::string &file, bool loop, const std::string &note, std::function<Audio()> render ) {
		list.push_back( { "sound/bgm/" + file, loop, note, std::move( render ) } );
	};
	music( "bgm_puzzle.ogg", true, "play music, 16 bars at 132 bpm, loops without a seam", PuzzleMusic );
	music( "bgm_gameover.ogg", true, "results after time up, gentle, loops", OverResultsMusic );
	music( "bgm_stageclear.ogg", true, "results at a checkpoint, bright, loops", ClearResultsMusic );
	music( "bgm_title.ogg", true, "title, mode select and options, loops", TitleMusic );
	music( "bgm_staffroll.ogg", false, "the staff roll, played once, about 62 s", StaffRollMusic );
	music( "jingle_clear.ogg", false, "game-clear fanfare, once", ClearJingle );
	music( "jingle_over.ogg", false, "time-up jingle, once", OverJingle );

	Add(
		list, "tuchi.wav", "a tip is touched", []( Mono &m ) {
			m.Add( Blip( 0, 0.06, 900, 1500, Wave::Sine, 0.6, 30 ) );
			// A click of a hundredth of a second that gives the touch a crisp start.
			m.Add( Hiss( 0, 0.01, 0.2, 8000, 2000, 0, 3 ) );
		},
		0.7 );
	Add(
		list, "chenge.wav", "two tips exchange places (heard often, so soft)", []( Mono &m ) {
			m.Add( Blip( 0, 0.05, 620, 880, Wave::Triangle, 0.5, 25 ) );
		},
		0.5 );
	Add( list, "sprash.wav", "tips clear", []( Mono &m ) { Splash( m, 700, 5 ); } );
	Add(
		list, "blocset.wav", "tips settle", []( Mono &m ) {
			// A quick drop from 240 to 110 reads as a soft thump, and the short noise adds the
			// contact.
			m.Add( Blip( 0, 0.09, 240, 110, Wave::Sine, 0.7, 20 ) );
			m.Add( Hiss( 0, 0.03, 0.25, 3000, 300, 60, 7 ) );
		},
		0.7 );
	Add( list, "push.wav", "any button", []( Mono &m ) {
		m.Add( Blip( 0, 0.12, 880, 880, Wave::Square, 0.35, 20 ) );
		// A fifth above the first tone and 0.04 later, so the press sounds like a small two-note
		// ping.
		m.Add( Blip( 0.04, 0.12, 1320, 1320, Wave::Sine, 0.35, 18 ) );
	} );
	Add( list, "kingtyu.wav", "the move tip steps in", []( Mono &m ) {
		Tone t = Blip( 0, 0.32, 300, 700, Wave::Triangle, 0.6 );
		// At 14 Hz the vibrato makes about four and a half swings within the 0.32 of the tone,
		// heard as a wobble rather than a sung vibrato.
		t.vibratoHz = 14;
		t.vibratoCents = 120;
		m.Add( t );
		m.Add( Blip( 0.18, 0.12, 1400, 1800, Wave::Sine, 0.35, 15 ) );
	} );
	Add( list, "miss.wav", "a move that cleared nothing costs a credit", []( Mono &m ) {
		m.Add( Blip( 0, 0.22, 392, 370, Wave::Square, 0.45 ) );
		// Starts 0.02 after the first tone ends, so the two sagging notes stay apart.
		m.Add( Blip( 0.24, 0.4, 311, 233, Wave::Square, 0.45 ) );
	} );
	Add( list, "kote.wav", "the miss text topples over", []( Mono &m ) {
		m.Add( Blip( 0, 0.2, 180, 70, Wave::Sine, 0.8, 12 ) );
		m.Add( Hiss( 0, 0.06, 0.3, 2000, 100, 40, 11 ) );
	} );
	Add( list, "good.wav", "a quota met", []( Mono &m ) {
		const double notes[] = { 523.25, 659.25, 783.99, 1046.5 };
		// A rising C major chord. Each chime lasts 0.35 but the next starts after 0.07, so all
		// four ring together at the end.
		for ( int i = 0; i < 4; i++ ) {
			Chime( m, i * 0.07, notes[i], 0.35, 0.4 );
		}
	} );
	Add( list, "levelup.wav", "the prince's level-up", []( Mono &m ) {
		const double notes[] = { 523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1318.5 };
		for ( int i = 0; i < 7; i++ ) {
			m.Add( Blip( i * 0.05, 0.12, notes[i], notes[i], Wave::Square, 0.3, 10 ) );
		}
		// The run's last note starts at 0.30; this higher chime follows at 0.36 as its goal. The
		// echo is applied after all tones are in, as in the other effects that use it.
		Chime( m, 0.36, 1568, 0.5, 0.4 );
		m.Echo( 0.09, 0.35, 0.4 );
	} );
	Add( list, "fall.wav", "new tips fall in", []( Mono &m ) {
		m.Add( Blip( 0, 0.35, 1200, 300, Wave::Triangle, 0.45 ) );
		Noise z = Hiss( 0, 0.35, 0.2, 3000, 800, 6, 13 );
		// A slow attack makes the noise swell like rushing air instead of starting with a click.
		z.attack = 0.1;
		m.Add( z );
	} );
	Add( list, "shout00.wav", "the queen: a cheerful call", []( Mono &m ) {
		Voice( m, 0, 520, 700, 0.18 );
		Voice( m, 0.2, 700, 880, 0.28 );
	} );
	Add( list, "shout01.wav", "the queen: a laugh", []( Mono &m ) {
		for ( int i = 0; i < 3; i++ ) {
			// Each syllable starts 60 Hz lower than the last, 880, 820, 760, and falls by 120.
			// With a length of 0.12 and a spacing of 0.14 there is a short gap between them.
			Voice( m, i * 0.14, 880 - i * 60, 760 - i * 60, 0.12 );
		}
	} );
	Add( list, "shout02.wav", "the queen: a sigh", []( Mono &m ) { Voice( m, 0, 700, 420, 0.45 ); } );
	const double drops[] = { 520, 620, 740, 880, 1040 };
	for ( int i = 0; i < 5; i++ ) {
		// Copied into the callback together with i, since both are gone when the sound is
		// rendered. The index also gives each sample its own noise seed, 17 to 21.
		const double pitch = drops[i];
		Add( list, "sprash0" + std::to_string( i ) + ".wav", "options sample: a splash, pitch " + std::to_string( i ),
			[pitch, i]( Mono &m ) { Splash( m, pitch, 17 + i ); } );
	}
	Add( list, "pon.wav", "a tip recoloured by the ring", []( Mono &m ) {
		m.Add( Blip( 0, 0.1, 500, 1100, Wave::Sine, 0.6, 18 ) );
		m.Add( Hiss( 0, 0.05, 0.15, 6000, 1500, 40, 19 ) );
	} );
	Add( list, "heart.wav", "a frozen tip", []( Mono &m ) {
		// Rises a fifth while the second tone, entering just after, rises a fourth from where this
		// one ends, so the two climb together.
		m.Add( Blip( 0, 0.45, 880, 1320, Wave::Sine, 0.4, 4 ) );
		m.Add( Blip( 0.06, 0.4, 1320, 1760, Wave::Sine, 0.25, 5 ) );
		m.Echo( 0.07, 0.3, 0.3 );
	} );
	Add( list, "onejump.wav", "the title logo's first hop; also the logo", []( Mono &m ) {
		m.Add( Blip( 0, 0.2, 260, 620, Wave::Square, 0.4 ) );
	} );
	Add( list, "twojump.wav", "the title logo's second hop", []( Mono &m ) {
		// Starts and ends higher than the first hop, so the second jump sounds bigger.
		m.Add( Blip( 0, 0.22, 330, 820, Wave::Square, 0.4 ) );
	} );
	Add( list, "bound.wav", "the title logo lands with a flash", []( Mono &m ) {
		m.Add( Blip( 0, 0.3, 160, 50, Wave::Sine, 0.8, 8 ) );
		m.Add( Hiss( 0, 0.12, 0.3, 4000, 200, 20, 23 ) );
		for ( int i = 0; i < 5; i++ ) {
			// 1.122 is about one whole tone, so the five chimes climb from 1318.5 to about 2090 as
			// sparkle over the low thud.
			Chime( m, 0.05 + i * 0.05, 1318.5 * std::pow( 1.122, i ), 0.3, 0.18 );
		}
	} );
	Add( list, "firestart.wav", "a stage starts: let's go!", []( Mono &m ) {
		m.Add( Blip( 0, 0.18, 400, 1200, Wave::Triangle, 0.4 ) );
		// Enters just before the slide ends at 0.18, so the call runs into the chord without a
		// gap; the second chime is a fifth above.
		Chime( m, 0.16, 1046.5, 0.5, 0.45 );
		Chime( m, 0.16, 1568, 0.5, 0.3 );
	} );
	Add(
		list, "select.wav", "a choice on mode select", []( Mono &m ) {
			m.Add( Blip( 0, 0.05, 1200, 1200, Wave::Square, 0.3, 30 ) );
			m.Add( Blip( 0.05, 0.06, 1600, 1600, Wave::Square, 0.3, 30 ) );
		},
		0.8 );
	Add( list, "cancel.wav", "a cancel or no", []( Mono &m ) {
		// Two falling notes, where the select sound has two rising ones, so yes and no can be told
		// apart by ear.
		m.Add( Blip( 0, 0.07, 660, 660, Wave::Square, 0.35, 20 ) );
		m.Add( Blip( 0.07, 0.1, 440, 440, Wave::Square, 0.35, 20 ) );
	} );
	Add( list, "shuffle.wav", "the board reshuffles", []( Mono &m ) {
		for ( int i = 0; i < 8; i++ ) {
			// A new seed for each tick keeps the eight rustles from sounding like one repeated
			// sample. The pitch below cycles through 500, 590, 680 and 770 twice.
			m.Add( Hiss( i * 0.07, 0.05, 0.4, 6000, 1500, 30, 29 + i ) );
			m.Add( Blip( i * 0.07, 0.04, 500 + 90 * ( i % 4 ), 600 + 90 * ( i % 4 ), Wave::Triangle, 0.3, 40 ) );
		}
	} );
	Add( list, "nonebanish.wav", "no colour can connect any more: uh-oh", []( Mono &m ) {
		m.Add( Blip( 0, 0.16, 660, 640, Wave::Triangle, 0.5 ) );
		m.Add( Blip( 0.18, 0.3, 523, 440, Wave::Triangle, 0.5 ) );
	} );
	Add( list, "hearttyu.wav", "the stop tip throws its heart", []( Mono &m ) {
		m.Add( Hiss( 0, 0.05, 0.3, 7000, 2500, 40, 41 ) );
		m.Add( Blip( 0.04, 0.35, 700, 1400, Wave::Sine, 0.5, 5 ) );
		m.Echo( 0.06, 0.3, 0.3 );
	} );
	Add( list, "ringtyu.wav", "the change tip throws its ring", []( Mono &m ) {
		Tone t = Blip( 0, 0.45, 500, 1000, Wave::Triangle, 0.5 );
		// A vibrato this fast blurs into a whirr, which suits a spinning ring.
		t.vibratoHz = 22;
		t.vibratoCents = 80;
		m.Add( t );
	} );
	Add( list, "logose.wav", "the maker's logo hops", []( Mono &m ) {
		Chime( m, 0, 783.99, 0.6, 0.45 );
		Chime( m, 0.16, 1046.5, 0.8, 0.45 );
	} );
	Add( list, "poui.wav", "the board-wide clear zooms in", []( Mono &m ) {
		m.Add( Blip( 0, 0.45, 200, 1400, Wave::Square, 0.35 ) );
		Noise z = Hiss( 0, 0.45, 0.2, 5000, 500, 0, 43 );
		// With an attack of 0.2 and no decay, the noise grows along with the rising tone.
		z.attack = 0.2;
		m.Add( z );
	} );
	Add( list, "kiranse.wav", "the board-wide clear's long sparkle (not cut short by other effects)", []( Mono &m ) {
		const double notes[] = { 1568, 2093, 1760, 2349, 1976, 2637, 2093, 3136 };
		for ( int i = 0; i < 16; i++ ) {
			// The eight notes are played twice. The last chime starts at 1.125 and lasts 0.4, so
			// the sparkle runs about 1.5 seconds before the echo.
			Chime( m, i * 0.075, notes[i % 8], 0.4, 0.22 );
		}
		m.Echo( 0.11, 0.4, 0.35 );
	} );
	const double combo[] = { 1046.5, 1174.7, 1318.5, 1568.0 };
	for ( int i = 0; i < 4; i++ ) {
		const double f = combo[i];
		// The number in the file name is the chain length minus two: combo00 is for a chain of 2
		// and combo03 for 5 or more.
		Add( list, "combo0" + std::to_string( i ) + ".wav", "a chain of " + std::to_string( i + 2 ) + ( i == 3 ? " or more" : "" ) + ", higher with each step", [f, i]( Mono &m ) {
			Chime( m, 0, f, 0.4, 0.45 );
			Chime( m, 0.06, f * 1.5, 0.4, 0.3 );
			// Only the two highest steps add a third chime, an octave above the first, so long
			// chains sound richer as well as higher.
			if ( i >= 2 ) {
				Chime( m, 0.12, f * 2, 0.4, 0.25 );
			}
		} );
	}
	return list;
}

} // namespace snd
