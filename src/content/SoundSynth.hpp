#pragma once
// The little synthesizer the game's sounds are made with (mono float samples at 44100 Hz): voices
// with an envelope, a pitch glide, vibrato, frequency modulation, a resonant filter, drive and
// unison, a room reverb and an echo for the music, and the mastering that turns a mix into 16-bit
// samples that never clip. Deterministic: the same samples on every run and every platform.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 44100;  // samples per second

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Filter { None, LowPass, HighPass, BandPass };

// One voice. Times in seconds, frequencies in Hz, gains 0..1.
struct Voice {
    Wave wave = Wave::Sine;
    double start = 0;
    double length = 0.1;  // including the release
    double f0 = 440;
    double f1 = 0;     // glide target (0: none), reached exponentially after `glide` seconds
    double glide = 0;  // 0: over the whole length
    double attack = 0.002;
    double decay = 0.1;     // time constant of the fall from 1 to the sustain level
    float sustain = 0;      // 0..1
    double release = 0.02;  // linear fade at the end
    float gain = 1;
    float duty = 0.5f;  // Square: part of the cycle that is high
    // For Noise, f0 is how often a new random value is drawn: 44100 is white noise, lower values
    // are grittier; the filter then shapes it.
    Filter filter = Filter::None;
    double cutoff0 = 20000, cutoff1 = 0;  // Hz, swept exponentially over the length when cutoff1 > 0
    float resonance = 0;                  // 0..0.95
    // Frequency modulation (sine waves only): a modulator at f * fmRatio with index fmIndex, fading
    // with the time constant fmDecay (0 = steady). Bells, clangs and electric pianos.
    double fmRatio = 0;
    float fmIndex = 0;
    double fmDecay = 0;
    double vibratoHz = 0;
    float vibratoDepth = 0;  // relative swing of the frequency (0.02 = +-2 %)
    double tremoloHz = 0;
    float tremoloDepth = 0;  // 0..1 of the level
    float drive = 0;         // soft saturation before the envelope, 0 = clean
    int unison = 1;          // copies, spread over +-detune cents
    float detune = 0;        // cents
};

// Adds the voice to `buf` (grown to fit unless `wrap`). With `wrap`, whatever runs past the end
// comes back in at the start, so tails ring across the seam of a loop. `seed` makes its noise.
void Render(std::vector<float>& buf, const Voice& v, uint32_t seed, bool wrap = false);

// A room reverb (four combs, two all-passes) mixed in at `wet`. With `loop` the buffer is treated as
// a loop: the reverb first hears the loop's last seconds, so the tail of the end sounds at the start
// and the seam stays inaudible.
void Reverb(std::vector<float>& buf, float wet, float room, bool loop);
// A feedback echo of `seconds` delay; `loop` as above.
void Echo(std::vector<float>& buf, double seconds, float feedback, float wet, bool loop);

// Soft limiting, then the level: the loudest sample lands at `peak` (full scale = 1), or lower
// when the mix's RMS would pass `maxRms`, so a long buzz is not louder than a shot. Never clips.
std::vector<int16_t> Master(std::vector<float>& buf, float peak, float maxRms = 1);

// The frequency of a MIDI note (69 = A4 = 440 Hz).
double Midi(double note);
// Samples in `seconds`.
size_t Samples(double seconds);

}  // namespace content::synth
