#pragma once
// What the bank's sounds are made of, shared by its parts (SoundEffects.cpp, SoundMusic.cpp,
// FinaleSounds.cpp): the levels by kind of sound, an effect clip made of voices, the voices several
// effects share (a bell, a thump, a blast), and the loop the music tracks are written on.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/SoundSynth.hpp"
#include "engine/Audio.hpp"

namespace content::sound {

using synth::Filter;
using synth::Voice;
using synth::Wave;
using W = synth::Wave;
using F = synth::Filter;

// Levels by kind of sound: the peak (full scale = 1) and the RMS cap that keeps long sounds from
// sounding louder than short ones. Two effects and the music together still stay below full scale
// at volume 1 most of the time; the mixer clamps what little would pass.
struct Level {
    float peak, rms;
};
constexpr Level kUiLevel{0.42f, 0.07f};       // clicks and taps: soft
constexpr Level kPickupLevel{0.5f, 0.1f};     // craft moves
constexpr Level kJingleLevel{0.6f, 0.13f};    // rewards, upgrades
constexpr Level kShotLevel{0.62f, 0.16f};     // the gun, drone and enemy shots
constexpr Level kImpactLevel{0.7f, 0.2f};     // hits, bites, punches
constexpr Level kBoomLevel{0.9f, 0.28f};      // explosions
constexpr Level kSustainLevel{0.55f, 0.15f};  // beam, flame, field
constexpr Level kAlarmLevel{0.5f, 0.14f};

// The clip "<number>_<purpose>" of the voices, mastered at `level`; its noise is seeded by its number.
std::shared_ptr<engine::AudioClip> Effect(int number, const std::string& purpose,
                                          const std::vector<Voice>& voices, Level level);
// The same voice at several pitches, `step` seconds apart.
std::vector<Voice> Arpeggio(Voice voice, std::initializer_list<double> freqs, double step);
std::vector<Voice> Join(std::vector<Voice> a, const std::vector<Voice>& b);
// A bell or chime: a sine with a decaying inharmonic modulator.
Voice Bell(double start, double freq, double length, float gain, double ratio = 3.5, float index = 2.2f);
// The low thump under every explosion: a sine that drops in pitch, a little saturated.
Voice Thump(double start, double from, double to, double length, float gain);
// Filtered noise whose cutoff falls: the body of a blast or a whoosh.
Voice Blast(double start, double length, double cutoffFrom, double cutoffTo, float gain, double decay);

struct Note {
    int step;  // sixteenth within the bar
    int midi;
    double length;  // sixteenths
};

// A loop of `bars` bars of 16 sixteenths; every tail wraps into the start, so it loops seamlessly.
class Track {
public:
    Track(int bars, double sixteenth)
        : sixteenth_(sixteenth), buf_(synth::Samples(bars * 16 * sixteenth), 0.f) {}

    // `voice` at MIDI note `midi`, `step` sixteenths into the loop, held `length` sixteenths (the
    // release rings on past that).
    void Play(std::vector<float>& into, Voice voice, int step, double midi, double length) {
        voice.start = step * sixteenth_;
        voice.f0 = synth::Midi(midi);
        voice.length = length * sixteenth_ + voice.release;
        synth::Render(into, voice, seed_++, true);
    }
    void Play(Voice voice, int step, double midi, double length) { Play(buf_, voice, step, midi, length); }
    // An unpitched hit (drums) at `step`.
    void Hit(std::vector<float>& into, Voice voice, int step) {
        voice.start = step * sixteenth_;
        synth::Render(into, voice, seed_++, true);
    }
    void Hit(Voice voice, int step) { Hit(buf_, voice, step); }

    // A bus of the track's length: parts that get their own effects before the mix.
    std::vector<float> Bus() const { return std::vector<float>(buf_.size(), 0.f); }
    void Mix(const std::vector<float>& bus, float gain = 1) {
        for (size_t i = 0; i < buf_.size(); ++i) buf_[i] += bus[i] * gain;
    }
    double sixteenth() const { return sixteenth_; }
    std::vector<float>& samples() { return buf_; }

private:
    double sixteenth_;  // seconds
    std::vector<float> buf_;
    uint32_t seed_ = 1;
};

}  // namespace content::sound
