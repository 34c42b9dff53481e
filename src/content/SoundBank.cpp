#include "content/SoundBank.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace content {

namespace {

constexpr int kRate = engine::AudioClip::kDefaultRate;  // samples per second
constexpr float kEffectLevel = 0.8f;                    // peak of an effect after limiting, full scale = 1
constexpr float kEffectMaxRms = 0.3f;                   // sustained buzzes would sound far louder than shots
constexpr float kBattleMusicLevel = 0.75f;
constexpr float kMapMusicLevel = 0.5f;  // the pad holds its level, so a lower peak sounds as loud
constexpr float kLimiterKnee = 0.6f;    // the soft limiter leaves everything below this untouched
constexpr float kLimiterDrive = 1.2f;   // the loudest peak is pushed this far into the limiter

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One oscillator voice with its envelope. Times in seconds, frequencies in Hz. The pitch glides
// exponentially from f0 to f1 over the whole length; for Noise the frequency is how often a new
// random value is drawn (44100 = white noise, lower = grittier, pitched noise).
struct Layer {
    Wave wave = Wave::Sine;
    double start = 0;
    double length = 0.1;      // including the release
    double f0 = 440, f1 = 0;  // f1 = 0: no glide
    double attack = 0.003;
    double decay = 0.1;     // time constant of the fall from 1 to the sustain level
    float sustain = 0;      // 0..1
    double release = 0.02;  // linear fade at the end
    float gain = 1;
    float duty = 0.5f;                // Square: part of the cycle that is high
    float cutoff0 = 1, cutoff1 = -1;  // one-pole low-pass coefficient 0..1 (1 = open), swept; -1 = no sweep
    bool highpass = false;            // keep what the low-pass removes instead
    double vibratoHz = 0;
    float vibratoDepth = 0;  // relative frequency swing (0.05 = +-5 %)
};

// A small fixed-seed generator: the same noise on every run and every platform.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    uint32_t s_;
};

// Sine by table with linear interpolation: std::sin per sample would eat most of the time budget.
class SineTable {
public:
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            table_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    float operator()(double phase) const {  // phase 0..1
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float frac = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Envelope of a layer at sample i: linear attack, exponential fall to the sustain level, linear
// release over the last samples.
struct Envelope {
    size_t n, attackN, releaseN, releaseAt;
    float sustain;
    double decaySamples;  // time constant, samples
    float At(size_t i) const {
        float v;
        if (i < attackN) {
            v = static_cast<float>(i) / static_cast<float>(attackN);
        } else {
            v = decaySamples > 0
                    ? sustain + (1 - sustain) * static_cast<float>(std::exp(
                                                    -static_cast<double>(i - attackN) / decaySamples))
                    : sustain;
        }
        if (i >= n) return 0;
        if (i > releaseAt) v *= static_cast<float>(n - i) / static_cast<float>(releaseN);
        return v;
    }
};

constexpr size_t kControlBlock = 32;  // samples between updates of envelope, pitch and filter (0.7 ms)

// One waveform at phase 0..1; Noise holds the value drawn at the last wrap of the phase.
template <Wave kWave>
float Wave1(double phase, float duty, float held, const SineTable& sine) {
    if constexpr (kWave == Wave::Sine) return sine(phase);
    if constexpr (kWave == Wave::Square) return phase < duty ? 1.f : -1.f;
    if constexpr (kWave == Wave::Triangle) return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    if constexpr (kWave == Wave::Saw) return static_cast<float>(2 * phase - 1);
    if constexpr (kWave == Wave::Noise) return held;
}

// Adds one layer to `buf`. With `wrap` the layer continues at the start of the buffer past its end,
// so a note's tail at the end of a loop rings on into its beginning. Envelope, pitch, vibrato and
// filter move at control rate (every kControlBlock samples, the envelope interpolated in between):
// the whole bank must build in a few tens of milliseconds.
template <Wave kWave>
void RenderWave(std::vector<float>& buf, const Layer& l, uint32_t seed, bool wrap) {
    const size_t n = std::max<size_t>(1, Samples(l.length));
    const size_t start = Samples(l.start);
    if (!wrap && buf.size() < start + n) buf.resize(start + n, 0.f);

    Envelope env{n, std::max<size_t>(1, Samples(l.attack)), 0, 0, l.sustain, l.decay * kRate};
    env.releaseN = std::clamp<size_t>(Samples(l.release), 1, n);
    env.releaseAt = n - env.releaseN;
    const double f1 = l.f1 > 0 ? l.f1 : l.f0;
    const double glideBlock =
        std::pow(f1 / l.f0, static_cast<double>(kControlBlock) / static_cast<double>(n));
    const float cutoffEnd = l.cutoff1 >= 0 ? l.cutoff1 : l.cutoff0;
    const bool filtered = l.cutoff0 < 1 || cutoffEnd < 1 || l.highpass;
    const double vibBlock = l.vibratoHz * kControlBlock / kRate;
    const SineTable& sine = Sine();
    const size_t size = buf.size();
    size_t at = wrap ? start % size : start;

    Noise rng(seed);
    double freq = l.f0, phase = 0, vibPhase = 0;
    float held = rng.Next(), lp = 0;
    for (size_t i0 = 0; i0 < n; i0 += kControlBlock) {
        const size_t len = std::min(kControlBlock, n - i0);
        const float e0 = env.At(i0) * l.gain;
        const float eStep = (env.At(i0 + len) * l.gain - e0) / static_cast<float>(len);
        double f = freq;
        if (l.vibratoDepth > 0) {
            f *= 1 + l.vibratoDepth * sine(vibPhase);
            vibPhase += vibBlock;
            vibPhase -= std::floor(vibPhase);
        }
        const double inc = std::min(f / kRate, 0.999);
        const float cutoff =
            std::clamp(l.cutoff0 + (cutoffEnd - l.cutoff0) * static_cast<float>(i0) / static_cast<float>(n),
                       0.001f, 1.f);
        float e = e0;
        for (size_t k = 0; k < len; ++k) {
            float x = Wave1<kWave>(phase, l.duty, held, sine);
            if (filtered) {
                lp += cutoff * (x - lp);
                x = l.highpass ? x - lp : lp;
            }
            buf[at] += x * e;
            e += eStep;
            if (++at == size && wrap) at = 0;
            phase += inc;
            if (phase >= 1) {
                phase -= 1;
                if constexpr (kWave == Wave::Noise) held = rng.Next();
            }
        }
        freq *= glideBlock;
    }
}

void Render(std::vector<float>& buf, const Layer& l, uint32_t seed, bool wrap) {
    switch (l.wave) {
        case Wave::Sine:
            RenderWave<Wave::Sine>(buf, l, seed, wrap);
            break;
        case Wave::Square:
            RenderWave<Wave::Square>(buf, l, seed, wrap);
            break;
        case Wave::Triangle:
            RenderWave<Wave::Triangle>(buf, l, seed, wrap);
            break;
        case Wave::Saw:
            RenderWave<Wave::Saw>(buf, l, seed, wrap);
            break;
        case Wave::Noise:
            RenderWave<Wave::Noise>(buf, l, seed, wrap);
            break;
    }
}

// Soft limiter, then scaled so the loudest sample sits at `level` (or lower, so the RMS stays within
// `maxRms`): never clips, and clips of a kind come out about equally loud.
std::vector<int16_t> Master(std::vector<float>& buf, float level, float maxRms = 1) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::abs(s));
    std::vector<int16_t> out(buf.size(), 0);
    if (peak <= 0) return out;
    const float drive = kLimiterDrive / peak;
    float limitedPeak = 0;
    double power = 0;
    for (float& s : buf) {
        const float a = std::abs(s * drive);
        float y = a;
        if (a > kLimiterKnee)
            y = kLimiterKnee + (1 - kLimiterKnee) * std::tanh((a - kLimiterKnee) / (1 - kLimiterKnee));
        s = std::copysign(y, s);
        limitedPeak = std::max(limitedPeak, y);
        power += static_cast<double>(y) * y;
    }
    float gain = level / limitedPeak;
    const float rms = static_cast<float>(std::sqrt(power / static_cast<double>(buf.size())));
    if (rms * gain > maxRms) gain = maxRms / rms;
    const float scale = gain * 32767.f;
    for (size_t i = 0; i < buf.size(); ++i) {
        const float v = std::clamp(buf[i] * scale, -32767.f, 32767.f);
        out[i] = static_cast<int16_t>(v + (v < 0 ? -0.5f : 0.5f));  // rounded half away from zero
    }
    return out;
}

