// The battle and the map music: loops written on a Track of sixteenths, mixed in a room.
#include <array>
#include <memory>
#include <vector>

#include "content/SoundBankParts.hpp"
#include "content/SoundKit.hpp"

namespace content::sound {

namespace {

constexpr float kBattleMusicPeak = 0.62f;
constexpr float kMapMusicPeak = 0.5f;

// clang-format off
const Voice kKick{.wave = W::Sine, .length = 0.28, .f0 = 160, .f1 = 44, .glide = 0.06, .attack = 0.001,
    .decay = 0.12, .release = 0.05, .gain = 1.f, .drive = 0.6f};
const Voice kKickClick{.wave = W::Noise, .length = 0.012, .f0 = 44100, .attack = 0.001, .decay = 0.004,
    .release = 0.004, .gain = 0.25f, .filter = F::BandPass, .cutoff0 = 3500, .resonance = 0.3f};
const Voice kSnare{.wave = W::Noise, .length = 0.2, .f0 = 44100, .attack = 0.001, .decay = 0.06, .release = 0.05,
    .gain = 0.55f, .filter = F::BandPass, .cutoff0 = 2200, .resonance = 0.15f};
const Voice kSnareBody{.wave = W::Triangle, .length = 0.12, .f0 = 200, .f1 = 165, .attack = 0.001, .decay = 0.045,
    .gain = 0.45f};
const Voice kHat{.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.014, .release = 0.02,
    .gain = 0.16f, .filter = F::HighPass, .cutoff0 = 7500};
const Voice kOpenHat{.wave = W::Noise, .length = 0.26, .f0 = 44100, .attack = 0.001, .decay = 0.1, .release = 0.08,
    .gain = 0.12f, .filter = F::HighPass, .cutoff0 = 6500};
const Voice kCrash{.wave = W::Noise, .length = 1.6, .f0 = 44100, .attack = 0.002, .decay = 0.55, .release = 0.5,
    .gain = 0.2f, .filter = F::HighPass, .cutoff0 = 4500};
// clang-format on

struct Chord {
    int root;                  // MIDI of the bass note
    std::array<int, 3> triad;  // MIDI, around the middle of the keyboard
};

}  // namespace

// Battle: A minor at 150 beats per minute, twenty bars (32 s): an intro of drums and bass, the main
// tune twice over, a lifting middle with an arpeggio, and the tune again over a pad. Driving eighths
// in the bass, kick and snare on every beat pair, hats in sixteenths.
std::shared_ptr<engine::AudioClip> BattleMusic() {
    constexpr double kSixteenth = 60.0 / 150 / 4;  // 0.1 s
    constexpr int kBars = 20;
    Track t(kBars, kSixteenth);
    const Chord am{45, {57, 60, 64}}, f{41, {57, 60, 65}}, c{48, {55, 60, 64}}, g{43, {55, 59, 62}},
        e{40, {56, 59, 64}}, dm{38, {57, 62, 65}};
    const Chord chords[kBars] = {am, f, c, g, am, f, c, g, am, f, g, e, dm, am, f, e, am, f, g, e};
    // clang-format off
    const std::vector<std::vector<Note>> tune = {
        {{0, 76, 2}, {2, 81, 2}, {4, 76, 1}, {5, 74, 1}, {6, 72, 2}, {8, 74, 2}, {10, 76, 4}, {14, 72, 2}},
        {{0, 77, 3}, {3, 76, 1}, {4, 77, 2}, {6, 81, 2}, {8, 79, 2}, {10, 77, 2}, {12, 76, 4}},
        {{0, 79, 2}, {2, 76, 2}, {4, 84, 4}, {8, 83, 2}, {10, 79, 2}, {12, 76, 2}, {14, 74, 2}},
        {{0, 74, 4}, {4, 71, 2}, {6, 74, 2}, {8, 79, 6}},
        {{0, 81, 1}, {1, 79, 1}, {2, 76, 2}, {4, 81, 2}, {6, 84, 2}, {8, 83, 2}, {10, 81, 2}, {12, 76, 4}},
        {{0, 77, 2}, {2, 81, 2}, {4, 84, 2}, {6, 81, 2}, {8, 77, 2}, {10, 81, 2}, {12, 84, 2}, {14, 86, 2}},
        {{0, 86, 2}, {2, 83, 2}, {4, 79, 2}, {6, 74, 2}, {8, 79, 2}, {10, 83, 2}, {12, 86, 4}},
        {{0, 88, 4}, {4, 83, 2}, {6, 80, 2}, {8, 76, 4}, {12, 71, 2}, {14, 68, 2}},
    };
    const std::vector<std::vector<Note>> middle = {
        {{0, 74, 6}, {6, 77, 2}, {8, 81, 8}},
        {{0, 76, 6}, {6, 79, 2}, {8, 81, 4}, {12, 84, 4}},
        {{0, 84, 6}, {6, 81, 2}, {8, 77, 8}},
        {{0, 80, 4}, {4, 83, 4}, {8, 88, 8}},
    };
    const Voice bass{.wave = W::Saw, .attack = 0.003, .decay = 0.09, .sustain = 0.45f, .release = 0.03,
        .gain = 0.55f, .filter = F::LowPass, .cutoff0 = 1400, .cutoff1 = 300, .resonance = 0.35f, .drive = 0.4f};
    const Voice sub{.wave = W::Sine, .attack = 0.003, .decay = 0.2, .sustain = 0.7f, .release = 0.03,
        .gain = 0.35f};
    const Voice lead{.wave = W::Square, .attack = 0.006, .decay = 0.18, .sustain = 0.55f, .release = 0.05,
        .gain = 0.2f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 3800, .resonance = 0.2f, .vibratoHz = 5.5,
        .vibratoDepth = 0.006f, .unison = 2, .detune = 8};
    const Voice arp{.wave = W::Triangle, .attack = 0.002, .decay = 0.06, .sustain = 0.1f, .release = 0.03,
        .gain = 0.22f};
    const Voice pad{.wave = W::Saw, .attack = 0.25, .decay = 0.8, .sustain = 0.7f, .release = 0.3, .gain = 0.06f,
        .filter = F::LowPass, .cutoff0 = 1500, .unison = 3, .detune = 14};
    // clang-format on
    const int bassPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};  // semitones over the root, per eighth
    const int arpOrder[8] = {0, 1, 2, 1, 0, 1, 2, 3};       // triad notes, 3 = the top an octave up

