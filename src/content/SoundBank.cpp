#include "content/SoundBank.hpp"

#include <algorithm>
#include <array>
#include <future>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "content/SoundCache.hpp"
#include "content/SoundSynth.hpp"

namespace content {

namespace {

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
constexpr float kBattleMusicPeak = 0.62f;
constexpr float kMapMusicPeak = 0.5f;

std::shared_ptr<engine::AudioClip> Effect(int number, const std::string& purpose,
                                          const std::vector<Voice>& voices, Level level) {
    std::vector<float> buf;
    uint32_t seed = static_cast<uint32_t>(number) * 7919u + 17u;
    for (const Voice& v : voices) synth::Render(buf, v, seed++);
    buf.resize(buf.size() + synth::Samples(0.005), 0.f);  // a few ms of silence after the last tail
    return engine::AudioClip::FromSamples(std::to_string(number) + "_" + purpose,
                                          synth::Master(buf, level.peak, level.rms));
}

// The same voice at several pitches, `step` seconds apart.
std::vector<Voice> Arpeggio(Voice voice, std::initializer_list<double> freqs, double step) {
    std::vector<Voice> out;
    double t = voice.start;
    for (double f : freqs) {
        voice.start = t;
        voice.f0 = f;
        out.push_back(voice);
        t += step;
    }
    return out;
}

std::vector<Voice> Join(std::vector<Voice> a, const std::vector<Voice>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A bell or chime: a sine with a decaying inharmonic modulator.
Voice Bell(double start, double freq, double length, float gain, double ratio = 3.5, float index = 2.2f) {
    return {.wave = W::Sine,
            .start = start,
            .length = length,
            .f0 = freq,
            .attack = 0.002,
            .decay = length * 0.35,
            .release = length * 0.3,
            .gain = gain,
            .fmRatio = ratio,
            .fmIndex = index,
            .fmDecay = length * 0.25};
}

// The low thump under every explosion: a sine that drops in pitch, a little saturated.
Voice Thump(double start, double from, double to, double length, float gain) {
    return {.wave = W::Sine,
            .start = start,
            .length = length,
            .f0 = from,
            .f1 = to,
            .glide = length * 0.4,
            .attack = 0.001,
            .decay = length * 0.35,
            .release = length * 0.3,
            .gain = gain,
            .drive = 0.8f};
}

// Filtered noise whose cutoff falls: the body of a blast or a whoosh.
Voice Blast(double start, double length, double cutoffFrom, double cutoffTo, float gain, double decay) {
    return {.wave = W::Noise,
            .start = start,
            .length = length,
            .f0 = 44100,
            .attack = 0.002,
            .decay = decay,
            .release = length * 0.4,
            .gain = gain,
            .filter = F::LowPass,
            .cutoff0 = cutoffFrom,
            .cutoff1 = cutoffTo,
            .resonance = 0.1f,
            .drive = 0.6f};
}

// ---------------------------------------------------------------- effects

void AddEffects(std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    auto put = [&bank](int n, const char* purpose, Level level, const std::vector<Voice>& voices) {
        bank[n] = Effect(n, purpose, voices, level);
    };

    // clang-format off

    // Boss warning (each flash) and an upgrade out of reach: a two-tone siren.
    put(2, "warning", kAlarmLevel, {
        {.wave = W::Square, .length = 0.16, .f0 = 660, .attack = 0.005, .decay = 0.3, .sustain = 0.8f,
         .release = 0.03, .gain = 0.5f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2200},
        {.wave = W::Square, .start = 0.16, .length = 0.2, .f0 = 494, .attack = 0.005, .decay = 0.3, .sustain = 0.8f,
         .release = 0.06, .gain = 0.5f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2000},
        {.wave = W::Sine, .length = 0.36, .f0 = 247, .attack = 0.005, .decay = 0.3, .sustain = 0.6f,
         .release = 0.06, .gain = 0.35f},
    });
    // Gun type 1 (machine gun), the speed attack, closing the info pop-up: a short punchy crack.
    put(3, "blaster_shot", kShotLevel, {
        {.wave = W::Noise, .length = 0.07, .f0 = 44100, .attack = 0.001, .decay = 0.018, .gain = 0.9f,
         .filter = F::BandPass, .cutoff0 = 2600, .cutoff1 = 900, .resonance = 0.3f},
        Thump(0, 220, 70, 0.1, 0.7f),
        {.wave = W::Square, .length = 0.03, .f0 = 1300, .f1 = 500, .attack = 0.001, .decay = 0.008, .gain = 0.25f,
         .filter = F::LowPass, .cutoff0 = 5000},
    });
    // Gun type 2 (plasma): a wobbling zap that sinks through a resonant filter.
    put(4, "plasma_shot", kShotLevel, {
        {.wave = W::Saw, .length = 0.24, .f0 = 760, .f1 = 180, .attack = 0.002, .decay = 0.1, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::LowPass, .cutoff0 = 5000, .cutoff1 = 600, .resonance = 0.7f,
         .vibratoHz = 28, .vibratoDepth = 0.07f},
        {.wave = W::Sine, .length = 0.18, .f0 = 320, .f1 = 110, .attack = 0.002, .decay = 0.08, .gain = 0.5f},
    });
    // Bomber spell launch: a rising whoosh and a hollow thunk as the bombs leave.
    put(5, "bomber_launch", kShotLevel, {
        {.wave = W::Noise, .length = 0.5, .f0 = 44100, .attack = 0.12, .decay = 0.25, .sustain = 0.4f,
         .release = 0.2, .gain = 0.7f, .filter = F::BandPass, .cutoff0 = 400, .cutoff1 = 3000, .resonance = 0.5f},
        Thump(0, 180, 90, 0.18, 0.7f),
        {.wave = W::Sine, .start = 0.05, .length = 0.4, .f0 = 300, .f1 = 700, .attack = 0.05, .decay = 0.3,
         .release = 0.1, .gain = 0.2f},
    });
    // Gun type 3 (laser) and enemy 16's attack: the bright falling "pew".
    put(6, "laser_shot", kShotLevel, {
        {.wave = W::Square, .length = 0.16, .f0 = 2200, .f1 = 380, .glide = 0.12, .attack = 0.001, .decay = 0.07,
         .release = 0.03, .gain = 0.45f, .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 7000, .cutoff1 = 2000},
        {.wave = W::Sine, .length = 0.14, .f0 = 1800, .f1 = 300, .glide = 0.1, .attack = 0.001, .decay = 0.06,
         .gain = 0.45f, .fmRatio = 2, .fmIndex = 1.5f, .fmDecay = 0.04},
    });
    // Two craft items merged, a random item made: a bright chime climbing a major chord.
    put(7, "craft_merge", kJingleLevel, Join(
        Arpeggio(Bell(0, 0, 0.45, 0.5f, 2.0, 1.2f), {1046.5, 1318.5, 1568.0, 2093.0}, 0.06),
        {{.wave = W::Triangle, .length = 0.5, .f0 = 523.25, .attack = 0.005, .decay = 0.25, .release = 0.15,
          .gain = 0.3f}}));
    // An item picked up: a soft rising pop.
    put(8, "craft_pick_up", kPickupLevel, {
        {.wave = W::Sine, .length = 0.09, .f0 = 480, .f1 = 900, .glide = 0.05, .attack = 0.003, .decay = 0.04,
         .release = 0.02, .gain = 0.7f},
        {.wave = W::Triangle, .length = 0.05, .f0 = 1400, .attack = 0.003, .decay = 0.02, .gain = 0.15f},
    });
    // An item put down: a soft wooden tock.
    put(9, "craft_put_down", kPickupLevel, {
        {.wave = W::Sine, .length = 0.1, .f0 = 420, .f1 = 240, .glide = 0.04, .attack = 0.002, .decay = 0.035,
         .release = 0.02, .gain = 0.7f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.25f,
         .filter = F::BandPass, .cutoff0 = 1800, .resonance = 0.4f},
    });
    // Rockets (gun type 4, bosses 1 and 4): ignition, then a roaring trail that falls away.
    put(11, "rocket_launch", kShotLevel, {
        Blast(0, 0.7, 6000, 500, 0.8f, 0.3),
        {.wave = W::Saw, .length = 0.6, .f0 = 110, .f1 = 60, .attack = 0.01, .decay = 0.3, .sustain = 0.2f,
         .release = 0.2, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 900, .drive = 0.5f},
        Thump(0, 160, 60, 0.15, 0.6f),
    });
    // Buttons of the map and the dialogs: a soft, short tap.
    put(12, "click", kUiLevel, {
        {.wave = W::Sine, .length = 0.045, .f0 = 1250, .f1 = 900, .glide = 0.03, .attack = 0.002, .decay = 0.012,
         .release = 0.01, .gain = 0.8f},
        {.wave = W::Noise, .length = 0.012, .f0 = 44100, .attack = 0.001, .decay = 0.003, .gain = 0.15f,
         .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.3f},
    });
    // End of a burst: the breech racks back and forth.
    put(13, "burst_end", kImpactLevel, {
        {.wave = W::Noise, .length = 0.035, .f0 = 44100, .attack = 0.001, .decay = 0.008, .gain = 0.7f,
         .filter = F::BandPass, .cutoff0 = 3200, .resonance = 0.6f},
        Bell(0, 1900, 0.08, 0.3f, 1.41, 2.5f),
        {.wave = W::Noise, .start = 0.09, .length = 0.035, .f0 = 44100, .attack = 0.001, .decay = 0.008,
         .gain = 0.8f, .filter = F::BandPass, .cutoff0 = 2400, .resonance = 0.6f},
        Bell(0.09, 1500, 0.1, 0.3f, 1.41, 2.5f),
    });
    // The mega bomb: the heaviest blast of the game, with a long rumble.
    put(14, "mega_bomb", kBoomLevel, {
        Thump(0, 120, 28, 1.6, 1.f),
        Blast(0, 1.8, 5000, 180, 0.9f, 0.5),
        {.wave = W::Noise, .start = 0.05, .length = 1.4, .f0 = 900, .attack = 0.05, .decay = 0.6, .release = 0.5,
         .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 600, .drive = 1.f},
        {.wave = W::Noise, .length = 0.6, .f0 = 44100, .attack = 0.001, .decay = 0.12, .gain = 0.3f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });
    // The gun's bomb and the plasma spike landing: a solid boom.
    put(15, "explosion", kBoomLevel, {
        Thump(0, 140, 36, 0.8, 1.f),
        Blast(0, 0.9, 4500, 300, 0.8f, 0.22),
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.001, .decay = 0.06, .gain = 0.25f,
         .filter = F::HighPass, .cutoff0 = 2500},
    });
    // An enemy destroyed: a metal crunch over a short boom.
    put(17, "enemy_destroyed", kBoomLevel, {
        Thump(0, 170, 45, 0.45, 0.8f),
        Blast(0, 0.5, 7000, 600, 0.7f, 0.12),
        Bell(0, 420, 0.35, 0.35f, 2.76, 4.f),
        Bell(0.03, 610, 0.25, 0.25f, 3.17, 3.f),
    });
    // Boss explosions and an enemy rocket shot down: a double blast with debris.
    put(18, "boss_explosion", kBoomLevel, {
        Thump(0, 110, 30, 1.2, 1.f),
        Blast(0, 1.3, 4000, 200, 0.9f, 0.4),
        Thump(0.22, 90, 30, 0.9, 0.7f),
        Blast(0.22, 0.9, 2500, 200, 0.6f, 0.3),
        Bell(0.05, 330, 0.5, 0.25f, 2.76, 4.f),
    });
    // The punch: a heavy body blow.
    put(19, "punch", kImpactLevel, {
        Thump(0, 170, 55, 0.16, 1.f),
        {.wave = W::Noise, .length = 0.06, .f0 = 44100, .attack = 0.001, .decay = 0.015, .gain = 0.6f,
         .filter = F::LowPass, .cutoff0 = 2500},
    });
    // The bite: two crunching chomps and the click of teeth.
    put(22, "bite", kImpactLevel, {
        {.wave = W::Noise, .length = 0.06, .f0 = 44100, .attack = 0.001, .decay = 0.02, .gain = 0.7f,
         .filter = F::BandPass, .cutoff0 = 1400, .resonance = 0.4f},
        Thump(0.02, 200, 80, 0.1, 0.6f),
        {.wave = W::Noise, .start = 0.08, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025,
         .gain = 0.8f, .filter = F::BandPass, .cutoff0 = 1100, .resonance = 0.4f},
        Bell(0.08, 2600, 0.05, 0.2f, 1.5, 1.f),
    });
    // An upgrade bought: a bright rising fanfare.
    {
        std::vector<Voice> notes = Arpeggio(
            {.wave = W::Square, .length = 0.14, .decay = 0.1, .sustain = 0.3f, .release = 0.04, .gain = 0.32f,
             .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 3500},
            {784.0, 1046.5, 1318.5, 1568.0}, 0.08);
        notes.back().length = 0.5;
        notes.back().release = 0.3;
        notes.back().vibratoHz = 6;
        notes.back().vibratoDepth = 0.008f;
        for (const Voice& v : Arpeggio(Bell(0.24, 0, 0.5, 0.25f, 2.0, 1.f), {3136.0, 2637.0}, 0.07)) notes.push_back(v);
        put(24, "upgrade_bought", kJingleLevel, notes);
    }
    // Battle, craft and box buttons: a rounder, lower tap than the map's click.
    put(25, "click2", kUiLevel, {
        {.wave = W::Triangle, .length = 0.05, .f0 = 760, .f1 = 620, .glide = 0.03, .attack = 0.003, .decay = 0.015,
         .release = 0.012, .gain = 0.8f},
        {.wave = W::Sine, .length = 0.03, .f0 = 1520, .attack = 0.002, .decay = 0.008, .gain = 0.2f},
    });
    // A box opens: the lid creaks up with a swell.
    put(26, "box_open", kJingleLevel, {
        {.wave = W::Saw, .length = 0.35, .f0 = 160, .f1 = 420, .attack = 0.02, .decay = 0.2, .sustain = 0.4f,
         .release = 0.08, .gain = 0.45f, .filter = F::LowPass, .cutoff0 = 600, .cutoff1 = 3000, .resonance = 0.5f},
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.08, .decay = 0.15, .sustain = 0.2f,
         .release = 0.08, .gain = 0.3f, .filter = F::BandPass, .cutoff0 = 800, .cutoff1 = 4000, .resonance = 0.3f},
        Thump(0.3, 200, 90, 0.12, 0.4f),
    });
    // An item of the box is shown: a shimmer of high bells.
    put(27, "item_shown", kJingleLevel, Join(
        Arpeggio(Bell(0, 0, 0.5, 0.4f, 2.0, 1.5f), {1568.0, 2093.0, 2637.0, 3136.0}, 0.05),
        {Bell(0.2, 784, 0.7, 0.3f, 1.0, 0.8f)}));
    // The harpoon at the end of its throw: the line zips out and the head clanks.
    put(28, "harpoon", kShotLevel, {
        {.wave = W::Noise, .length = 0.22, .f0 = 44100, .attack = 0.02, .decay = 0.1, .sustain = 0.1f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 600, .cutoff1 = 5000, .resonance = 0.6f},
        Bell(0.12, 1200, 0.35, 0.45f, 2.41, 3.f),
        Thump(0.12, 240, 120, 0.08, 0.4f),
    });
    // The electro field's tick: a crackling buzz.
    put(30, "electro_hit", kSustainLevel, {
        {.wave = W::Square, .length = 0.35, .f0 = 95, .attack = 0.003, .decay = 0.2, .sustain = 0.4f,
         .release = 0.08, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 3000, .resonance = 0.4f,
         .vibratoHz = 47, .vibratoDepth = 0.35f},
        {.wave = W::Noise, .length = 0.3, .f0 = 9000, .attack = 0.002, .decay = 0.12, .sustain = 0.2f,
         .release = 0.08, .gain = 0.35f, .filter = F::HighPass, .cutoff0 = 2500, .tremoloHz = 31,
         .tremoloDepth = 0.8f},
        {.wave = W::Saw, .length = 0.1, .f0 = 1800, .f1 = 600, .attack = 0.001, .decay = 0.04, .gain = 0.2f},
    });
    // The drone's shot: a small, high pip.
    put(31, "drone_shot", kShotLevel, {
        {.wave = W::Square, .length = 0.07, .f0 = 1900, .f1 = 1100, .attack = 0.001, .decay = 0.03, .gain = 0.5f,
         .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Noise, .length = 0.015, .f0 = 44100, .attack = 0.001, .decay = 0.004, .gain = 0.2f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });
    // Boss 2's shot: a deep cannon cough.
    put(32, "boss2_shot", kShotLevel, {
        {.wave = W::Saw, .length = 0.22, .f0 = 380, .f1 = 110, .attack = 0.001, .decay = 0.08, .sustain = 0.1f,
         .gain = 0.5f, .filter = F::LowPass, .cutoff0 = 2500, .cutoff1 = 400, .resonance = 0.3f},
        Thump(0, 150, 50, 0.2, 0.7f),
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025, .gain = 0.35f,
         .filter = F::LowPass, .cutoff0 = 3000},
    });
    // The drone deployed: a servo whirs up, then two beeps.
    put(33, "drone_deployed", kJingleLevel, {
        {.wave = W::Saw, .length = 0.3, .f0 = 200, .f1 = 700, .attack = 0.02, .decay = 0.2, .sustain = 0.6f,
         .release = 0.05, .gain = 0.35f, .filter = F::LowPass, .cutoff0 = 800, .cutoff1 = 3000,
         .vibratoHz = 18, .vibratoDepth = 0.04f},
        {.wave = W::Sine, .start = 0.3, .length = 0.06, .f0 = 1760, .attack = 0.002, .decay = 0.03, .gain = 0.35f},
        {.wave = W::Sine, .start = 0.38, .length = 0.09, .f0 = 2350, .attack = 0.002, .decay = 0.04, .gain = 0.35f},
    });
    // Hits on enemies: three metallic impacts, so a hail of them does not drone.
    put(34, "hit_1", kImpactLevel, {
        {.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.012, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 3000, .resonance = 0.4f},
        Bell(0, 880, 0.12, 0.4f, 2.76, 3.f),
    });
    put(35, "hit_2", kImpactLevel, {
        {.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.014, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 2200, .resonance = 0.4f},
        Bell(0, 700, 0.14, 0.4f, 3.17, 3.f),
        Thump(0, 180, 90, 0.06, 0.3f),
    });
    put(36, "hit_3", kImpactLevel, {
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 4200, .resonance = 0.4f},
        Bell(0, 1120, 0.1, 0.35f, 2.41, 2.5f),
    });
    // The flame: a roar that flutters.
    put(37, "fire", kSustainLevel, {
        {.wave = W::Noise, .length = 1.0, .f0 = 44100, .attack = 0.1, .decay = 0.4, .sustain = 0.55f, .release = 0.3,
         .gain = 0.9f, .filter = F::LowPass, .cutoff0 = 900, .cutoff1 = 1800, .resonance = 0.2f,
         .tremoloHz = 11, .tremoloDepth = 0.35f},
        {.wave = W::Noise, .length = 0.9, .f0 = 3000, .attack = 0.05, .decay = 0.3, .sustain = 0.2f, .release = 0.2,
         .gain = 0.3f, .filter = F::HighPass, .cutoff0 = 2000},
        {.wave = W::Saw, .length = 0.9, .f0 = 70, .f1 = 55, .attack = 0.1, .decay = 0.3, .sustain = 0.6f,
         .release = 0.25, .gain = 0.3f, .filter = F::LowPass, .cutoff0 = 250},
    });
    // A plasma spike: charging up, then the zap as it dives.
    put(40, "plasma_spike", kShotLevel, {
        {.wave = W::Sine, .length = 0.45, .f0 = 220, .f1 = 1400, .attack = 0.01, .decay = 0.3, .sustain = 0.5f,
         .release = 0.1, .gain = 0.45f, .vibratoHz = 25, .vibratoDepth = 0.04f},
        {.wave = W::Saw, .length = 0.45, .f0 = 110, .f1 = 700, .attack = 0.01, .decay = 0.3, .sustain = 0.5f,
         .release = 0.1, .gain = 0.3f, .filter = F::LowPass, .cutoff0 = 500, .cutoff1 = 5000, .resonance = 0.6f},
        {.wave = W::Noise, .start = 0.38, .length = 0.1, .f0 = 44100, .attack = 0.001, .decay = 0.04, .gain = 0.35f,
         .filter = F::HighPass, .cutoff0 = 2000},
    });
    // Boss 4's gun: a heavy cannon with a ringing barrel.
    put(43, "boss4_shot", kShotLevel, {
        Thump(0, 130, 40, 0.3, 1.f),
        Blast(0, 0.3, 5000, 700, 0.6f, 0.06),
        Bell(0, 260, 0.3, 0.2f, 1.41, 3.f),
    });
    // The laser beam from the sky: a long, swelling hum with a high whine.
    put(44, "laser_beam", kSustainLevel, {
        {.wave = W::Saw, .length = 1.6, .f0 = 110, .attack = 0.15, .decay = 0.4, .sustain = 0.75f, .release = 0.4,
         .gain = 0.45f, .filter = F::LowPass, .cutoff0 = 700, .cutoff1 = 1600, .resonance = 0.5f,
         .vibratoHz = 6, .vibratoDepth = 0.01f, .unison = 3, .detune = 12},
        {.wave = W::Sine, .length = 1.6, .f0 = 880, .attack = 0.2, .decay = 0.4, .sustain = 0.6f, .release = 0.4,
         .gain = 0.2f, .vibratoHz = 9, .vibratoDepth = 0.02f},
        {.wave = W::Noise, .length = 1.6, .f0 = 44100, .attack = 0.1, .decay = 0.4, .sustain = 0.8f, .release = 0.4,
         .gain = 0.1f, .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.3f, .tremoloHz = 20,
         .tremoloDepth = 0.5f},
    });
    // Boss 3's leg: a ground-shaking stomp.
    put(46, "boss3_leg_attack", kBoomLevel, {
        Thump(0, 90, 30, 0.45, 1.f),
        Blast(0, 0.3, 1800, 200, 0.6f, 0.08),
        Bell(0, 180, 0.3, 0.2f, 1.41, 2.f),
    });
    // Boss 3's hand: a swipe that ends in a clang.
    put(47, "boss3_hand_attack", kImpactLevel, {
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.08, .decay = 0.15, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 500, .cutoff1 = 3500, .resonance = 0.5f},
        Bell(0.18, 520, 0.35, 0.45f, 2.76, 3.5f),
        Thump(0.18, 180, 70, 0.12, 0.5f),
    });
    // The unlock key stopped in the zone: a pleasant rising chime.
    put(48, "key_in_zone", kJingleLevel, {
        Bell(0, 880, 0.3, 0.5f, 2.0, 1.2f),
        Bell(0.09, 1318.5, 0.5, 0.55f, 2.0, 1.2f),
        {.wave = W::Triangle, .start = 0.09, .length = 0.4, .f0 = 659.25, .attack = 0.005, .decay = 0.2,
         .release = 0.1, .gain = 0.2f},
    });
    // The key stopped outside: a soft falling "bonk", disappointed but not harsh.
    put(49, "key_out_of_zone", kAlarmLevel, {
        {.wave = W::Square, .length = 0.14, .f0 = 330, .attack = 0.004, .decay = 0.1, .sustain = 0.5f,
         .release = 0.03, .gain = 0.45f, .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 1400},
        {.wave = W::Square, .start = 0.14, .length = 0.26, .f0 = 233, .f1 = 220, .attack = 0.004, .decay = 0.15,
         .sustain = 0.4f, .release = 0.08, .gain = 0.45f, .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 1100},
    });