std::shared_ptr<engine::AudioClip> Effect(int number, const std::string& purpose,
                                          const std::vector<Layer>& layers) {
    std::vector<float> buf;
    uint32_t seed = static_cast<uint32_t>(number) * 7919u + 17u;
    for (const Layer& l : layers) Render(buf, l, seed++, false);
    buf.resize(buf.size() + Samples(0.005), 0.f);  // a few ms of silence after the last tail
    return engine::AudioClip::FromSamples(std::to_string(number) + "_" + purpose,
                                          Master(buf, kEffectLevel, kEffectMaxRms));
}

// ---------------------------------------------------------------- effects

using W = Wave;

// Notes of a quick arpeggio: the same voice at rising pitches, `step` seconds apart.
std::vector<Layer> Arpeggio(Layer voice, std::initializer_list<double> freqs, double step) {
    std::vector<Layer> out;
    double t = voice.start;
    for (double f : freqs) {
        voice.start = t;
        voice.f0 = f;
        out.push_back(voice);
        t += step;
    }
    return out;
}

std::vector<Layer> Join(std::vector<Layer> a, const std::vector<Layer>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void AddEffects(std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    auto put = [&bank](int n, const char* purpose, const std::vector<Layer>& layers) {
        bank[n] = Effect(n, purpose, layers);
    };

    // clang-format off

    put(2, "warning", {
        {.wave = W::Square, .length = 0.26, .f0 = 520, .f1 = 500, .decay = 0.3, .sustain = 0.8f,
             .release = 0.05, .gain = 0.5f, .cutoff0 = 0.35f},
        {.wave = W::Square, .length = 0.26, .f0 = 260, .decay = 0.3, .sustain = 0.8f, .release = 0.05,
             .gain = 0.4f, .duty = 0.3f, .cutoff0 = 0.35f},
    });
    put(3, "blaster_shot", {
        {.wave = W::Square, .length = 0.12, .f0 = 1400, .f1 = 350, .decay = 0.06, .gain = 0.6f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .decay = 0.01, .gain = 0.3f, .cutoff0 = 0.5f},
    });
    put(4, "plasma_shot", {
        {.wave = W::Saw, .length = 0.22, .f0 = 900, .f1 = 180, .decay = 0.12, .sustain = 0.2f,
             .release = 0.05, .gain = 0.6f, .cutoff0 = 0.5f, .cutoff1 = 0.15f, .vibratoHz = 30,
             .vibratoDepth = 0.08f},
        {.wave = W::Sine, .length = 0.2, .f0 = 300, .f1 = 90, .decay = 0.1, .gain = 0.5f},
    });
    put(5, "bomber_launch", {
        {.wave = W::Noise, .length = 0.55, .f0 = 44100, .attack = 0.15, .decay = 0.3, .sustain = 0.5f,
             .release = 0.2, .gain = 0.8f, .cutoff0 = 0.05f, .cutoff1 = 0.4f},
        {.wave = W::Sine, .length = 0.5, .f0 = 180, .f1 = 520, .attack = 0.05, .decay = 0.4, .sustain = 0.4f,
             .release = 0.15, .gain = 0.3f},
    });
    put(6, "laser_shot", {
        {.wave = W::Triangle, .length = 0.16, .f0 = 2400, .f1 = 700, .decay = 0.08, .sustain = 0.1f,
             .gain = 0.6f},
        {.wave = W::Square, .length = 0.14, .f0 = 1200, .f1 = 350, .decay = 0.06, .gain = 0.25f,
             .duty = 0.125f, .cutoff0 = 0.6f},
    });
    put(7, "craft_merge", Join(
        Arpeggio({.wave = W::Sine, .length = 0.28, .decay = 0.12,
             .gain = 0.5f}, {1046.5, 1318.5, 1568.0, 2093.0}, 0.07),
        {{.wave = W::Triangle, .length = 0.4, .f0 = 523.25, .decay = 0.2, .gain = 0.3f}}));
    put(8, "craft_pick_up", {
        {.wave = W::Sine, .length = 0.07, .f0 = 620, .f1 = 940, .decay = 0.05, .sustain = 0.3f, .gain = 0.7f},
        {.wave = W::Triangle, .length = 0.05, .f0 = 1240, .f1 = 1880, .decay = 0.03, .gain = 0.2f},
    });
    put(9, "craft_put_down", {
        {.wave = W::Sine, .length = 0.09, .f0 = 520, .f1 = 300, .decay = 0.05, .gain = 0.7f},
        {.wave = W::Noise, .length = 0.04, .f0 = 6000, .decay = 0.02, .gain = 0.4f, .cutoff0 = 0.2f},
    });
    put(10, "craft_thrown_away", {
        {.wave = W::Noise, .length = 0.22, .f0 = 44100, .attack = 0.01, .decay = 0.12, .sustain = 0.2f,
             .release = 0.06, .gain = 0.6f, .cutoff0 = 0.5f, .cutoff1 = 0.05f},
        {.wave = W::Triangle, .length = 0.2, .f0 = 420, .f1 = 140, .decay = 0.1, .gain = 0.4f},
    });
    put(11, "rocket_launch", {
        {.wave = W::Noise, .length = 0.7, .f0 = 44100, .attack = 0.01, .decay = 0.35, .sustain = 0.3f,
             .release = 0.3, .gain = 0.9f, .cutoff0 = 0.35f, .cutoff1 = 0.06f},
        {.wave = W::Saw, .length = 0.6, .f0 = 160, .f1 = 70, .decay = 0.3, .sustain = 0.3f, .release = 0.2,
             .gain = 0.4f, .cutoff0 = 0.2f},
    });
    put(12, "click", {
        {.wave = W::Square, .length = 0.03, .f0 = 1000, .attack = 0.001, .decay = 0.012, .release = 0.005,
             .gain = 0.6f, .cutoff0 = 0.5f},
    });
    put(13, "burst_end", {
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .decay = 0.008, .gain = 0.6f, .cutoff0 = 0.7f,
             .highpass = true},
        {.wave = W::Triangle, .length = 0.05, .f0 = 320, .f1 = 160, .decay = 0.02, .gain = 0.5f},
        {.wave = W::Noise, .start = 0.07, .length = 0.03, .f0 = 44100, .decay = 0.008, .gain = 0.5f,
             .cutoff0 = 0.6f, .highpass = true},
        {.wave = W::Triangle, .start = 0.07, .length = 0.05, .f0 = 260, .f1 = 130, .decay = 0.02,
             .gain = 0.45f},
    });
    put(14, "mega_bomb", {
        {.wave = W::Noise, .length = 1.6, .f0 = 8000, .f1 = 400, .attack = 0.005, .decay = 0.7,
             .sustain = 0.2f, .release = 0.6, .gain = 1.f, .cutoff0 = 0.5f, .cutoff1 = 0.03f},
        {.wave = W::Sine, .length = 1.2, .f0 = 90, .f1 = 28, .decay = 0.5, .sustain = 0.2f, .release = 0.3,
             .gain = 0.9f},
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .decay = 0.03, .gain = 0.4f, .cutoff0 = 0.3f,
             .highpass = true},
    });
    put(15, "explosion", {
        {.wave = W::Noise, .length = 0.6, .f0 = 6000, .f1 = 600, .decay = 0.22, .release = 0.2, .gain = 1.f,
             .cutoff0 = 0.45f, .cutoff1 = 0.05f},
        {.wave = W::Sine, .length = 0.4, .f0 = 120, .f1 = 40, .decay = 0.18, .gain = 0.7f},
    });
    put(17, "enemy_destroyed", {
        {.wave = W::Noise, .length = 0.35, .f0 = 9000, .f1 = 1500, .decay = 0.12, .gain = 0.9f,
             .cutoff0 = 0.6f, .cutoff1 = 0.15f},
        {.wave = W::Square, .length = 0.25, .f0 = 220, .f1 = 55, .decay = 0.1, .gain = 0.4f, .cutoff0 = 0.2f},
    });
    put(18, "boss_explosion", {
        {.wave = W::Noise, .length = 1.0, .f0 = 4000, .f1 = 250, .decay = 0.45, .sustain = 0.1f,
             .release = 0.3, .gain = 1.f, .cutoff0 = 0.4f, .cutoff1 = 0.04f},
        {.wave = W::Sine, .length = 0.8, .f0 = 70, .f1 = 30, .decay = 0.35, .release = 0.2, .gain = 0.9f},
        {.wave = W::Noise, .start = 0.15, .length = 0.6, .f0 = 3000, .f1 = 300, .decay = 0.25, .release = 0.2,
             .gain = 0.6f, .cutoff0 = 0.3f, .cutoff1 = 0.05f},
    });
    put(19, "punch", {
        {.wave = W::Sine, .length = 0.14, .f0 = 190, .f1 = 60, .decay = 0.06, .gain = 0.9f},
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .decay = 0.012, .gain = 0.5f, .cutoff0 = 0.25f},
    });
    put(22, "bite", {
        {.wave = W::Noise, .length = 0.05, .f0 = 5000, .decay = 0.02, .gain = 0.7f, .cutoff0 = 0.5f},
        {.wave = W::Noise, .start = 0.07, .length = 0.06, .f0 = 3500, .decay = 0.025, .gain = 0.8f,
             .cutoff0 = 0.4f},
        {.wave = W::Square, .start = 0.06, .length = 0.08, .f0 = 300, .f1 = 120, .decay = 0.04, .gain = 0.3f,
             .duty = 0.3f, .cutoff0 = 0.3f},
    });
    {
        std::vector<Layer> notes = Arpeggio(
            {.wave = W::Square, .length = 0.14, .decay = 0.1, .sustain = 0.3f, .gain = 0.35f, .duty = 0.25f,
                 .cutoff0 = 0.4f},
            {784.0, 1046.5, 1318.5, 1568.0}, 0.08);
        notes.back().length = 0.45;
        notes.back().release = 0.25;
        put(24, "upgrade_bought", notes);
    }
    put(25, "click2", {
        {.wave = W::Triangle, .length = 0.05, .f0 = 720, .decay = 0.02, .gain = 0.7f},
        {.wave = W::Sine, .length = 0.03, .f0 = 1440, .decay = 0.01, .gain = 0.3f},
    });
    put(26, "box_open", {
        {.wave = W::Saw, .length = 0.32, .f0 = 180, .f1 = 420, .attack = 0.02, .decay = 0.2, .sustain = 0.4f,
             .release = 0.08, .gain = 0.5f, .cutoff0 = 0.15f, .cutoff1 = 0.4f},
        {.wave = W::Noise, .length = 0.25, .f0 = 44100, .attack = 0.05, .decay = 0.15, .sustain = 0.2f,
             .release = 0.08, .gain = 0.3f, .cutoff0 = 0.1f, .cutoff1 = 0.3f},
    });
    put(27, "item_shown", Join(
        Arpeggio({.wave = W::Sine, .length = 0.3, .decay = 0.12,
             .gain = 0.4f}, {1568.0, 2093.0, 2637.0, 3136.0}, 0.06),
        {{.wave = W::Triangle, .length = 0.5, .f0 = 784, .decay = 0.25, .release = 0.1, .gain = 0.2f}}));
    put(28, "harpoon", {
        {.wave = W::Noise, .length = 0.25, .f0 = 44100, .attack = 0.03, .decay = 0.12, .sustain = 0.1f,
             .release = 0.08, .gain = 0.6f, .cutoff0 = 0.08f, .cutoff1 = 0.5f},
        {.wave = W::Triangle, .start = 0.12, .length = 0.4, .f0 = 1760, .decay = 0.15, .release = 0.1,
             .gain = 0.4f},
        {.wave = W::Square, .start = 0.12, .length = 0.05, .f0 = 880, .decay = 0.02, .gain = 0.2f,
             .cutoff0 = 0.3f},
    });
    put(30, "electro_hit", {
        {.wave = W::Square, .length = 0.35, .f0 = 110, .decay = 0.2, .sustain = 0.4f, .release = 0.08,
             .gain = 0.4f, .cutoff0 = 0.6f, .vibratoHz = 45, .vibratoDepth = 0.3f},
        {.wave = W::Noise, .length = 0.3, .f0 = 12000, .decay = 0.15, .sustain = 0.3f, .release = 0.08,
             .gain = 0.3f, .cutoff0 = 0.2f, .highpass = true},
        {.wave = W::Saw, .length = 0.12, .f0 = 1800, .f1 = 600, .decay = 0.05, .gain = 0.2f},
    });
    put(31, "drone_shot", {
        {.wave = W::Square, .length = 0.07, .f0 = 1900, .f1 = 950, .decay = 0.04, .gain = 0.5f,
             .duty = 0.25f},
    });
    put(32, "boss2_shot", {
        {.wave = W::Saw, .length = 0.2, .f0 = 520, .f1 = 140, .decay = 0.1, .sustain = 0.1f, .gain = 0.6f,
             .cutoff0 = 0.4f},
        {.wave = W::Noise, .length = 0.06, .f0 = 3000, .decay = 0.02, .gain = 0.3f, .cutoff0 = 0.4f},
    });
    put(33, "drone_deployed", {
        {.wave = W::Square, .length = 0.3, .f0 = 300, .f1 = 900, .attack = 0.02, .decay = 0.2,
             .sustain = 0.6f, .release = 0.05, .gain = 0.45f, .duty = 0.25f, .cutoff0 = 0.35f,
             .vibratoHz = 18, .vibratoDepth = 0.05f},
        {.wave = W::Sine, .start = 0.26, .length = 0.1, .f0 = 1800, .decay = 0.04, .gain = 0.3f},
    });
    put(34, "hit_1", {
        {.wave = W::Noise, .length = 0.06, .f0 = 44100, .decay = 0.02, .gain = 0.7f, .cutoff0 = 0.45f},
        {.wave = W::Sine, .length = 0.07, .f0 = 420, .f1 = 200, .decay = 0.03, .gain = 0.5f},
    });
    put(35, "hit_2", {
        {.wave = W::Noise, .length = 0.07, .f0 = 20000, .decay = 0.025, .gain = 0.7f, .cutoff0 = 0.3f},
        {.wave = W::Triangle, .length = 0.08, .f0 = 340, .f1 = 150, .decay = 0.035, .gain = 0.5f},
    });
    put(36, "hit_3", {
        {.wave = W::Noise, .length = 0.05, .f0 = 44100, .decay = 0.018, .gain = 0.6f, .cutoff0 = 0.15f,
             .highpass = true},
        {.wave = W::Square, .length = 0.06, .f0 = 480, .f1 = 260, .decay = 0.025, .gain = 0.35f,
             .cutoff0 = 0.25f},
    });
    put(37, "fire", {
        {.wave = W::Noise, .length = 0.9, .f0 = 44100, .attack = 0.12, .decay = 0.4, .sustain = 0.5f,
             .release = 0.3, .gain = 1.f, .cutoff0 = 0.06f, .cutoff1 = 0.18f},
        {.wave = W::Noise, .length = 0.8, .f0 = 2500, .decay = 0.3, .sustain = 0.2f, .release = 0.2,
             .gain = 0.25f, .cutoff0 = 0.5f},
        {.wave = W::Saw, .length = 0.8, .f0 = 90, .f1 = 70, .attack = 0.1, .decay = 0.3, .sustain = 0.6f,
             .release = 0.25, .gain = 0.4f, .cutoff0 = 0.08f},
    });
    put(40, "plasma_spike", {
        {.wave = W::Sine, .length = 0.45, .f0 = 220, .f1 = 1400, .attack = 0.01, .decay = 0.3,
             .sustain = 0.5f, .release = 0.1, .gain = 0.5f, .vibratoHz = 25, .vibratoDepth = 0.04f},
        {.wave = W::Saw, .length = 0.45, .f0 = 110, .f1 = 700, .decay = 0.3, .sustain = 0.5f, .release = 0.1,
             .gain = 0.25f, .cutoff0 = 0.2f},
        {.wave = W::Noise, .start = 0.38, .length = 0.1, .f0 = 44100, .decay = 0.04, .gain = 0.3f,
             .cutoff0 = 0.2f, .highpass = true},
    });
    put(43, "boss4_shot", {
        {.wave = W::Square, .length = 0.24, .f0 = 320, .f1 = 75, .decay = 0.1, .sustain = 0.1f, .gain = 0.6f,
             .cutoff0 = 0.3f},
        {.wave = W::Noise, .length = 0.15, .f0 = 7000, .f1 = 1500, .decay = 0.05, .gain = 0.5f,
             .cutoff0 = 0.4f},
    });
    put(44, "laser_beam", {
        {.wave = W::Saw, .length = 1.5, .f0 = 220, .attack = 0.04, .decay = 0.3, .sustain = 0.7f,
             .release = 0.3, .gain = 0.4f, .cutoff0 = 0.25f, .vibratoHz = 6, .vibratoDepth = 0.01f},
        {.wave = W::Saw, .length = 1.5, .f0 = 221.5, .attack = 0.04, .decay = 0.3, .sustain = 0.7f,
             .release = 0.3, .gain = 0.4f, .cutoff0 = 0.25f},
        {.wave = W::Sine, .length = 1.5, .f0 = 880, .attack = 0.04, .decay = 0.3, .sustain = 0.6f,
             .release = 0.3, .gain = 0.25f, .vibratoHz = 9, .vibratoDepth = 0.02f},
        {.wave = W::Noise, .length = 1.5, .f0 = 44100, .attack = 0.02, .decay = 0.3, .sustain = 0.8f,
             .release = 0.3, .gain = 0.08f, .cutoff0 = 0.3f, .highpass = true},
    });
    put(46, "boss3_leg_attack", {
        {.wave = W::Sine, .length = 0.4, .f0 = 95, .f1 = 35, .decay = 0.15, .gain = 1.f},
        {.wave = W::Noise, .length = 0.25, .f0 = 2000, .decay = 0.08, .gain = 0.6f, .cutoff0 = 0.15f},
    });
    put(47, "boss3_hand_attack", {
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.06, .decay = 0.15, .sustain = 0.2f,
             .release = 0.08, .gain = 0.7f, .cutoff0 = 0.05f, .cutoff1 = 0.35f},
        {.wave = W::Square, .start = 0.14, .length = 0.15, .f0 = 260, .f1 = 140, .decay = 0.06, .gain = 0.35f,
             .cutoff0 = 0.25f},
    });
    put(48, "key_in_zone", {
        {.wave = W::Sine, .length = 0.15, .f0 = 880, .decay = 0.08, .sustain = 0.3f, .gain = 0.55f},
        {.wave = W::Sine, .start = 0.1, .length = 0.3, .f0 = 1318.5, .decay = 0.15, .release = 0.08,
             .gain = 0.55f},
        {.wave = W::Triangle, .start = 0.1, .length = 0.25, .f0 = 1760, .decay = 0.1, .gain = 0.2f},
    });
    put(49, "key_out_of_zone", {
        {.wave = W::Square, .length = 0.15, .f0 = 300, .decay = 0.1, .sustain = 0.6f, .gain = 0.45f,
             .cutoff0 = 0.25f},
        {.wave = W::Square, .start = 0.14, .length = 0.25, .f0 = 210, .decay = 0.15, .sustain = 0.5f,
             .release = 0.06, .gain = 0.45f, .cutoff0 = 0.25f},
    });

    // The enemies' own attack sounds (their templates' attack sound numbers), one per kind.
    put(50, "enemy_claw", {
        {.wave = W::Noise, .length = 0.1, .f0 = 44100, .attack = 0.005, .decay = 0.04, .gain = 0.6f,
             .cutoff0 = 0.5f, .highpass = true},
        {.wave = W::Square, .length = 0.09, .f0 = 900, .f1 = 380, .decay = 0.04, .gain = 0.35f, .cutoff0 = 0.4f},
    });
    put(51, "enemy_blaster", {
        {.wave = W::Square, .length = 0.14, .f0 = 820, .f1 = 240, .decay = 0.07, .gain = 0.55f, .duty = 0.35f},
        {.wave = W::Noise, .length = 0.05, .f0 = 30000, .decay = 0.02, .gain = 0.35f, .cutoff0 = 0.5f},
    });
    put(52, "enemy_ram", {
        {.wave = W::Sine, .length = 0.28, .f0 = 130, .f1 = 48, .decay = 0.12, .gain = 0.9f},
        {.wave = W::Noise, .length = 0.12, .f0 = 6000, .decay = 0.05, .gain = 0.5f, .cutoff0 = 0.2f},
    });
    put(53, "enemy_smash", {
        {.wave = W::Sine, .length = 0.38, .f0 = 95, .f1 = 34, .decay = 0.16, .gain = 1.f},
        {.wave = W::Square, .length = 0.2, .f0 = 160, .f1 = 60, .decay = 0.08, .gain = 0.35f, .cutoff0 = 0.2f},
        {.wave = W::Noise, .length = 0.2, .f0 = 9000, .decay = 0.07, .gain = 0.5f, .cutoff0 = 0.3f},
    });
    put(54, "enemy_saw", {
        {.wave = W::Saw, .length = 0.32, .f0 = 560, .f1 = 640, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
             .release = 0.06, .gain = 0.45f, .cutoff0 = 0.5f, .vibratoHz = 38, .vibratoDepth = 0.06f},
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .decay = 0.1, .sustain = 0.3f, .gain = 0.25f,
             .cutoff0 = 0.4f, .highpass = true},
    });
    put(55, "enemy_sniper", {
        {.wave = W::Sine, .length = 0.22, .f0 = 3200, .f1 = 700, .decay = 0.1, .gain = 0.55f},
        {.wave = W::Triangle, .length = 0.18, .f0 = 1500, .f1 = 380, .decay = 0.08, .gain = 0.4f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .decay = 0.01, .gain = 0.3f, .cutoff0 = 0.6f},
    });
    put(56, "enemy_drill", {
        {.wave = W::Square, .length = 0.36, .f0 = 260, .f1 = 330, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
             .release = 0.06, .gain = 0.4f, .duty = 0.3f, .cutoff0 = 0.3f, .vibratoHz = 45, .vibratoDepth = 0.12f},
        {.wave = W::Noise, .length = 0.34, .f0 = 5000, .decay = 0.15, .sustain = 0.3f, .gain = 0.3f,
             .cutoff0 = 0.3f},
    });
    put(57, "enemy_spikes", {
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .decay = 0.025, .gain = 0.6f, .cutoff0 = 0.4f,
             .highpass = true},
        {.wave = W::Triangle, .length = 0.16, .f0 = 1250, .f1 = 620, .decay = 0.06, .gain = 0.45f},
    });
    put(58, "enemy_hammer", {
        {.wave = W::Triangle, .length = 0.45, .f0 = 610, .decay = 0.18, .release = 0.1, .gain = 0.55f},
        {.wave = W::Square, .length = 0.2, .f0 = 1230, .decay = 0.06, .gain = 0.2f, .duty = 0.3f, .cutoff0 = 0.5f},
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .decay = 0.012, .gain = 0.5f, .cutoff0 = 0.5f},
    });
    put(59, "enemy_cannon", {
        {.wave = W::Noise, .length = 0.45, .f0 = 4000, .f1 = 400, .decay = 0.16, .release = 0.1, .gain = 0.9f,
             .cutoff0 = 0.45f, .cutoff1 = 0.06f},
        {.wave = W::Sine, .length = 0.38, .f0 = 85, .f1 = 38, .decay = 0.15, .gain = 0.9f},
    });
    put(60, "enemy_flame", {
        {.wave = W::Noise, .length = 0.55, .f0 = 44100, .attack = 0.06, .decay = 0.25, .sustain = 0.5f,
             .release = 0.18, .gain = 0.9f, .cutoff0 = 0.08f, .cutoff1 = 0.25f},
        {.wave = W::Saw, .length = 0.5, .f0 = 110, .f1 = 80, .attack = 0.05, .decay = 0.2, .sustain = 0.4f,
             .release = 0.15, .gain = 0.3f, .cutoff0 = 0.1f},
    });
    put(61, "enemy_rapid_shot", {
        {.wave = W::Square, .length = 0.06, .f0 = 1500, .f1 = 600, .decay = 0.025, .gain = 0.5f, .duty = 0.25f},
        {.wave = W::Square, .start = 0.07, .length = 0.06, .f0 = 1450, .f1 = 580, .decay = 0.025, .gain = 0.45f,
             .duty = 0.25f},
        {.wave = W::Noise, .length = 0.13, .f0 = 20000, .decay = 0.05, .gain = 0.25f, .cutoff0 = 0.5f},
    });
    put(62, "enemy_pincer", {
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .decay = 0.01, .gain = 0.6f, .cutoff0 = 0.6f,
             .highpass = true},
        {.wave = W::Square, .length = 0.05, .f0 = 720, .f1 = 520, .decay = 0.02, .gain = 0.35f, .cutoff0 = 0.4f},
        {.wave = W::Noise, .start = 0.09, .length = 0.03, .f0 = 44100, .decay = 0.01, .gain = 0.6f,
             .cutoff0 = 0.6f, .highpass = true},
        {.wave = W::Square, .start = 0.09, .length = 0.05, .f0 = 640, .f1 = 460, .decay = 0.02, .gain = 0.35f,
             .cutoff0 = 0.4f},
    });
    put(63, "enemy_crusher", {
        {.wave = W::Sine, .length = 0.5, .f0 = 72, .f1 = 28, .decay = 0.2, .gain = 1.f},
        {.wave = W::Noise, .length = 0.3, .f0 = 1500, .decay = 0.12, .gain = 0.55f, .cutoff0 = 0.25f},
        {.wave = W::Square, .length = 0.25, .f0 = 115, .f1 = 50, .decay = 0.1, .gain = 0.3f, .cutoff0 = 0.15f},
    });

    // clang-format on

    // Numbers without a use of their own: a soft blip, a little higher for each number.
    for (int n = 2; n < kSoundBankSize; ++n)
        if (!bank[n])
            put(n, "spare",
                {{.wave = W::Sine, .length = 0.06, .f0 = 400.0 + 20.0 * n, .decay = 0.03, .gain = 0.5f}});
}