    std::vector<float> leadBus = t.Bus(), arpBus = t.Bus();
    for (int bar = 0; bar < kBars; ++bar) {
        const int at = bar * 16;
        const Chord& ch = chords[bar];
        const bool intro = bar < 4, mid = bar >= 12 && bar < 16, last = bar >= 16;
        // Bass: eighths, the filter opening over the intro.
        Voice b = bass;
        if (intro) b.cutoff0 = 500 + 250 * bar;
        for (int k = 0; k < 8; ++k) t.Play(b, at + 2 * k, ch.root + bassPattern[k], 1.6);
        t.Play(sub, at, ch.root - 12, 7.5);
        t.Play(sub, at + 8, ch.root - 12, 7.5);
        // Drums: kick on beats, snare on the back beats, hats in sixteenths, a crash at each section.
        for (int step : {0, 4, 8, 12}) {
            if (intro && bar < 2 && step % 8 != 0) continue;
            t.Hit(kKick, at + step);
            t.Hit(kKickClick, at + step);
        }
        if (bar % 2 == 1) t.Hit(kKick, at + 14);
        if (bar >= 2)
            for (int step : {4, 12}) {
                t.Hit(kSnare, at + step);
                t.Hit(kSnareBody, at + step);
            }
        if (bar == 3)
            for (int step : {13, 14, 15}) t.Hit(kSnare, at + step);  // the fill into the tune
        for (int s = 0; s < 16; ++s) {
            Voice hat = kHat;
            hat.gain *= s % 4 == 2 ? 1.2f : (s % 2 == 0 ? 0.9f : 0.55f);
            if (s % 4 == 2 && !intro)
                t.Hit(kOpenHat, at + s);
            else
                t.Hit(hat, at + s);
        }
        if (bar == 4 || bar == 12 || bar == 16) t.Hit(kCrash, at);
        // Lead: the tune in the two A parts and the last, long notes in the middle.
        const std::vector<Note>* notes = nullptr;
        if (bar >= 4 && bar < 12) notes = &tune[bar - 4];
        if (mid) notes = &middle[bar - 12];
        if (last) notes = &tune[bar - 12];
        if (notes)
            for (const Note& n : *notes) t.Play(leadBus, lead, at + n.step, n.midi, n.length - 0.2);
        // Arpeggio through the middle and the last part; a pad under the last part.
        if (mid || last)
            for (int s = 0; s < 16; ++s) {
                const int k = arpOrder[s % 8];
                const int midi = k < 3 ? ch.triad[k] + 12 : ch.triad[0] + 24;
                t.Play(arpBus, arp, at + s, midi, 0.8);
            }
        if (last || mid)
            for (int m : ch.triad) t.Play(pad, at, m, 16);
    }
    synth::Echo(leadBus, kSixteenth * 3, 0.3f, 0.3f, true);  // a dotted-eighth echo
    synth::Echo(arpBus, kSixteenth * 3, 0.35f, 0.4f, true);
    t.Mix(leadBus);
    t.Mix(arpBus);
    synth::Reverb(t.samples(), 0.12f, 0.5f, true);
    return engine::AudioClip::FromSamples("0_battle_music", synth::Master(t.samples(), kBattleMusicPeak));
}