    // An item thrown in the bin: a short whoosh down into a dull thud.
    put(10, "craft_thrown_away", kPickupLevel, {
        {.wave = W::Noise, .length = 0.22, .f0 = 44100, .attack = 0.01, .decay = 0.1, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 3000, .cutoff1 = 400, .resonance = 0.4f},
        {.wave = W::Triangle, .length = 0.2, .f0 = 420, .f1 = 140, .attack = 0.003, .decay = 0.08, .gain = 0.4f},
        Thump(0.16, 160, 80, 0.1, 0.5f),
    });

    // The enemies' own attack sounds (their templates' attack sound numbers), one per kind.
    put(50, "enemy_claw", kImpactLevel, {  // a scratching swipe
        {.wave = W::Noise, .length = 0.12, .f0 = 44100, .attack = 0.01, .decay = 0.04, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 5000, .cutoff1 = 2000, .resonance = 0.4f},
        {.wave = W::Square, .length = 0.09, .f0 = 900, .f1 = 380, .attack = 0.002, .decay = 0.04, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 3500},
    });
    put(51, "enemy_blaster", kShotLevel, {  // a buzzy bolt, lower than the dinosaur's
        {.wave = W::Square, .length = 0.14, .f0 = 820, .f1 = 240, .attack = 0.002, .decay = 0.07, .gain = 0.5f,
         .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 4000, .resonance = 0.3f},
        {.wave = W::Noise, .length = 0.05, .f0 = 30000, .attack = 0.001, .decay = 0.02, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 4800},
    });
    put(52, "enemy_ram", kImpactLevel, {  // a heavy body slam
        Thump(0, 130, 48, 0.28, 1.f),
        {.wave = W::Noise, .length = 0.12, .f0 = 6000, .attack = 0.001, .decay = 0.05, .gain = 0.5f,
         .filter = F::LowPass, .cutoff0 = 1600},
    });
    put(53, "enemy_smash", kBoomLevel, {  // a crushing two-handed smash
        Thump(0, 95, 34, 0.38, 1.f),
        {.wave = W::Square, .length = 0.2, .f0 = 160, .f1 = 60, .attack = 0.002, .decay = 0.08, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 1500},
        Blast(0, 0.22, 4000, 400, 0.5f, 0.07),
    });
    put(54, "enemy_saw", kSustainLevel, {  // a whining circular saw
        {.wave = W::Saw, .length = 0.32, .f0 = 560, .f1 = 640, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
         .release = 0.06, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 4800, .resonance = 0.3f, .vibratoHz = 38,
         .vibratoDepth = 0.06f},
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.01, .decay = 0.1, .sustain = 0.3f, .gain = 0.22f,
         .filter = F::HighPass, .cutoff0 = 4800},
    });
    put(55, "enemy_sniper", kShotLevel, {  // a thin, high shot that falls away
        {.wave = W::Sine, .length = 0.22, .f0 = 3200, .f1 = 700, .attack = 0.001, .decay = 0.1, .gain = 0.5f},
        {.wave = W::Triangle, .length = 0.18, .f0 = 1500, .f1 = 380, .attack = 0.001, .decay = 0.08, .gain = 0.35f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.3f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });
    put(56, "enemy_drill", kSustainLevel, {  // a grinding drill
        {.wave = W::Square, .length = 0.36, .f0 = 260, .f1 = 330, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
         .release = 0.06, .gain = 0.38f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2500, .resonance = 0.3f,
         .vibratoHz = 45, .vibratoDepth = 0.12f},
        {.wave = W::Noise, .length = 0.34, .f0 = 5000, .attack = 0.01, .decay = 0.15, .sustain = 0.3f, .gain = 0.28f,
         .filter = F::BandPass, .cutoff0 = 2500, .resonance = 0.3f},
    });
    put(57, "enemy_spikes", kShotLevel, {  // spikes flung out with a ping
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025, .gain = 0.5f,
         .filter = F::HighPass, .cutoff0 = 3500},
        Bell(0, 1250, 0.18, 0.4f, 2.41, 2.f),
    });
    put(58, "enemy_hammer", kImpactLevel, {  // a hammer on metal
        Bell(0, 610, 0.45, 0.55f, 1.41, 3.f),
        Bell(0, 1230, 0.2, 0.2f, 2.76, 2.f),
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .attack = 0.001, .decay = 0.012, .gain = 0.5f,
         .filter = F::BandPass, .cutoff0 = 3000, .resonance = 0.3f},
    });
    put(59, "enemy_cannon", kBoomLevel, {  // a field gun
        Blast(0, 0.45, 4000, 300, 0.9f, 0.16),
        Thump(0, 85, 38, 0.38, 0.9f),
    });
    put(60, "enemy_flame", kSustainLevel, {  // a gout of fire
        {.wave = W::Noise, .length = 0.55, .f0 = 44100, .attack = 0.06, .decay = 0.25, .sustain = 0.5f,
         .release = 0.18, .gain = 0.9f, .filter = F::LowPass, .cutoff0 = 600, .cutoff1 = 2000, .resonance = 0.2f,
         .tremoloHz = 13, .tremoloDepth = 0.3f},
        {.wave = W::Saw, .length = 0.5, .f0 = 110, .f1 = 80, .attack = 0.05, .decay = 0.2, .sustain = 0.4f,
         .release = 0.15, .gain = 0.28f, .filter = F::LowPass, .cutoff0 = 700},
    });
    put(61, "enemy_rapid_shot", kShotLevel, {  // two quick pips
        {.wave = W::Square, .length = 0.06, .f0 = 1500, .f1 = 600, .attack = 0.001, .decay = 0.025, .gain = 0.45f,
         .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Square, .start = 0.07, .length = 0.06, .f0 = 1450, .f1 = 580, .attack = 0.001, .decay = 0.025,
         .gain = 0.42f, .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Noise, .length = 0.13, .f0 = 20000, .attack = 0.001, .decay = 0.05, .gain = 0.22f,
         .filter = F::LowPass, .cutoff0 = 4800},
    });
    put(62, "enemy_pincer", kImpactLevel, {  // snip-snip
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::HighPass, .cutoff0 = 5000},
        Bell(0, 720, 0.06, 0.35f, 1.5, 1.5f),
        {.wave = W::Noise, .start = 0.09, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::HighPass, .cutoff0 = 5000},
        Bell(0.09, 640, 0.06, 0.35f, 1.5, 1.5f),
    });
    put(63, "enemy_crusher", kBoomLevel, {  // a press coming down
        Thump(0, 72, 28, 0.5, 1.f),
        {.wave = W::Noise, .length = 0.3, .f0 = 1500, .attack = 0.002, .decay = 0.12, .gain = 0.5f,
         .filter = F::LowPass, .cutoff0 = 1200},
        {.wave = W::Square, .length = 0.25, .f0 = 115, .f1 = 50, .attack = 0.002, .decay = 0.1, .gain = 0.28f,
         .filter = F::LowPass, .cutoff0 = 900},
    });

    // clang-format on

    // Numbers without a use of their own: a soft blip, a little higher for each number, so a
    // template configured with one still sounds.
    for (int n = 2; n < kSoundBankSize; ++n)
        if (!bank[n] && n != kFinaleThemeSound)  // the theme is made beside the effects
            put(n, "spare", kUiLevel,
                {{.wave = W::Sine, .length = 0.06, .f0 = 400.0 + 20.0 * n, .decay = 0.03, .gain = 0.5f}});
}