// ---------------------------------------------------------------- music

struct Note {
    int step;  // sixteenth within the bar
    int midi;
    int length;  // sixteenths
};

// A loop of `bars` bars of 16 sixteenths, rendered with every tail wrapping into the start.
class Track {
public:
    Track(int bars, double sixteenth) : sixteenth_(sixteenth), buf_(Samples(bars * 16 * sixteenth), 0.f) {}

    // `voice` at MIDI note `midi`, starting `step` sixteenths into the loop, held `length` sixteenths
    // (its release rings on past that).
    void Play(Layer voice, int step, int midi, double length) {
        voice.start = step * sixteenth_;
        voice.f0 = Midi(midi);
        voice.length = length * sixteenth_ + voice.release;
        Render(buf_, voice, seed_++, true);
    }
    void Hit(Layer voice, int step) {
        voice.start = step * sixteenth_;
        Render(buf_, voice, seed_++, true);
        for (size_t i = 0; i < extra_.size(); ++i) {
            Layer v = extra_[i];
            v.start = voice.start;
            Render(buf_, v, seed_++, true);
        }
        extra_.clear();
    }
    // A second layer that the next Hit sounds together with.
    Track& With(const Layer& l) {
        extra_.push_back(l);
        return *this;
    }
    std::vector<float>& samples() { return buf_; }

private:
    double sixteenth_;  // seconds
    std::vector<float> buf_;
    std::vector<Layer> extra_;
    uint32_t seed_ = 1;
};

