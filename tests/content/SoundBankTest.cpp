/*
 * Checks the sound bank twice over: as data, by measuring the clips' samples, and as wired into
 * the sound manager. The bank tests fetch it from BuildSoundBank and look clips up by sound
 * number, so the index, the number that starts a clip's name and the constants in sounds must
 * agree. ClipLevels turns samples into peak and RMS for the loudness tests. The last test
 * instantiates the prefab in an engine, then plays two sounds and reads them back from the audio
 * system's event log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "content/SoundBank.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

using namespace engine;

namespace {

// Every sound number the game plays.
const int kUsedNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23,
                            24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 40, 43, 44, 46, 47, 48,
                            49,
                            // the enemies' attacks
                            50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

TEST(SoundBank, EveryUsedNumberHasItsOwnClip) {
    const auto bank = content::BuildSoundBank();
    ASSERT_EQ(bank.size(), static_cast<size_t>(sounds::kCount));
    for (int n : kUsedNumbers) {
        const auto& clip = bank[n];
        ASSERT_TRUE(clip) << n;
        EXPECT_GT(clip->sampleFrames(), 0u) << n;
        EXPECT_EQ(clip->channels(), 1) << n;
        EXPECT_EQ(clip->frequency(), 44100) << n;
        // rfind with position 0 matches at the start of the name alone. The underscore ends the
        // number: for n = 1 the prefix "1_" does not match "12_click".
        EXPECT_EQ(clip->name().rfind(std::to_string(n) + "_", 0), 0u) << clip->name();
        EXPECT_EQ(clip->name().find("spare"), std::string::npos) << clip->name();
        for (int m : kUsedNumbers) {
            // kUsedNumbers must stay ascending: the break then compares each pair once, never a
            // clip with itself, and bank[m] has already passed the null check.
            if (m >= n) break;
            EXPECT_NE(bank[m]->samples(), clip->samples()) << m << " and " << n;
        }
    }
}

TEST(SoundBank, EveryNumberHasADistinctlyNamedClip) {
    std::set<std::string> names;
    for (const auto& clip : content::BuildSoundBank()) {
        ASSERT_TRUE(clip);
        names.insert(clip->name());
    }
    // The set drops repeated names, so one duplicate leaves it smaller than kCount.
    EXPECT_EQ(names.size(), static_cast<size_t>(sounds::kCount));
}

TEST(SoundBank, MusicTracksAreLongSeamlessLoops) {
    const auto bank = content::BuildSoundBank();
    EXPECT_EQ(bank[0]->name(), "0_battle_music");
    EXPECT_EQ(bank[1]->name(), "1_map_music");
    for (int n : {0, 1}) {
        const auto& s = bank[n]->samples();
        EXPECT_GE(bank[n]->length(), 30.0) << n;
        EXPECT_LT(bank[n]->length(), 60.0) << n;
        // Across the seam the wave moves no more than it does between neighbouring samples inside.
        int widest = 0;
        // The samples are 16-bit but subtracted as int, so even a full swing, 32767 to -32768,
        // gives 65535 without overflow.
        for (size_t i = 1; i < s.size(); ++i) widest = std::max(widest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), widest) << n;
    }
}

TEST(SoundBank, TheFinaleHasItsOwnThemeAndMoments) {
    const auto bank = content::BuildSoundBank();
    // Looking clips up by constant and comparing the numbered name catches a constant that has
    // drifted to another slot.
    const auto& theme = bank[sounds::kFinaleTheme];
    EXPECT_EQ(theme->name(), "20_finale_theme");
    EXPECT_GT(theme->length(), 16.0);  // eight bars, long enough to carry the whole ending
    EXPECT_LT(theme->length(), 24.0);
    EXPECT_EQ(bank[sounds::kEggCrack]->name(), "21_egg_crack");
    EXPECT_EQ(bank[sounds::kEggHatch]->name(), "23_egg_hatch");
    EXPECT_EQ(bank[sounds::kFinaleFanfare]->name(), "29_finale_fanfare");
    EXPECT_GT(bank[sounds::kFinaleFanfare]->length(), 1.5);  // rings under the sliding texts
}

// Peak (0..1 of full scale) and RMS of a clip.
std::pair<double, double> ClipLevels(const engine::AudioClip& clip) {
    double peak = 0, power = 0;
    for (int16_t s : clip.samples()) {
        peak = std::max(peak, std::abs(s / 32767.0));
        power += (s / 32767.0) * (s / 32767.0);
    }
    // A clip without samples gives 0 / 0, which is NaN; the RMS check then fails, since every
    // ordered comparison with NaN is false.
    return {peak, std::sqrt(power / static_cast<double>(clip.samples().size()))};
}

TEST(SoundBank, ClipsAreAudibleAndNeverClipAtFullVolume) {
    for (const auto& clip : content::BuildSoundBank()) {
        const auto [peak, rms] = ClipLevels(*clip);
        // Dividing by 32767 puts the lowest 16-bit value, -32768, just above 1, so a sample at
        // that limit fails here.
        EXPECT_LE(peak, 1.0) << clip->name();
        EXPECT_LT(peak, 0.95) << clip->name() << ": no headroom left for the mix";
        EXPECT_GT(peak, 0.12) << clip->name();
        EXPECT_GT(rms, 0.02) << clip->name();
    }
}

TEST(SoundBank, ClicksAreSofterThanShotsAndShotsSofterThanExplosions) {
    const auto bank = content::BuildSoundBank();
    const int clicks[] = {12, 25}, shots[] = {3, 4, 6, 11}, explosions[] = {14, 15, 17, 18};
    // Every click is held against every shot by peak, not RMS, so the loudest click must stay
    // below the quietest shot.
    for (int click : clicks)
        for (int shot : shots)
            EXPECT_LT(ClipLevels(*bank[click]).first, ClipLevels(*bank[shot]).first) << click << " " << shot;
    for (int shot : shots)
        for (int boom : explosions)
            EXPECT_LT(ClipLevels(*bank[shot]).first, ClipLevels(*bank[boom]).first) << shot << " " << boom;
    // Explosions have weight: they last, and most of their energy lies below 250 Hz; clicks are light.
    auto lowShare = [](const engine::AudioClip& c) {
        // a comes to about 0.035: each sample moves the filter's output 3.5% of the way towards
        // the input, so fast swings mostly cancel out.
        const double a = 1 - std::exp(-2 * 3.14159265 * 250 / 44100.0);  // one-pole low-pass at 250 Hz
        double low = 0, lowPower = 0, power = 0;
        for (int16_t s : c.samples()) {
            const double v = s / 32767.0;
            // low carries over from sample to sample and must be updated before its square is
            // added.
            low += a * (v - low);
            lowPower += low * low;
            power += v * v;
        }
        return lowPower / power;
    };
    for (int boom : explosions) {
        EXPECT_GE(bank[boom]->length(), 0.4) << boom;
        EXPECT_GT(lowShare(*bank[boom]), 0.5) << boom;
    }
    for (int click : clicks) EXPECT_LT(lowShare(*bank[click]), 0.25) << click;
}

TEST(SoundBank, TheSharedBankIsTheSynthesizedOne) {
    const auto shared = content::BuildSoundBank();  // possibly read from the tests' cache
    const auto fresh = content::SynthesizeSoundBank();
    // Fatal on a mismatch, because the loop indexes shared by fresh's size.
    ASSERT_EQ(shared.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(shared[i]->name(), fresh[i]->name());
        EXPECT_EQ(shared[i]->samples(), fresh[i]->samples()) << fresh[i]->name();
    }
}

TEST(SoundBank, IsBuiltOnceAndShared) {
    const auto a = content::BuildSoundBank();
    const auto b = content::BuildSoundBank();
    // Compares addresses, not contents: two equal copies of a clip would fail.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].get(), b[i].get()) << i;
}

TEST(SoundManagerPrefab, WiresTheChannelsAndTheClips) {
    Debug::SetEcho(false);
    Engine engine;
    GameObject* go = engine.Instantiate(content::SoundManagerPrefab());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "SoundManager");
    auto* sm = go->GetComponent<SoundManager>();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(SoundManager::instance, sm);

    // Pairs each child's name with the manager's field, so two swapped channels fail although both
    // exist.
    const std::pair<const char*, Ref<AudioSource>> channels[] = {
        {"Music", sm->musicSource},   {"Channel_1", sm->channel_1}, {"Channel_2", sm->channel_2},
        {"Channel_3", sm->channel_3}, {"Channel_4", sm->channel_4}, {"Super", sm->super_channel}};
    for (const auto& [name, ref] : channels) {
        GameObject* child = go->transform.Find(name);
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(ref.get(), child->GetComponent<AudioSource>()) << name;
    }
    EXPECT_TRUE(sm->musicSource->loop);
    EXPECT_FALSE(sm->channel_1->loop);
    EXPECT_EQ(sm->audioArr, content::BuildSoundBank());

    sm->PlayMusic(sounds::kMapMusic);
    sm->Click();
    const auto& events = engine.Sys<AudioSystem>().Events();
    // Exactly two events also shows that setting up the prefab logged no sound of its own; the log
    // keeps call order, music first.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source + ":" + events[0].clip, "Music:1_map_music");
    EXPECT_EQ(events[1].source + ":" + events[1].clip, "Channel_1:12_click");
}

}  // namespace