// Map: C major at 90 beats per minute, twelve bars (32 s): a soft electric piano, a bell melody of
// the pentatonic scale, a round bass, a shaker and a heartbeat kick, all in a wide room.
std::shared_ptr<engine::AudioClip> MapMusic() {
    constexpr double kSixteenth = 60.0 / 90 / 4;
    constexpr int kBars = 12;
    Track t(kBars, kSixteenth);
    // clang-format off
    const std::vector<std::vector<int>> chords = {
        {48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 52, 59},  // Cmaj7 Am7 Fmaj7 G6
        {40, 47, 50, 55}, {45, 52, 55, 60}, {38, 45, 48, 53}, {43, 50, 53, 59},  // Em7 Am7 Dm7 G7
        {41, 48, 52, 57}, {40, 47, 50, 55}, {38, 45, 48, 53}, {43, 50, 55, 60},  // Fmaj7 Em7 Dm7 Gsus
    };
    const int roots[kBars] = {36, 33, 41, 43, 40, 45, 38, 43, 41, 40, 38, 43};
    const std::vector<std::vector<Note>> melody = {
        {{0, 76, 4}, {6, 79, 2}, {8, 81, 6}},
        {{0, 79, 4}, {4, 76, 4}, {8, 72, 8}},
        {{2, 74, 2}, {4, 76, 4}, {8, 81, 4}, {12, 79, 4}},
        {{0, 76, 8}, {8, 74, 8}},
        {{0, 79, 6}, {6, 81, 2}, {8, 83, 4}, {12, 79, 4}},
        {{0, 84, 6}, {8, 81, 4}, {12, 79, 4}},
        {{0, 77, 4}, {4, 76, 4}, {8, 74, 4}, {12, 72, 4}},
        {{0, 74, 12}},
        {{0, 72, 2}, {2, 76, 2}, {4, 81, 4}, {8, 79, 4}, {12, 76, 4}},
        {{0, 79, 6}, {6, 76, 2}, {8, 74, 8}},
        {{0, 72, 4}, {4, 74, 4}, {8, 77, 4}, {12, 76, 4}},
        {{0, 74, 8}, {8, 71, 4}, {12, 74, 4}},
    };
    const Voice piano{.wave = W::Sine, .attack = 0.004, .decay = 0.6, .sustain = 0.15f, .release = 0.35,
        .gain = 0.16f, .fmRatio = 1, .fmIndex = 1.4f, .fmDecay = 0.35};
    const Voice bell{.wave = W::Sine, .attack = 0.003, .decay = 0.5, .sustain = 0.1f, .release = 0.4,
        .gain = 0.2f, .fmRatio = 3.5, .fmIndex = 1.1f, .fmDecay = 0.25, .vibratoHz = 4.5, .vibratoDepth = 0.004f};
    const Voice bass{.wave = W::Sine, .attack = 0.02, .decay = 0.8, .sustain = 0.45f, .release = 0.25,
        .gain = 0.45f, .drive = 0.2f};
    const Voice pad{.wave = W::Triangle, .attack = 0.8, .decay = 1.5, .sustain = 0.75f, .release = 0.8,
        .gain = 0.08f, .filter = F::LowPass, .cutoff0 = 1200, .unison = 2, .detune = 8};
    const Voice shaker{.wave = W::Noise, .length = 0.07, .f0 = 44100, .attack = 0.012, .decay = 0.02,
        .release = 0.03, .gain = 0.05f, .filter = F::HighPass, .cutoff0 = 6000};
    const Voice heartbeat{.wave = W::Sine, .length = 0.25, .f0 = 95, .f1 = 50, .glide = 0.08, .attack = 0.004,
        .decay = 0.1, .release = 0.06, .gain = 0.3f};
    // clang-format on
    const int comping[][2] = {{0, 6}, {6, 4}, {10, 6}};  // piano chord hits: step and length (sixteenths)

    std::vector<float> bellBus = t.Bus();
    for (int bar = 0; bar < kBars; ++bar) {
        const int at = bar * 16;
        for (auto [step, len] : comping)
            for (size_t k = 1; k < chords[bar].size(); ++k)
                t.Play(piano, at + step, chords[bar][k] + 12, len);
        for (size_t k = 1; k < chords[bar].size(); ++k) t.Play(pad, at, chords[bar][k] + 12, 16);
        t.Play(bass, at, roots[bar], 7);
        t.Play(bass, at + 8, roots[bar] + (bar % 2 ? 7 : 12), 6);
        for (const Note& n : melody[bar]) t.Play(bellBus, bell, at + n.step, n.midi, n.length);
        for (int s = 2; s < 16; s += 4) t.Hit(shaker, at + s);
        if (bar >= 4)
            for (int step : {0, 8}) t.Hit(heartbeat, at + step);
    }
    synth::Echo(bellBus, kSixteenth * 6, 0.35f, 0.35f, true);
    t.Mix(bellBus);
    synth::Reverb(t.samples(), 0.3f, 0.75f, true);
    return engine::AudioClip::FromSamples("1_map_music", synth::Master(t.samples(), kMapMusicPeak));
}

}  // namespace content::sound