// Drums shared by both tracks.
// clang-format off
const Layer kKick{.wave = W::Sine, .length = 0.25, .f0 = 150, .f1 = 45, .attack = 0.001, .decay = 0.12,
     .release = 0.05, .gain = 1.f};
const Layer kKickClick{.wave = W::Noise, .length = 0.01, .f0 = 44100, .attack = 0.001, .decay = 0.004,
     .release = 0.004, .gain = 0.3f, .cutoff0 = 0.5f};
const Layer kSnare{.wave = W::Noise, .length = 0.18, .f0 = 44100, .attack = 0.001, .decay = 0.06,
     .release = 0.05, .gain = 0.5f, .cutoff0 = 0.6f};
const Layer kSnareBody{.wave = W::Triangle, .length = 0.1, .f0 = 190, .f1 = 160, .attack = 0.001,
     .decay = 0.04, .gain = 0.4f};
const Layer kHat{.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.015,
     .release = 0.02, .gain = 0.18f, .cutoff0 = 0.35f, .highpass = true};
// clang-format on

// Battle: A minor at 150 beats per minute, eight bars (12.8 s): saw bass in eighths, a square lead,
// kick, snare and hats.
std::shared_ptr<engine::AudioClip> BattleMusic() {
    constexpr double kSixteenth = 60.0 / 150 / 4;  // 0.1 s
    Track t(8, kSixteenth);
    const int roots[8] = {45, 41, 48, 43, 45, 41, 43, 40};  // Am F C G Am F G E
    const int bassPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};  // semitones over the root, per eighth
    // clang-format off
    const Layer bass{.wave = W::Saw, .attack = 0.003, .decay = 0.1, .sustain = 0.6f, .release = 0.03,
         .gain = 0.55f, .cutoff0 = 0.12f};
    const Layer lead{.wave = W::Square, .attack = 0.005, .decay = 0.15, .sustain = 0.55f, .release = 0.04,
         .gain = 0.22f, .duty = 0.25f, .cutoff0 = 0.3f, .vibratoHz = 5.5, .vibratoDepth = 0.006f};
    const std::vector<std::vector<Note>> melody = {
        {{0, 76, 2}, {2, 81, 2}, {4, 76, 1}, {5, 74, 1}, {6, 72, 2}, {8, 74, 2}, {10, 76, 4}},
        {{0, 72, 2}, {2, 77, 2}, {4, 81, 2}, {6, 79, 2}, {8, 77, 2}, {10, 76, 2}, {12, 72, 4}},
        {{0, 76, 2}, {2, 79, 2}, {4, 84, 4}, {8, 79, 2}, {10, 76, 2}, {12, 74, 2}, {14, 72, 2}},
        {{0, 74, 4}, {4, 71, 2}, {6, 74, 2}, {8, 79, 6}},
        {{0, 81, 1}, {1, 79, 1}, {2, 76, 2}, {4, 81, 2}, {6, 84, 2}, {8, 83, 2}, {10, 81, 2}, {12, 76, 4}},
        {{0, 77, 2}, {2, 81, 2}, {4, 84, 2}, {6, 81, 2}, {8, 77, 2}, {10, 81, 2}, {12, 84, 2}, {14, 86, 2}},
        {{0, 86, 2}, {2, 83, 2}, {4, 79, 2}, {6, 74, 2}, {8, 79, 2}, {10, 83, 2}, {12, 86, 4}},
        {{0, 88, 4}, {4, 83, 2}, {6, 80, 2}, {8, 76, 4}, {12, 71, 2}, {14, 68, 2}},
    };
    // clang-format on
    for (int bar = 0; bar < 8; ++bar) {
        const int at = bar * 16;
        for (int e = 0; e < 8; ++e) t.Play(bass, at + 2 * e, roots[bar] + bassPattern[e], 1.6);
        for (const Note& n : melody[bar]) t.Play(lead, at + n.step, n.midi, n.length - 0.2);
        for (int step : {0, 8}) t.With(kKickClick).Hit(kKick, at + step);
        if (bar % 2 == 1) t.Hit(kKick, at + 10);
        for (int step : {4, 12}) t.With(kSnareBody).Hit(kSnare, at + step);
        for (int s = 0; s < 16; ++s) {
            Layer hat = kHat;
            hat.gain *= s % 2 == 0 ? 1.f : 0.5f;
            t.Hit(hat, at + s);
        }
    }
    return engine::AudioClip::FromSamples("0_battle_music", Master(t.samples(), kBattleMusicLevel));
}

