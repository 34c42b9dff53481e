// The finale's sounds: its theme, the egg's cracks and hatching, the fanfare under the closing texts.
#include <memory>
#include <vector>

#include "content/SoundBankParts.hpp"
#include "content/SoundKit.hpp"
#include "content/SoundNumbers.hpp"

namespace content::sound {

namespace {

constexpr float kFinaleThemePeak = 0.55f;

}  // namespace

// The ending: D major at 96 beats per minute, eight bars (20 s). Warm strings under a bell melody
// that climbs to the top of its phrase in bar 6, a harp arpeggio, a round bass, a soft heartbeat of
// kick and shaker, all in a wide room. D A Bm G | D/F# G A D.
std::shared_ptr<engine::AudioClip> FinaleTheme() {
    constexpr double kSixteenth = 60.0 / 96 / 4;
    constexpr int kBars = 8;
    Track t(kBars, kSixteenth);
    const std::vector<std::vector<int>> chords = {
        {62, 66, 69}, {61, 64, 69}, {62, 66, 71}, {62, 67, 71},
        {62, 66, 69}, {62, 67, 71}, {61, 64, 69}, {62, 66, 69, 74},
    };
    const int roots[kBars] = {38, 45, 47, 43, 42, 43, 45, 38};
    // clang-format off
    const Voice strings{.wave = W::Saw, .attack = 0.4, .decay = 1.2, .sustain = 0.75f, .release = 0.5, .gain = 0.08f,
        .filter = F::LowPass, .cutoff0 = 1300, .vibratoHz = 4.5, .vibratoDepth = 0.004f, .unison = 2, .detune = 9};
    const Voice bell{.wave = W::Sine, .attack = 0.004, .decay = 0.55, .sustain = 0.2f, .release = 0.3, .gain = 0.3f,
        .fmRatio = 3.5, .fmIndex = 1.0f, .fmDecay = 0.25, .vibratoHz = 5, .vibratoDepth = 0.003f};
    const Voice harp{.wave = W::Sine, .attack = 0.003, .decay = 0.35, .release = 0.12, .gain = 0.12f,
        .fmRatio = 2, .fmIndex = 0.8f, .fmDecay = 0.1};
    const Voice bass{.wave = W::Sine, .attack = 0.02, .decay = 0.8, .sustain = 0.55f, .release = 0.2, .gain = 0.42f,
        .drive = 0.2f};
    const Voice softKick{.wave = W::Sine, .length = 0.22, .f0 = 110, .f1 = 42, .glide = 0.07, .attack = 0.002,
        .decay = 0.1, .release = 0.05, .gain = 0.5f};
    const Voice shaker{.wave = W::Noise, .length = 0.07, .f0 = 44100, .attack = 0.008, .decay = 0.025,
        .release = 0.03, .gain = 0.05f, .filter = F::HighPass, .cutoff0 = 6000};
    const std::vector<std::vector<Note>> melody = {
        {{0, 78, 6}, {6, 76, 2}, {8, 74, 4}, {12, 76, 4}},
        {{0, 73, 6}, {6, 74, 2}, {8, 76, 8}},
        {{0, 78, 4}, {4, 81, 4}, {8, 83, 6}, {14, 81, 2}},
        {{0, 79, 6}, {6, 78, 2}, {8, 76, 8}},
        {{0, 78, 4}, {4, 81, 4}, {8, 86, 6}, {14, 85, 2}},
        {{0, 83, 4}, {4, 86, 4}, {8, 88, 6}, {14, 86, 2}},
        {{0, 85, 4}, {4, 83, 4}, {8, 81, 4}, {12, 76, 4}},
        {{0, 78, 12}, {12, 81, 2}, {14, 85, 2}},
    };
    // clang-format on
    const int arpOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    std::vector<float> bellBus = t.Bus();
    for (int bar = 0; bar < kBars; ++bar) {
        const int at = bar * 16;
        const std::vector<int>& chord = chords[static_cast<size_t>(bar)];
        for (int m : chord) t.Play(strings, at, m - 12, 15.5);
        for (const Note& n : melody[static_cast<size_t>(bar)])
            t.Play(bellBus, bell, at + n.step, n.midi, n.length - 0.3);
        for (int e = 0; e < 8; ++e)
            t.Play(harp, at + 2 * e, chord[static_cast<size_t>(arpOrder[e]) % chord.size()] + 12, 2);
        t.Play(bass, at, roots[bar], 7);
        t.Play(bass, at + 8, roots[bar] + (bar % 2 ? 7 : 0), 7);
        for (int step : {0, 8}) t.Hit(softKick, at + step);
        for (int step : {4, 12}) t.Hit(shaker, at + step);
    }
    synth::Echo(bellBus, kSixteenth * 6, 0.3f, 0.3f, true);
    t.Mix(bellBus);
    synth::Reverb(t.samples(), 0.3f, 0.8f, true);
    return engine::AudioClip::FromSamples("20_finale_theme", synth::Master(t.samples(), kFinaleThemePeak));
}

void AddFinaleSounds(std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    // clang-format off
    // A dry crack of shell with a small glassy tick in it.
    bank[sounds::kEggCrack] = Effect(sounds::kEggCrack, "egg_crack", {
        {.wave = W::Noise, .length = 0.09, .f0 = 44100, .attack = 0.001, .decay = 0.02, .gain = 0.8f,
         .filter = F::HighPass, .cutoff0 = 3000},
        {.wave = W::Noise, .start = 0.03, .length = 0.06, .f0 = 9000, .attack = 0.001, .decay = 0.015, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.4f},
        Bell(0.01, 2600, 0.12, 0.25f, 1.41, 1.5f),
        {.wave = W::Triangle, .length = 0.08, .f0 = 240, .f1 = 120, .attack = 0.001, .decay = 0.03, .gain = 0.35f},
    }, kImpactLevel);
    // The shell bursts (a soft pop), light pours out (a rising shimmer) and the baby chirps twice.
    bank[sounds::kEggHatch] = Effect(sounds::kEggHatch, "egg_hatch", Join(Join(
        {{.wave = W::Noise, .length = 0.12, .f0 = 6000, .attack = 0.001, .decay = 0.05, .gain = 0.7f,
          .filter = F::LowPass, .cutoff0 = 3500, .cutoff1 = 900},
         Thump(0, 180, 70, 0.16, 0.7f)},
        Arpeggio(Bell(0.06, 0, 0.7, 0.3f, 2.0, 1.2f), {1174.7, 1480.0, 1760.0, 2349.3, 2960.0}, 0.05)),
        {{.wave = W::Sine, .start = 0.62, .length = 0.11, .f0 = 1500, .f1 = 2400, .attack = 0.01, .decay = 0.08,
          .sustain = 0.5f, .release = 0.03, .gain = 0.5f, .vibratoHz = 30, .vibratoDepth = 0.02f},
         {.wave = W::Sine, .start = 0.78, .length = 0.14, .f0 = 1600, .f1 = 2700, .attack = 0.01, .decay = 0.1,
          .sustain = 0.5f, .release = 0.04, .gain = 0.55f, .vibratoHz = 30, .vibratoDepth = 0.02f}}), kJingleLevel);

    // The fanfare: brass (filtered saws) in D, a triplet pick-up into a held chord over a timpani
    // roll, with a cymbal swell and bells on top.
    std::vector<Voice> fanfare;
    const Voice brass{.wave = W::Saw, .attack = 0.03, .decay = 0.25, .sustain = 0.7f, .release = 0.15, .gain = 0.3f,
                      .filter = F::LowPass, .cutoff0 = 1400, .cutoff1 = 2600, .resonance = 0.2f, .vibratoHz = 5.5,
                      .vibratoDepth = 0.006f, .unison = 2, .detune = 7};
    // clang-format on
    auto note = [&](double start, double length, double freq, float gain = 1) {
        Voice v = brass;
        v.start = start;
        v.length = length;
        v.f0 = freq;
        v.gain *= gain;
        fanfare.push_back(v);
    };
    constexpr double kTriplet = 0.12;
    for (int i = 0; i < 3; ++i) {
        note(i * kTriplet, kTriplet * 0.9, 440.0);       // A4
        note(i * kTriplet, kTriplet * 0.9, 293.7, 0.6);  // D4
    }
    const double held = 3 * kTriplet;
    for (double f : {587.3, 740.0, 880.0}) note(held, 1.6, f);  // D5 F#5 A5
    note(held, 1.6, 146.8, 0.8);                                // D3
    for (int i = 0; i < 10; ++i)
        fanfare.push_back(Thump(held + i * 0.05, 98, 80, 0.2, 0.35f + 0.03f * static_cast<float>(i)));
    fanfare.push_back({.wave = W::Noise,
                       .start = held - 0.1,
                       .length = 1.8,
                       .f0 = 44100,
                       .attack = 0.25,
                       .decay = 0.6,
                       .sustain = 0.2f,
                       .release = 0.8,
                       .gain = 0.2f,
                       .filter = F::HighPass,
                       .cutoff0 = 5000});
    for (const Voice& v :
         Arpeggio(Bell(held + 0.1, 0, 0.9, 0.18f, 2.0, 1.f), {1174.7, 1480.0, 1760.0, 2349.3}, 0.09))
        fanfare.push_back(v);
    bank[sounds::kFinaleFanfare] = Effect(sounds::kFinaleFanfare, "finale_fanfare", fanfare, kJingleLevel);
}

}  // namespace content::sound
