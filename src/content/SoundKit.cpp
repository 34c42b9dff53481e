/*
 * Turns lists of voices into finished effect clips. Bell, Thump and Blast fill in single voices,
 * Arpeggio and Join build lists of them, and Effect renders a list into one buffer and masters it.
 * Nothing is kept between calls.
 */
#include "content/SoundKit.hpp"

namespace content::sound {

std::shared_ptr<engine::AudioClip> Effect(int number, const std::string& purpose,
                                          const std::vector<Voice>& voices, Level level) {
    std::vector<float> buf;
    // Neighbouring numbers start 7919 seeds apart, so their voices draw different noise: 25 starts
    // at 197992, 26 at 205911.
    uint32_t seed = static_cast<uint32_t>(number) * 7919u + 17u;
    // Reordering the voices changes their seeds, and so the noise.
    for (const Voice& v : voices) synth::Render(buf, v, seed++);
    buf.resize(buf.size() + synth::Samples(0.005), 0.f);  // a few ms of silence after the last tail
    return engine::AudioClip::FromSamples(std::to_string(number) + "_" + purpose,
                                          synth::Master(buf, level.peak, level.rms));
}

// Steps count from the voice's own start: 0.1 with step 0.05 gives 0.1, 0.15, 0.2. A glide target
// f1 stays the same for every pitch.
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

// Start times are kept, so `b` overlaps `a` unless its voices already start later.
std::vector<Voice> Join(std::vector<Voice> a, const std::vector<Voice>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The modulator fades faster than the level (0.25 against 0.35 of the length), so the ring mellows
// as it dies.
Voice Bell(double start, double freq, double length, float gain, double ratio, float index) {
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

// A `to` of 0 means no glide.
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

// Unlike in Bell and Thump, `decay` is in seconds and does not scale with `length`.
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

}  // namespace content::sound