// Map: C major at 90 beats per minute, four bars (about 10.7 s): a soft triangle pad, a sine
// arpeggio, a round bass and a light shaker.
std::shared_ptr<engine::AudioClip> MapMusic() {
    constexpr double kSixteenth = 60.0 / 90 / 4;
    Track t(4, kSixteenth);
    const std::vector<std::vector<int>> chords = {
        {60, 64, 67, 71},  // Cmaj7
        {57, 60, 64, 67},  // Am7
        {53, 57, 60, 64},  // Fmaj7
        {55, 59, 62, 64},  // G6
    };
    const int roots[4] = {36, 45, 41, 43};
    // clang-format off
    const Layer pad{.wave = W::Triangle, .attack = 0.4, .decay = 1.0, .sustain = 0.7f, .release = 0.6,
         .gain = 0.14f, .cutoff0 = 0.25f};
    const Layer pluck{.wave = W::Sine, .attack = 0.005, .decay = 0.25, .release = 0.1, .gain = 0.3f};
    const Layer bass{.wave = W::Sine, .attack = 0.02, .decay = 0.6, .sustain = 0.5f, .release = 0.2,
         .gain = 0.5f};
    const Layer shaker{.wave = W::Noise, .length = 0.08, .f0 = 44100, .attack = 0.01, .decay = 0.03,
         .release = 0.03, .gain = 0.06f, .cutoff0 = 0.3f, .highpass = true};
    // clang-format on
    const int arpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const int at = bar * 16;
        for (int m : chords[bar]) t.Play(pad, at, m, 16);
        for (int e = 0; e < 8; ++e) t.Play(pluck, at + 2 * e, chords[bar][arpOrder[e]] + 12, 2);
        for (int step : {0, 8}) t.Play(bass, at + step, roots[bar], 7);
        for (int step : {4, 12}) t.Hit(shaker, at + step);
    }
    return engine::AudioClip::FromSamples("1_map_music", Master(t.samples(), kMapMusicLevel));
}

