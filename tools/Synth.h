#pragma once
// A small synthesiser: oscillators with envelopes and glides, filtered noise,
// an echo, and a step sequencer for the music. Everything is computed, with a
// fixed-seed noise source, so the same code gives the same samples.

#include "Manifest.h"

#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;

enum class Wave { Sine,
	Triangle,
	Square,
	Saw };

struct Tone {
	double start = 0.0; // seconds
	double length = 0.1; // seconds, release included
	double from = 440.0; // Hz at the start
	double to = 440.0; // Hz at the end (a glide when it differs)
	Wave wave = Wave::Sine;
	double amp = 0.5;
	double attack = 0.004; // seconds
	double release = 0.03; // seconds, a fade to silence at the end
	double decay = 0.0; // exponential decay rate per second (0: none)
	double vibratoHz = 0.0;
	double vibratoCents = 0.0;
	double duty = 0.5; // pulse width of the square
	double lowpass = 0.0; // Hz; 0 leaves the tone unfiltered
};

struct Noise {
	double start = 0.0;
	double length = 0.1;
	double amp = 0.3;
	double attack = 0.002;
	double release = 0.03;
	double decay = 0.0;
	double lowpass = 0.0; // Hz, 0: none
	double highpass = 0.0; // Hz, 0: none
	unsigned seed = 1;
};

// A mono buffer that grows to fit what is added to it.
class Mono {
public:
	void Add( const Tone &tone );
	void Add( const Noise &noise );
	void Echo( double delay, double feedback, double mix );
	// Scales to the given loudness (linear RMS) without passing the given peak
	// (linear), then cuts the tail to silence.
	Audio Finish( double loudness, double peak ) const;
	std::vector<float> &Samples() { return m_samples; }

private:
	void Fit( size_t n );
	std::vector<float> m_samples;
};

// The sequencer. A song is a number of sixteenth-note steps at a tempo; each
// track is a line of step tokens: a note name ("C5", "F#4", "Bb3") starts a
// note, "-" holds it one more step, "." is a rest. Drum lines use one letter a
// step: k kick, s snare, h hat, o open hat, "." nothing.
struct Instrument {
	Wave wave = Wave::Square;
	double amp = 0.2;
	double attack = 0.005;
	double release = 0.06;
	double decay = 2.0;
	double duty = 0.25;
	double lowpass = 4000.0;
	double vibratoCents = 0.0;
	double pan = 0.0; // -1 left .. 1 right
	double detune = 0.0; // cents of a second, detuned copy (0: none)
	double octave = 0.0; // added octaves
	double bell = 0.0; // level of a bright partial two octaves up
};

class Song {
public:
	Song( double bpm, int steps, bool loop );
	void Melody( const Instrument &instrument, const std::string &line, int firstStep = 0 );
	void Drums( const std::string &line, double level, int firstStep = 0 );
	// Chords, one name per bar ("C", "Am", "F", "G7"), played as the given style.
	void Chords( const Instrument &instrument, const std::vector<std::string> &bars, const std::string &style,
		int firstStep = 0 );
	void Bass( const Instrument &instrument, const std::vector<std::string> &bars, const std::string &rhythm,
		int firstStep = 0 );
	double StepSeconds() const { return 15.0 / m_bpm; }
	Audio Finish( double loudness, double peak, double tailSeconds ) const;

private:
	void Note( const Instrument &instrument, double start, double length, double freq, double velocity );
	void Hit( char drum, double start, double level, unsigned seed );
	void Mix( const std::vector<float> &mono, double start, double pan );

	double m_bpm;
	int m_steps;
	bool m_loop;
	size_t m_length; // samples in the loop (or in the piece before its tail)
	std::vector<float> m_left, m_right;
};

double NoteFrequency( const std::string &name ); // "A4" -> 440

} // namespace snd
