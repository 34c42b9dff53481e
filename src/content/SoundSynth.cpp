/*
 * Turns descriptions of voices into 16-bit samples. Render mixes a voice into a float buffer,
 * adding to what is there, so a clip is layered by repeated calls; Reverb and Echo then process
 * the finished mix in place, and Master, which comes last, limits it and converts it. Inside a
 * voice, pitch, filter and envelope are updated once per control block and only the cheap work
 * runs per sample. For a loop, notes wrap past the end to the start and the effects are primed
 * with the loop's end, so the seam carries their tails.
 */
#include "content/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::synth {

namespace {

constexpr size_t kControlBlock = 32;    // samples between updates of envelope, pitch and filter (0.7 ms)
constexpr float kLimiterKnee = 0.6f;    // the soft limiter leaves everything below this untouched
constexpr float kLimiterDrive = 1.15f;  // the loudest peak is pushed this far into the limiter
constexpr double kMaxCutoff = 18000;    // Hz: the filter stays stable below the Nyquist rate
constexpr double kMinCutoff = 20;
// Seconds of a loop's end that the reverb and the echo hear before its start: their tails have
// died away (below -60 dB) by then.
constexpr double kLoopTailSeconds = 5;

// x - floor(x), without the library call floor is on plain x86-64.
inline double Frac(double x) {
    // The cast truncates toward zero, so a negative phase leaves a negative remainder: -0.25 stays
    // -0.25 and the next line lifts it to 0.75.
    const double f = x - static_cast<double>(static_cast<int64_t>(x));
    return f < 0 ? f + 1 : f;
}

// A small fixed-seed generator: the same noise everywhere.
class Noise {
public:
    // Zero is replaced because a xorshift state of zero stays zero for good, which would give a
    // constant instead of noise.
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
    static constexpr int kSize = 4096;
    SineTable() {
        // Runs to kSize inclusive: a phase just below 1 falls in cell 4095 and interpolates toward
        // entry 4096.
        for (int i = 0; i <= kSize; ++i)
            table_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    float operator()(double phase) const {  // any phase; one cycle per unit
        return Unit(Frac(phase));
    }
    // Skips the wrap that operator() does, so the caller must keep the phase within one cycle or
    // the index leaves the table.
    float Unit(double phase) const {  // phase 0..1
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

// Soft saturation, about tanh for |x| < 3 and bounded by 1.
float Saturate(float x) {
    // At 3 the fraction below is 3 * 36 / 108 = 1, so clamping there meets the curve's end without
    // a jump.
    x = std::clamp(x, -3.f, 3.f);
    return x * (27 + x * x) / (27 + 9 * x * x);
}

// Envelope of a voice at sample i: linear attack, exponential fall to the sustain level, linear
// release over the last samples.
struct Envelope {
    // All in samples: total length, attack length, release length and the index where the release
    // begins. RenderCopy keeps attackN and releaseN at 1 or more, since At divides by them.
    size_t n, attackN, releaseN, releaseAt;
    float sustain;
    double decaySamples;  // time constant, samples
    float At(size_t i) const {
        if (i >= n) return 0;
        float v;
        if (i < attackN) {
            v = static_cast<float>(i) / static_cast<float>(attackN);
        } else {
            v = decaySamples > 0
                    ? sustain + (1 - sustain) * static_cast<float>(std::exp(
                                                    -static_cast<double>(i - attackN) / decaySamples))
                    : sustain;
        }
        // The release scales whatever level the note has reached, even mid-attack, so a short note
        // still fades to zero. At releaseAt the factor would be exactly 1, so the fade starts
        // without a step.
        if (i > releaseAt) v *= static_cast<float>(n - i) / static_cast<float>(releaseN);
        return v;
    }
};

// A state-variable filter (the trapezoidal form, stable at any cutoff below Nyquist).
struct Svf {
    // The coefficients start at zero, which makes the low pass silent until Set is called. Set
    // leaves the integrator states ic1 and ic2 alone, so the cutoff can move between blocks
    // without restarting the filter.
    float a1 = 0, a2 = 0, a3 = 0, k = 2;
    float ic1 = 0, ic2 = 0;
    void Set(double cutoff, float resonance) {
        // The tangent grows without bound toward the Nyquist rate, hence the clamp. Resonance 0
        // gives damping k = 2 and the highest allowed, 0.95, gives 0.1; k never reaches 0, where
        // the filter would ring forever.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, kMinCutoff, kMaxCutoff) / kRate);
        k = 2.f - 2.f * std::clamp(resonance, 0.f, 0.95f);
        a1 = static_cast<float>(1 / (1 + g * (g + k)));
        a2 = static_cast<float>(g) * a1;
        a3 = static_cast<float>(g) * a2;
    }
    float Run(float x, Filter mode) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (mode) {
            case Filter::LowPass:
                return v2;
            case Filter::HighPass:
                return x - k * v1 - v2;
            case Filter::BandPass:
                return v1;
            case Filter::None:
                break;
        }
        return x;
    }
};

// The wave is a template parameter so the choice is settled at compile time and not per sample.
// Only noise uses `held`, and only the square uses `duty`.
template <Wave kWave>
float Oscillator(double phase, float duty, float held, const SineTable& sine) {
    if constexpr (kWave == Wave::Sine) return sine.Unit(phase);
    if constexpr (kWave == Wave::Square) return phase < duty ? 1.f : -1.f;
    if constexpr (kWave == Wave::Triangle) return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    if constexpr (kWave == Wave::Saw) return static_cast<float>(2 * phase - 1);
    if constexpr (kWave == Wave::Noise) return held;
}

// One copy of the voice at `detune` (a frequency factor).
template <Wave kWave>
void RenderCopy(std::vector<float>& buf, const Voice& v, double detune, float gain, uint32_t seed,
                bool wrap) {
    const size_t n = std::max<size_t>(1, Samples(v.length));
    const size_t start = Samples(v.start);
    // Without wrap the buffer grows to fit the note. With wrap its length is the loop length and
    // must be set beforehand; an empty buffer is left as it is.
    if (!wrap && buf.size() < start + n) buf.resize(start + n, 0.f);
    if (buf.empty()) return;

    Envelope env{n, std::max<size_t>(1, Samples(v.attack)), 0, 0, v.sustain, v.decay * kRate};
    // Capped at n so the subtraction for releaseAt cannot go below zero.
    env.releaseN = std::clamp<size_t>(Samples(v.release), 1, n);
    env.releaseAt = n - env.releaseN;

    const double f0 = v.f0 * detune;
    const double f1 = (v.f1 > 0 ? v.f1 : v.f0) * detune;
    const size_t glideN = v.glide > 0 ? std::max<size_t>(1, Samples(v.glide)) : n;
    // A fixed factor per block makes the glide even in musical pitch. From 880 to 440 Hz over 3200
    // samples is 100 blocks, each multiplying by 0.5^(1/100), about 0.9931. f0 must not be zero,
    // as it is the divisor.
    const double glideBlock =
        std::pow(f1 / f0, static_cast<double>(kControlBlock) / static_cast<double>(glideN));
    const double cutoffBlock =
        v.cutoff1 > 0
            ? std::pow(v.cutoff1 / v.cutoff0, static_cast<double>(kControlBlock) / static_cast<double>(n))
            : 1.0;
    const bool filtered = v.filter != Filter::None;
    const bool fm = v.fmIndex > 0 && v.fmRatio > 0;
    const double fmFade =
        v.fmDecay > 0 ? std::exp(-static_cast<double>(kControlBlock) / (v.fmDecay * kRate)) : 1.0;
    const double vibBlock = v.vibratoHz * kControlBlock / kRate;
    const double tremBlock = v.tremoloHz * kControlBlock / kRate;
    const SineTable& sine = Sine();
    const size_t size = buf.size();
    size_t at = wrap ? start % size : start;

    Noise rng(seed);
    Svf svf;
    double freq = f0, cutoff = v.cutoff0, phase = 0, modPhase = 0, vibPhase = 0, tremPhase = 0;
    double fmIndex = v.fmIndex;
    float held = rng.Next();
    for (size_t i0 = 0; i0 < n; i0 += kControlBlock) {
        const size_t len = std::min(kControlBlock, n - i0);
        float level = gain;
        if (v.tremoloDepth > 0) {
            // The sine swings the level between 1 and 1 - depth, so tremolo only lowers it: a
            // depth of 0.4 moves between 1 and 0.6.
            level *= 1 - v.tremoloDepth * 0.5f * (1 + sine(tremPhase));
            tremPhase += tremBlock;
        }
        // The envelope's exponential is evaluated only at the block's ends and joined by a
        // straight line. At the note's last block the end value is At(n) = 0, so it closes in
        // silence.
        const float e0 = env.At(i0) * level;
        const float eStep = (env.At(i0 + len) * level - e0) / static_cast<float>(len);
        // After the glide the exact target is used, because the product of rounded block factors
        // may miss it slightly.
        double f = i0 < glideN ? freq : f1;
        if (v.vibratoDepth > 0) {
            f *= 1 + v.vibratoDepth * sine(vibPhase);
            vibPhase += vibBlock;
        }
        // Staying below 1 means a single subtraction brings the phase back into its cycle, as Unit
        // requires.
        const double inc = std::min(f / kRate, 0.999);
        const double modInc = inc * v.fmRatio;
        const float index = static_cast<float>(fmIndex);
        if (filtered) svf.Set(cutoff, v.resonance);
        float e = e0;
        for (size_t k = 0; k < len; ++k) {
            float x;
            if constexpr (kWave == Wave::Sine) {
                if (fm) {
                    // The modulator shifts the carrier's phase by up to `index` cycles either way,
                    // so this needs the wrapping lookup and not Unit.
                    x = sine(phase + index * sine.Unit(modPhase));
                    modPhase += modInc;
                    if (modPhase >= 1) modPhase -= 1;
                } else {
                    x = sine.Unit(phase);
                }
            } else {
                x = Oscillator<kWave>(phase, v.duty, held, sine);
            }
            if (filtered) x = svf.Run(x, v.filter);
            // The divisor keeps full scale at 1 while quieter samples rise: with a drive of 1, an
            // input of 0.5 becomes 0.778 / 0.984, about 0.79.
            if (v.drive > 0) x = Saturate(x * (1 + v.drive)) / Saturate(1 + v.drive);
            buf[at] += x * e;
            e += eStep;
            if (++at == size && wrap) at = 0;
            phase += inc;
            if (phase >= 1) {
                phase -= 1;
                // Noise takes a new value once per cycle, so the voice's frequency sets how coarse
                // it sounds: at a quarter of the sample rate a value is held for four samples.
                if constexpr (kWave == Wave::Noise) held = rng.Next();
            }
        }
        if (i0 < glideN) freq *= glideBlock;
        cutoff *= cutoffBlock;
        fmIndex *= fmFade;
    }
}

template <Wave kWave>
void RenderWave(std::vector<float>& buf, const Voice& v, uint32_t seed, bool wrap) {
    const int copies = std::max(1, v.unison);
    // Detuned copies add roughly in power, not amplitude, so dividing by the square root keeps the
    // loudness about level: four copies play at half gain each.
    const float gain = v.gain / std::sqrt(static_cast<float>(copies));
    for (int c = 0; c < copies; ++c) {
        // Spread evenly over -detune..+detune cents.
        const double cents = copies > 1 ? v.detune * (2.0 * c / (copies - 1) - 1) : 0;
        // Three copies with a detune of 10 lie at -10, 0 and +10 cents. The seed offset gives
        // noise copies different sequences; equal ones would only add up to a louder single copy.
        RenderCopy<kWave>(buf, v, std::pow(2.0, cents / 1200), gain, seed + static_cast<uint32_t>(c) * 7919u,
                          wrap);
    }
}

// A comb filter with a damped feedback path, the heart of the reverb.
struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
    float Run(float x, float feedback, float damp) {
        const float out = line[at];
        // A one-pole low pass inside the loop: highs lose more on each pass, so the tail grows
        // duller as it fades.
        store = out * (1 - damp) + store * damp;
        line[at] = x + store * feedback;
        if (++at == line.size()) at = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Run(float x) {
        // The cell is read before it is overwritten, so the delay equals the line's length. This
        // stage spreads the combs' echoes in time.
        const float delayed = line[at];
        const float out = delayed - x;
        line[at] = x + delayed * 0.5f;
        if (++at == line.size()) at = 0;
        return out;
    }
};

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractions give pitches between the
// keys.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Negative times count as zero, which keeps the unsigned result from turning huge.
size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

void Render(std::vector<float>& buf, const Voice& v, uint32_t seed, bool wrap) {
    switch (v.wave) {
        case Wave::Sine:
            RenderWave<Wave::Sine>(buf, v, seed, wrap);
            break;
        case Wave::Square:
            RenderWave<Wave::Square>(buf, v, seed, wrap);
            break;
        case Wave::Triangle:
            RenderWave<Wave::Triangle>(buf, v, seed, wrap);
            break;
        case Wave::Saw:
            RenderWave<Wave::Saw>(buf, v, seed, wrap);
            break;
        case Wave::Noise:
            RenderWave<Wave::Noise>(buf, v, seed, wrap);
            break;
    }
}

void Reverb(std::vector<float>& buf, float wet, float room, bool loop) {
    if (buf.empty() || wet <= 0) return;
    // Delay lengths in samples (the classic freeverb tunings), mutually prime so the echoes smear.
    static constexpr size_t kCombs[] = {1557, 1617, 1491, 1422};
    static constexpr size_t kAllPasses[] = {556, 441};
    std::vector<Comb> combs;
    for (size_t len : kCombs) combs.push_back({std::vector<float>(len, 0.f)});
    std::vector<AllPass> passes;
    for (size_t len : kAllPasses) passes.push_back({std::vector<float>(len, 0.f)});
    // The room size maps to 0.7..0.98; below 1, so the combs' tails die away.
    const float feedback = 0.7f + 0.28f * std::clamp(room, 0.f, 1.f);
    constexpr float kDamp = 0.3f;
    constexpr float kInput = 0.015f;  // the combs add up: keep the tail at a sensible level

    std::vector<float> out(buf.size(), 0.f);
    // A loop first runs over its last seconds, so the tail that rings into the start is there.
    const size_t warmUp = loop ? std::min(buf.size(), Samples(kLoopTailSeconds)) : 0;
    // The output is thrown away; only the state of the delay lines matters. A loop shorter than
    // kLoopTailSeconds is run through once in full.
    for (size_t i = buf.size() - warmUp; i < buf.size(); ++i) {
        const float x = buf[i] * kInput;
        float y = 0;
        for (Comb& c : combs) y += c.Run(x, feedback, kDamp);
        for (AllPass& a : passes) y = a.Run(y);
    }
    for (size_t i = 0; i < buf.size(); ++i) {
        const float x = buf[i] * kInput;
        float y = 0;
        for (Comb& c : combs) y += c.Run(x, feedback, kDamp);
        for (AllPass& a : passes) y = a.Run(y);
        out[i] = y;
    }
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += out[i] * wet * 20.f;
}

void Echo(std::vector<float>& buf, double seconds, float feedback, float wet, bool loop) {
    const size_t delay = std::max<size_t>(1, Samples(seconds));
    // A buffer no longer than the delay comes back unchanged.
    if (buf.size() <= delay || wet <= 0) return;
    std::vector<float> line(delay, 0.f);
    std::vector<float> out(buf.size(), 0.f);
    size_t at = 0;
    const size_t warmUp = loop ? std::min(buf.size(), Samples(kLoopTailSeconds)) : 0;
    for (size_t i = buf.size() - warmUp; i < buf.size(); ++i) {
        line[at] = buf[i] + line[at] * feedback;
        if (++at == delay) at = 0;
    }
    for (size_t i = 0; i < buf.size(); ++i) {
        // This is the value written `delay` samples ago, with earlier repeats folded in. With
        // feedback 0.5 and wet 0.4 the repeats of a sound come at 0.4, 0.2 and 0.1 of its level.
        // `at` carries on from the warm-up, which keeps the spacing across the seam.
        const float delayed = line[at];
        line[at] = buf[i] + delayed * feedback;
        if (++at == delay) at = 0;
        out[i] = delayed;
    }
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += out[i] * wet;
}

std::vector<int16_t> Master(std::vector<float>& buf, float peak, float maxRms) {
    float loudest = 0;
    for (float s : buf) loudest = std::max(loudest, std::abs(s));
    std::vector<int16_t> out(buf.size(), 0);
    // Silence and an empty buffer end here, before the divisions by the peak and the size.
    if (loudest <= 0) return out;
    // Scales the loudest sample to 1.15, which the curve below bends to 0.6 + 0.4 * tanh(1.375),
    // about 0.95. The curve leaves the knee with slope 1, so there is no audible corner.
    const float drive = kLimiterDrive / loudest;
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
    float gain = std::min(peak, 1.f) / limitedPeak;
    const float rms = static_cast<float>(std::sqrt(power / static_cast<double>(buf.size())));
    // The loudness cap can only lower the gain. With a limited peak of 0.952, rms 0.3, peak 0.9
    // and maxRms 0.2, the gain drops from 0.945 to 0.667 and the clip peaks near 0.63.
    if (rms * gain > maxRms) gain = maxRms / rms;
    const float scale = gain * 32767.f;
    for (size_t i = 0; i < buf.size(); ++i) {
        const float v = std::clamp(buf[i] * scale, -32767.f, 32767.f);
        out[i] = static_cast<int16_t>(v + (v < 0 ? -0.5f : 0.5f));  // rounded half away from zero
    }
    return out;
}

}  // namespace content::synth