// ---------------------------------------------------------------- the finale

constexpr float kFinaleThemeLevel = 0.6f;

// The ending: D major at 96 beats per minute, eight bars (20 s). Warm saw strings under a bell
// melody that climbs to the top of its phrase in bar 6, a harp arpeggio, a round bass, a soft
// heartbeat of kick and shaker. D A Bm G | D/F# G A D.
std::shared_ptr<engine::AudioClip> FinaleTheme() {
    constexpr double kSixteenth = 60.0 / 96 / 4;
    Track t(8, kSixteenth);
    const std::vector<std::vector<int>> chords = {
        {62, 66, 69}, {61, 64, 69}, {62, 66, 71}, {62, 67, 71},
        {62, 66, 69}, {62, 67, 71}, {61, 64, 69}, {62, 66, 69, 74},
    };
    const int roots[8] = {38, 45, 47, 43, 42, 43, 45, 38};
    // clang-format off
    const Layer strings{.wave = W::Saw, .attack = 0.35, .decay = 1.2, .sustain = 0.75f, .release = 0.5,
         .gain = 0.09f, .cutoff0 = 0.07f, .vibratoHz = 4.5, .vibratoDepth = 0.004f};
    const Layer bell{.wave = W::Sine, .attack = 0.004, .decay = 0.5, .sustain = 0.25f, .release = 0.25,
         .gain = 0.34f, .vibratoHz = 5, .vibratoDepth = 0.003f};
    const Layer bellOctave{.wave = W::Triangle, .attack = 0.003, .decay = 0.15, .release = 0.1, .gain = 0.08f};
    const Layer harp{.wave = W::Triangle, .attack = 0.003, .decay = 0.3, .release = 0.12, .gain = 0.13f,
         .cutoff0 = 0.5f};
    const Layer bass{.wave = W::Sine, .attack = 0.02, .decay = 0.8, .sustain = 0.55f, .release = 0.2,
         .gain = 0.42f};
    const Layer softKick{.wave = W::Sine, .length = 0.22, .f0 = 110, .f1 = 42, .attack = 0.002, .decay = 0.1,
         .release = 0.05, .gain = 0.55f};
    const Layer shaker{.wave = W::Noise, .length = 0.07, .f0 = 44100, .attack = 0.008, .decay = 0.025,
         .release = 0.03, .gain = 0.05f, .cutoff0 = 0.3f, .highpass = true};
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
    for (int bar = 0; bar < 8; ++bar) {
        const int at = bar * 16;
        const std::vector<int>& chord = chords[bar];
        for (int m : chord) t.Play(strings, at, m - 12, 15.5);
        for (const Note& n : melody[bar]) {
            t.Play(bell, at + n.step, n.midi, n.length - 0.3);
            t.Play(bellOctave, at + n.step, n.midi + 12, 1);
        }
        for (int e = 0; e < 8; ++e)
            t.Play(harp, at + 2 * e, chord[static_cast<size_t>(arpOrder[e]) % chord.size()] + 12, 2);
        t.Play(bass, at, roots[bar], 7);
        t.Play(bass, at + 8, roots[bar] + (bar % 2 ? 7 : 0), 7);
        for (int step : {0, 8}) t.Hit(softKick, at + step);
        for (int step : {4, 12}) t.Hit(shaker, at + step);
    }
    return engine::AudioClip::FromSamples("20_finale_theme", Master(t.samples(), kFinaleThemeLevel));
}

