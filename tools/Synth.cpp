/*
 * Turns descriptions of tones, noise, note lines and chord names into sample buffers. The render
 * functions compute a sound on its own from time zero, and Mono and Song then add it in at its
 * start time, so overlapping sounds sum. Song reduces melody, chords and bass to Note and drum
 * letters to Hit, and both end in Mix, which pans into the left and right buffers. No level is
 * limited while sounds are added: the Finish methods scale a copy once, so they belong after the
 * last sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace snd {

namespace {

// A fixed-seed white noise source (xorshift), the same numbers on every run.
class NoiseSource {
public:
	// A xorshift state of zero would stay zero for good; the + 1 keeps seed 0 away from it.
	explicit NoiseSource( unsigned seed ) : m_state( seed * 2654435761u + 1u ) {}
	float Next() {
		m_state ^= m_state << 13;
		m_state ^= m_state >> 17;
		m_state ^= m_state << 5;
		// Dividing by 2^31 maps the 32-bit state to 0 .. 2, and the subtraction centres it on zero
		// as -1 .. 1.
		return static_cast<float>( m_state ) / 2147483648.0f - 1.0f;
	}

private:
	uint32_t m_state;
};

// Multiplies the three stages, so decay already runs during the attack and the release fades
// whatever level is left. With length 0.1 and release 0.03, t = 0.085 leaves 0.015 s and halves
// the level.
double Envelope( double t, double length, double attack, double release, double decay ) {
	double e = 1.0;
	if ( attack > 0 && t < attack ) {
		e = t / attack;
	}
	if ( decay > 0 ) {
		e *= std::exp( -decay * t );
	}
	const double left = length - t;
	if ( release > 0 && left < release ) {
		e *= std::max( 0.0, left / release );
	}
	return e;
}

// Phase counts cycles, not radians, and only its fraction matters. The triangle climbs from -1 at
// 0 to 1 at 0.5 and is back at 0 by 0.75.
double Oscillator( Wave wave, double phase, double duty ) {
	const double p = phase - std::floor( phase );
	switch ( wave ) {
		case Wave::Sine: return std::sin( 2 * M_PI * p );
		case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
		case Wave::Square: return p < duty ? 0.8 : -0.8;
		case Wave::Saw: return 2 * p - 1;
	}
	return 0.0;
}

// A one-pole low-pass coefficient for a cut-off in Hz.
double PoleFor( double hz ) { return 1.0 - std::exp( -2 * M_PI * hz / kRate ); }

std::vector<float> RenderTone( const Tone &t ) {
	const size_t n = static_cast<size_t>( t.length * kRate );
	std::vector<float> out( n );
	double phase = 0.0;
	double low = 0.0;
	// A coefficient of 1 makes the filter below copy its input, so unfiltered tones need no
	// separate path.
	const double pole = t.lowpass > 0 ? PoleFor( t.lowpass ) : 1.0;
	const bool glide = t.to != t.from;
	for ( size_t i = 0; i < n; i++ ) {
		const double time = static_cast<double>( i ) / kRate;
		// The glide is even in pitch rather than in Hz: from 140 to 42 it passes about 77 halfway,
		// not 91. Both ends must be above zero for the ratio to work.
		double f = glide ? t.from * std::pow( t.to / t.from, time / t.length ) : t.from;
		if ( t.vibratoHz > 0 ) {
			// Vibrato fades in so that short notes stay clean.
			const double depth = t.vibratoCents * std::min( 1.0, time / 0.2 );
			f *= std::pow( 2.0, depth * std::sin( 2 * M_PI * t.vibratoHz * time ) / 1200.0 );
		}
		// Summing the phase step by step keeps the wave continuous while f changes; computing it
		// as f * time would make it jump under a glide or vibrato.
		phase += f / kRate;
		const double v = Oscillator( t.wave, phase, t.duty );
		low += pole * ( v - low );
		out[i] = static_cast<float>( low * t.amp * Envelope( time, t.length, t.attack, t.release, t.decay ) );
	}
	return out;
}

std::vector<float> RenderNoise( const Noise &z ) {
	const size_t n = static_cast<size_t>( z.length * kRate );
	std::vector<float> out( n );
	NoiseSource source( z.seed );
	const double lowPole = z.lowpass > 0 ? PoleFor( z.lowpass ) : 1.0;
	const double highPole = z.highpass > 0 ? PoleFor( z.highpass ) : 0.0;
	double low = 0.0, slow = 0.0;
	for ( size_t i = 0; i < n; i++ ) {
		const double time = static_cast<double>( i ) / kRate;
		low += lowPole * ( source.Next() - low );
		// The high-pass is what remains after a second, slower low-pass is subtracted, so it acts
		// on noise that the first filter has already smoothed.
		slow += highPole * ( low - slow );
		const double v = z.highpass > 0 ? low - slow : low;
		out[i] = static_cast<float>( v * z.amp * Envelope( time, z.length, z.attack, z.release, z.decay ) );
	}
	return out;
}

struct ChordShape {
	int root = 0; // semitones above C
	std::vector<int> notes; // semitones above the root
};

// Reads a letter, an optional accidental, then the quality. "Am7" gives root 9 and notes 0, 3, 7,
// 10; "Cmaj7" gives root 0 and 0, 4, 7, 11. The name must start with a capital A to G, because
// that letter indexes the table directly.
ChordShape ParseChord( const std::string &name ) {
	static const int letters[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
	ChordShape c;
	size_t i = 0;
	c.root = letters[name[i++] - 'A'];
	if ( i < name.size() && name[i] == '#' ) {
		c.root++;
		i++;
	} else if ( i < name.size() && name[i] == 'b' ) {
		c.root--;
		i++;
	}
	const std::string rest = name.substr( i );
	// "maj" also starts with m, so it has to be ruled out before the third is lowered.
	const bool minor = !rest.empty() && rest[0] == 'm' && rest.rfind( "maj", 0 ) != 0;
	c.notes = { 0, minor ? 3 : 4, 7 };
	if ( rest.find( '7' ) != std::string::npos ) {
		c.notes.push_back( rest.find( "maj" ) != std::string::npos ? 11 : 10 );
	}
	// Brings the root back into 0 .. 11 after an accidental: "Cb" goes from -1 to 11 and "B#" from
	// 12 to 0.
	c.root = ( c.root + 12 ) % 12;
	return c;
}

double Midi( double note ) { return 440.0 * std::pow( 2.0, ( note - 69.0 ) / 12.0 ); }

// Bar lines are dropped only when spaces set them apart; one touching a note stays in that token.
std::vector<std::string> Tokens( const std::string &line ) {
	std::istringstream in( line );
	std::vector<std::string> out;
	std::string t;
	while ( in >> t ) {
		if ( t != "|" ) {
			out.push_back( t );
		}
	}
	return out;
}

} // namespace

// Follows the numbering in which A4 is 69: 12 * (4 + 1) + 9. The semitone isn't wrapped, so "Cb4"
// comes to 59, the same as "B3". A capital A to G must come first, and std::stoi throws if no
// octave number follows.
double NoteFrequency( const std::string &name ) {
	static const int letters[] = { 9, 11, 0, 2, 4, 5, 7 };
	size_t i = 0;
	int semitone = letters[name[i++] - 'A'];
	if ( name[i] == '#' ) {
		semitone++;
		i++;
	} else if ( name[i] == 'b' ) {
		semitone--;
		i++;
	}
	const int octave = std::stoi( name.substr( i ) );
	return Midi( 12 * ( octave + 1 ) + semitone );
}

// Only ever grows the buffer, and the new part is silence, so Add can use += anywhere in it.
void Mono::Fit( size_t n ) {
	if ( m_samples.size() < n ) {
		m_samples.resize( n, 0.0f );
	}
}

void Mono::Add( const Tone &tone ) {
	const std::vector<float> s = RenderTone( tone );
	const size_t at = static_cast<size_t>( tone.start * kRate );
	Fit( at + s.size() );
	for ( size_t i = 0; i < s.size(); i++ ) {
		m_samples[at + i] += s[i];
	}
}

void Mono::Add( const Noise &noise ) {
	const std::vector<float> s = RenderNoise( noise );
	const size_t at = static_cast<size_t>( noise.start * kRate );
	Fit( at + s.size() );
	for ( size_t i = 0; i < s.size(); i++ ) {
		m_samples[at + i] += s[i];
	}
}

// Builds the echoes in a buffer of their own and mixes them in afterwards, so that the first loop
// reads only the dry sound. The first echo comes in at mix, the next at mix * feedback, and so on.
// Feedback must lie between 0 and 1; at 0.5 the room works out at 10 repeats.
void Mono::Echo( double delay, double feedback, double mix ) {
	const size_t d = static_cast<size_t>( delay * kRate );
	// Room for the echoes to die away below a thousandth.
	const int repeats = static_cast<int>( std::ceil( std::log( 0.001 ) / std::log( feedback ) ) );
	const size_t dry = m_samples.size();
	Fit( dry + d * repeats );
	std::vector<float> wet( m_samples.size(), 0.0f );
	for ( size_t i = d; i < m_samples.size(); i++ ) {
		wet[i] = static_cast<float>( ( i - d < dry ? m_samples[i - d] : 0.0f ) + feedback * wet[i - d] );
	}
	for ( size_t i = 0; i < m_samples.size(); i++ ) {
		m_samples[i] += static_cast<float>( mix * wet[i] );
	}
}

namespace {

// The gain that brings samples to a loudness (RMS) without passing a peak, so
// that a square-wave buzz and a soft chime sound about as loud as each other.
float LevelGain( const float *samples, size_t n, double loudness, double peak ) {
	double top = 0.0, power = 0.0;
	for ( size_t i = 0; i < n; i++ ) {
		top = std::max( top, static_cast<double>( std::fabs( samples[i] ) ) );
		power += static_cast<double>( samples[i] ) * samples[i];
	}
	// Silence and an empty buffer both stop here, before either could cause a division by zero.
	if ( top <= 0.0 ) {
		return 1.0f;
	}
	const double rms = std::sqrt( power / n );
	// The smaller gain wins, so the peak limit overrides the loudness. With top 0.5, rms 0.1, peak
	// 0.9 and loudness 0.2 the choice is 1.8 over 2.0.
	return static_cast<float>( std::min( peak / top, loudness / rms ) );
}

} // namespace

Audio Mono::Finish( double loudness, double peak ) const {
	Audio a;
	a.channels = 1;
	a.samples = m_samples;
	const float gain = LevelGain( a.samples.data(), a.samples.size(), loudness, peak );
	for ( float &v : a.samples ) {
		v *= gain;
	}
	// Trim the silent tail, keeping 5 ms, and end on a short fade to zero.
	size_t end = a.samples.size();
	// The threshold is applied after the gain, so it means the same for quiet and loud sources.
	while ( end > 0 && std::fabs( a.samples[end - 1] ) < 1e-4f ) {
		end--;
	}
	end = std::min( a.samples.size(), end + kRate / 200 );
	a.samples.resize( end );
	const size_t fade = std::min<size_t>( end, kRate / 200 );
	for ( size_t i = 0; i < fade; i++ ) {
		// Counts back from the end, so the very last sample is multiplied by zero.
		a.samples[end - 1 - i] *= static_cast<float>( i ) / fade;
	}
	return a;
}

Song::Song( double bpm, int steps, bool loop ) : m_bpm( bpm ), m_steps( steps ), m_loop( loop ) {
	// The length is rounded once for the whole song, not per step. At 120 bpm a step is 0.125 s,
	// so 16 steps make 88200 samples.
	m_length = static_cast<size_t>( std::llround( steps * StepSeconds() * kRate ) );
	m_left.assign( m_length, 0.0f );
	m_right.assign( m_length, 0.0f );
}

void Song::Mix( const std::vector<float> &mono, double start, double pan ) {
	const size_t at = static_cast<size_t>( std::llround( start * kRate ) );
	// The squares of the two gains add up to 1, which keeps the power steady across the pan range;
	// the centre gets about 0.707 on each side. Pan must stay within -1 .. 1 for the roots to
	// exist.
	const float l = static_cast<float>( std::sqrt( 0.5 * ( 1.0 - pan ) ) );
	const float r = static_cast<float>( std::sqrt( 0.5 * ( 1.0 + pan ) ) );
	if ( !m_loop && at + mono.size() > m_left.size() ) {
		m_left.resize( at + mono.size(), 0.0f );
		m_right.resize( at + mono.size(), 0.0f );
	}
	for ( size_t i = 0; i < mono.size(); i++ ) {
		// A looped song wraps what runs past its end onto its start, so that the
		// last notes ring on into the repeat exactly as the loop will play them.
		const size_t k = m_loop ? ( at + i ) % m_length : at + i;
		m_left[k] += l * mono[i];
		m_right[k] += r * mono[i];
	}
}

void Song::Note( const Instrument &in, double start, double length, double freq, double velocity ) {
	Tone t;
	// RenderTone counts the release inside the length, so it is added here to let the note sound
	// in full before it fades.
	t.length = length + in.release;
	t.from = t.to = freq * std::pow( 2.0, in.octave );
	t.wave = in.wave;
	t.amp = in.amp * velocity;
	t.attack = in.attack;
	t.release = in.release;
	t.decay = in.decay;
	t.duty = in.duty;
	t.lowpass = in.lowpass;
	if ( in.vibratoCents > 0 ) {
		t.vibratoHz = 5.5;
		t.vibratoCents = in.vibratoCents;
	}
	std::vector<float> s = RenderTone( t );
	if ( in.detune != 0 ) {
		Tone d = t;
		d.from = d.to = t.from * std::pow( 2.0, in.detune / 1200.0 );
		const std::vector<float> extra = RenderTone( d );
		// Both copies have the same length and so the same sample count, which lets one index
		// serve both. The bell below relies on this too.
		for ( size_t i = 0; i < s.size(); i++ ) {
			s[i] = 0.6f * ( s[i] + extra[i] );
		}
	}
	if ( in.bell > 0 ) {
		Tone b = t;
		b.wave = Wave::Sine;
		b.from = b.to = t.from * 4.0;
		b.amp = t.amp * in.bell;
		// The partial dies away faster than the note: a decay of 2 becomes 12.
		b.decay = in.decay * 3 + 6;
		b.lowpass = 0;
		const std::vector<float> extra = RenderTone( b );
		for ( size_t i = 0; i < s.size(); i++ ) {
			s[i] += extra[i];
		}
	}
	Mix( s, start, in.pan );
}

void Song::Melody( const Instrument &in, const std::string &line, int firstStep ) {
	const std::vector<std::string> tokens = Tokens( line );
	const double step = StepSeconds();
	for ( size_t i = 0; i < tokens.size(); i++ ) {
		const std::string &t = tokens[i];
		// Holds were already counted by the note before them, so they are passed over here. A "-"
		// with no note before it is therefore a rest.
		if ( t == "-" || t == "." ) {
			continue;
		}
		size_t held = 1;
		while ( i + held < tokens.size() && tokens[i + held] == "-" ) {
			held++;
		}
		// Accents on the beat give the line a pulse.
		const double velocity = ( ( firstStep + i ) % 4 == 0 ) ? 1.0 : 0.85;
		// Sounding for 92% of the held steps leaves a small gap before the release, so repeated
		// notes stay distinct.
		Note( in, ( firstStep + i ) * step, held * step * 0.92, NoteFrequency( t ), velocity );
	}
}

void Song::Hit( char drum, double start, double level, unsigned seed ) {
	Mono m;
	switch ( drum ) {
		case 'k': {
			Tone t;
			t.length = 0.18;
			t.from = 140;
			t.to = 42;
			t.amp = 0.9 * level;
			t.attack = 0.001;
			t.decay = 14;
			t.release = 0.03;
			m.Add( t );
			break;
		}
		case 's': {
			Noise z;
			z.length = 0.14;
			z.amp = 0.45 * level;
			z.decay = 22;
			z.lowpass = 6000;
			z.highpass = 900;
			z.seed = seed;
			m.Add( z );
			Tone t;
			t.length = 0.08;
			t.from = 220;
			t.to = 160;
			t.amp = 0.3 * level;
			t.decay = 30;
			t.wave = Wave::Triangle;
			m.Add( t );
			break;
		}
		case 'h':
		case 'o': {
			Noise z;
			z.length = drum == 'h' ? 0.04 : 0.16;
			z.amp = 0.22 * level;
			z.decay = drum == 'h' ? 60 : 14;
			z.highpass = 7000;
			z.seed = seed;
			m.Add( z );
			break;
		}
		// Letters without a drum, "." among them, leave before anything is mixed, while Drums
		// still moves on a step.
		default: return;
	}
	Mix( m.Samples(), start, drum == 'h' || drum == 'o' ? 0.25 : 0.0 );
}

// Reads characters, not tokens, so "k.h." is four steps with or without spaces. The seed follows
// the step, which varies the noise from hit to hit but repeats it on each render.
void Song::Drums( const std::string &line, double level, int firstStep ) {
	int step = firstStep;
	for ( const char c : line ) {
		if ( c == ' ' || c == '|' ) {
			continue;
		}
		Hit( c, step * StepSeconds(), level, static_cast<unsigned>( step + 7 ) );
		step++;
	}
}

void Song::Chords( const Instrument &in, const std::vector<std::string> &bars, const std::string &style, int firstStep ) {
	const double step = StepSeconds();
	for ( size_t b = 0; b < bars.size(); b++ ) {
		if ( bars[b] == "." ) {
			continue;
		}
		const ChordShape c = ParseChord( bars[b] );
		const int bar = firstStep + static_cast<int>( b ) * 16;
		const double base = 60 + c.root; // around middle C
		if ( style == "pad" ) {
			for ( const int n : c.notes ) {
				Note( in, bar * step, 16 * step, Midi( base + n ), 0.8 );
			}
		} else if ( style == "stabs" ) {
			// These steps fall halfway between the beats at 0, 4, 8 and 12.
			for ( const int at : { 2, 6, 10, 14 } ) {
				for ( const int n : c.notes ) {
					Note( in, ( bar + at ) * step, 1.5 * step, Midi( base + n ), 0.7 );
				}
			}
		} else { // "arp": up through the chord in sixteenths
			for ( int s = 0; s < 16; s++ ) {
				// Alternate passes through the chord go up an octave: a major triad runs 0, 4, 7,
				// 12, 16, 19 and starts over.
				const int n = c.notes[s % c.notes.size()] + 12 * ( ( s / c.notes.size() ) % 2 );
				Note( in, ( bar + s ) * step, 0.9 * step, Midi( base + n ), s % 4 == 0 ? 1.0 : 0.7 );
			}
		}
	}
}

void Song::Bass( const Instrument &in, const std::vector<std::string> &bars, const std::string &rhythm, int firstStep ) {
	const double step = StepSeconds();
	for ( size_t b = 0; b < bars.size(); b++ ) {
		if ( bars[b] == "." ) {
			continue;
		}
		const ChordShape c = ParseChord( bars[b] );
		const int bar = firstStep + static_cast<int>( b ) * 16;
		const double root = 36 + c.root;
		// Rhythm letters per step: r root, f fifth, o octave, "." rest, "-" hold.
		for ( size_t s = 0; s < rhythm.size() && s < 16; s++ ) {
			const char r = rhythm[s];
			if ( r == '.' || r == '-' ) {
				continue;
			}
			size_t held = 1;
			while ( s + held < rhythm.size() && rhythm[s + held] == '-' ) {
				held++;
			}
			const double note = root + ( r == 'f' ? 7 : r == 'o' ? 12
																 : 0 );
			Note( in, ( bar + s ) * step, held * step * 0.85, Midi( note ), s % 4 == 0 ? 1.0 : 0.8 );
		}
	}
}

Audio Song::Finish( double loudness, double peak, double tailSeconds ) const {
	Audio a;
	a.channels = 2;
	// A loop keeps its exact length and ignores the tail; a piece played once ends at the tail
	// limit or where its buffers end, whichever is sooner.
	size_t n = m_loop ? m_length : std::min( m_left.size(), m_length + static_cast<size_t>( tailSeconds * kRate ) );
	a.samples.resize( 2 * n );
	for ( size_t i = 0; i < n; i++ ) {
		a.samples[2 * i] = m_left[i];
		a.samples[2 * i + 1] = m_right[i];
	}
	// One gain measured over both channels together preserves the panning.
	const float gain = LevelGain( a.samples.data(), a.samples.size(), loudness, peak );
	for ( size_t i = 0; i < n; i++ ) {
		float fade = 1.0f;
		if ( !m_loop ) {
			// A piece played once ends on a fade to silence.
			const size_t left = n - i;
			const size_t fadeLength = static_cast<size_t>( 0.4 * kRate );
			fade = left < fadeLength ? static_cast<float>( left ) / fadeLength : 1.0f;
		}
		a.samples[2 * i] = m_left[i] * gain * fade;
		a.samples[2 * i + 1] = m_right[i] * gain * fade;
	}
	return a;
}

} // namespace snd