// ---------------------------------------------------------------- music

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

// ---------------------------------------------------------------- the finale

constexpr float kFinaleThemePeak = 0.55f;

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
    bank[kEggCrackSound] = Effect(kEggCrackSound, "egg_crack", {
        {.wave = W::Noise, .length = 0.09, .f0 = 44100, .attack = 0.001, .decay = 0.02, .gain = 0.8f,
         .filter = F::HighPass, .cutoff0 = 3000},
        {.wave = W::Noise, .start = 0.03, .length = 0.06, .f0 = 9000, .attack = 0.001, .decay = 0.015, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.4f},
        Bell(0.01, 2600, 0.12, 0.25f, 1.41, 1.5f),
        {.wave = W::Triangle, .length = 0.08, .f0 = 240, .f1 = 120, .attack = 0.001, .decay = 0.03, .gain = 0.35f},
    }, kImpactLevel);
    // The shell bursts (a soft pop), light pours out (a rising shimmer) and the baby chirps twice.
    bank[kEggHatchSound] = Effect(kEggHatchSound, "egg_hatch", Join(Join(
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
    bank[kFinaleFanfareSound] = Effect(kFinaleFanfareSound, "finale_fanfare", fanfare, kJingleLevel);
}

// The three tracks take most of the time; they are made beside the effects where threads exist (a
// web build without them makes one after the other).
std::vector<std::shared_ptr<engine::AudioClip>> Synthesize() {
    std::vector<std::shared_ptr<engine::AudioClip>> bank(kSoundBankSize);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bank[0] = BattleMusic();
    bank[1] = MapMusic();
    bank[kFinaleThemeSound] = FinaleTheme();
    AddFinaleSounds(bank);
    AddEffects(bank);
#else
    auto battle = std::async(std::launch::async, BattleMusic);
    auto map = std::async(std::launch::async, MapMusic);
    auto finale = std::async(std::launch::async, FinaleTheme);
    AddFinaleSounds(bank);
    AddEffects(bank);
    bank[0] = battle.get();
    bank[1] = map.get();
    bank[kFinaleThemeSound] = finale.get();
#endif
    return bank;
}

struct BankState {
    std::mutex mutex;
    std::string cacheDir;
    bool samplesWanted = true;
    std::vector<std::shared_ptr<engine::AudioClip>> bank;    // with samples
    std::vector<std::shared_ptr<engine::AudioClip>> shapes;  // without, for a build that plays none
};

// The clips' shapes of a full bank (its samples then go with it).
std::vector<std::shared_ptr<engine::AudioClip>> ShapesOf(
    const std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    std::vector<std::shared_ptr<engine::AudioClip>> shapes;
    shapes.reserve(bank.size());
    for (const auto& clip : bank)
        shapes.push_back(engine::AudioClip::Silent(clip->name(), clip->sampleFrames(), clip->channels(),
                                                   clip->frequency()));
    return shapes;
}

BankState& State() {
    static BankState state;
    return state;
}

}  // namespace

void SetSoundCacheDir(const std::string& dir) {
    BankState& s = State();
    std::lock_guard lock(s.mutex);
    s.cacheDir = dir;
}

std::vector<std::shared_ptr<engine::AudioClip>> SynthesizeSoundBank() {
    return Synthesize();
}

void SetSoundSamplesWanted(bool wanted) {
    BankState& s = State();
    std::lock_guard lock(s.mutex);
    s.samplesWanted = wanted;
}

std::vector<std::shared_ptr<engine::AudioClip>> BuildSoundBank() {
    BankState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.bank.empty()) return s.bank;
    if (!s.samplesWanted) {
        if (s.shapes.empty() && !s.cacheDir.empty())
            s.shapes = LoadSoundCache(s.cacheDir, kSoundBankSize, false);
        if (s.shapes.empty()) {  // synthesized once (and kept for the next start), then dropped
            auto bank = Synthesize();
            if (!s.cacheDir.empty()) SaveSoundCache(s.cacheDir, bank);
            s.shapes = ShapesOf(bank);
        }
        return s.shapes;
    }
    if (!s.cacheDir.empty()) s.bank = LoadSoundCache(s.cacheDir, kSoundBankSize);
    if (s.bank.empty()) {
        s.bank = Synthesize();
        if (!s.cacheDir.empty()) SaveSoundCache(s.cacheDir, s.bank);
    }
    return s.bank;
}

}  // namespace content