void AddFinaleSounds(std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    bank[kFinaleThemeSound] = FinaleTheme();
    // clang-format off
    // A dry crack of shell with a small glassy tick in it.
    bank[kEggCrackSound] = Effect(kEggCrackSound, "egg_crack", {
        {.wave = W::Noise, .length = 0.09, .f0 = 44100, .attack = 0.001, .decay = 0.02, .gain = 0.8f,
             .cutoff0 = 0.35f, .highpass = true},
        {.wave = W::Noise, .start = 0.03, .length = 0.06, .f0 = 9000, .attack = 0.001, .decay = 0.015,
             .gain = 0.6f, .cutoff0 = 0.5f},
        {.wave = W::Sine, .start = 0.01, .length = 0.12, .f0 = 2600, .f1 = 2200, .decay = 0.04, .gain = 0.25f},
        {.wave = W::Triangle, .length = 0.08, .f0 = 240, .f1 = 120, .decay = 0.03, .gain = 0.35f},
    });
    // The shell bursts (a soft pop), light pours out (a rising shimmer) and the baby chirps twice.
    bank[kEggHatchSound] = Effect(kEggHatchSound, "egg_hatch", Join(Join(
        {{.wave = W::Noise, .length = 0.12, .f0 = 6000, .f1 = 1200, .attack = 0.001, .decay = 0.05,
              .gain = 0.8f, .cutoff0 = 0.4f},
         {.wave = W::Sine, .length = 0.16, .f0 = 180, .f1 = 70, .decay = 0.06, .gain = 0.7f}},
        Arpeggio({.wave = W::Sine, .start = 0.06, .length = 0.7, .decay = 0.3, .release = 0.2, .gain = 0.3f,
                     .vibratoHz = 7, .vibratoDepth = 0.004f},
                 {1174.7, 1480.0, 1760.0, 2349.3, 2960.0}, 0.05)),
        {{.wave = W::Sine, .start = 0.62, .length = 0.11, .f0 = 1500, .f1 = 2400, .attack = 0.01, .decay = 0.08,
              .sustain = 0.5f, .release = 0.03, .gain = 0.5f, .vibratoHz = 30, .vibratoDepth = 0.02f},
         {.wave = W::Sine, .start = 0.78, .length = 0.14, .f0 = 1600, .f1 = 2700, .attack = 0.01, .decay = 0.1,
              .sustain = 0.5f, .release = 0.04, .gain = 0.55f, .vibratoHz = 30, .vibratoDepth = 0.02f}}));
    // clang-format on

    // The fanfare: brass (filtered saws) in D, a triplet pick-up into a held chord over a timpani
    // roll, with a cymbal swell and bells on top.
    // clang-format off
    std::vector<Layer> fanfare;
    const Layer brass{.wave = W::Saw, .attack = 0.02, .decay = 0.25, .sustain = 0.7f, .release = 0.12,
                      .gain = 0.32f, .cutoff0 = 0.16f, .vibratoHz = 5.5, .vibratoDepth = 0.006f};
    auto note = [&](double start, double length, double freq, float gain = 1) {
        Layer l = brass;
        l.start = start;
        l.length = length;
        l.f0 = freq;
        l.gain *= gain;
        fanfare.push_back(l);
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
        fanfare.push_back({.wave = W::Sine, .start = held + i * 0.05, .length = 0.2, .f0 = 98, .f1 = 80,
                           .decay = 0.08, .gain = 0.35f + 0.03f * static_cast<float>(i)});
    fanfare.push_back({.wave = W::Noise, .start = held - 0.1, .length = 1.8, .f0 = 44100, .attack = 0.25,
                       .decay = 0.6, .sustain = 0.2f, .release = 0.8, .gain = 0.22f, .cutoff0 = 0.25f,
                       .highpass = true});
    for (const Layer& l : Arpeggio({.wave = W::Sine, .start = held + 0.1, .length = 0.9, .decay = 0.35,
                                    .release = 0.3, .gain = 0.18f},
                                   {1174.7, 1480.0, 1760.0, 2349.3}, 0.09))
        fanfare.push_back(l);
    // clang-format on
    bank[kFinaleFanfareSound] = Effect(kFinaleFanfareSound, "finale_fanfare", fanfare);
}

std::vector<std::shared_ptr<engine::AudioClip>> Build() {
    std::vector<std::shared_ptr<engine::AudioClip>> bank(kSoundBankSize);
    bank[0] = BattleMusic();
    bank[1] = MapMusic();
    AddFinaleSounds(bank);
    AddEffects(bank);
    return bank;
}

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>> BuildSoundBank() {
    static const std::vector<std::shared_ptr<engine::AudioClip>> bank = Build();
    return bank;
}

}  // namespace content
