#include "content/SoundBank.hpp"

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "content/SoundBankParts.hpp"
#include "content/SoundCache.hpp"

namespace content {

namespace {

// The three tracks take most of the time; they are made beside the effects where threads exist (a
// web build without them makes one after the other).
std::vector<std::shared_ptr<engine::AudioClip>> Synthesize() {
    std::vector<std::shared_ptr<engine::AudioClip>> bank(sounds::kCount);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bank[sounds::kBattleMusic] = sound::BattleMusic();
    bank[sounds::kMapMusic] = sound::MapMusic();
    bank[sounds::kFinaleTheme] = sound::FinaleTheme();
    sound::AddFinaleSounds(bank);
    sound::AddEffects(bank);
#else
    auto battle = std::async(std::launch::async, sound::BattleMusic);
    auto map = std::async(std::launch::async, sound::MapMusic);
    auto finale = std::async(std::launch::async, sound::FinaleTheme);
    sound::AddFinaleSounds(bank);
    sound::AddEffects(bank);
    bank[sounds::kBattleMusic] = battle.get();
    bank[sounds::kMapMusic] = map.get();
    bank[sounds::kFinaleTheme] = finale.get();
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
            s.shapes = LoadSoundCache(s.cacheDir, sounds::kCount, false);
        if (s.shapes.empty()) {  // synthesized once (and kept for the next start), then dropped
            auto bank = Synthesize();
            if (!s.cacheDir.empty()) SaveSoundCache(s.cacheDir, bank);
            s.shapes = ShapesOf(bank);
        }
        return s.shapes;
    }
    if (!s.cacheDir.empty()) s.bank = LoadSoundCache(s.cacheDir, sounds::kCount);
    if (s.bank.empty()) {
        s.bank = Synthesize();
        if (!s.cacheDir.empty()) SaveSoundCache(s.cacheDir, s.bank);
    }
    return s.bank;
}

}  // namespace content
