// The effects of the sound bank, each at its sound number, and the blips of the numbers left over.
#include <memory>
#include <vector>

#include "content/SoundBankParts.hpp"
#include "content/SoundKit.hpp"
#include "content/SoundNumbers.hpp"

namespace content::sound {

namespace {

// The effect `n` into the bank, named by its number and purpose ("25_click2").
void PutEffect(Bank& bank, int n, const char* purpose, Level level, const std::vector<Voice>& voices) {
    bank[n] = Effect(n, purpose, voices, level);
}

// The screens: clicks and taps, the craft board's moves, rewards, the box and the unlock key.
void AddScreenSounds(Bank& bank) {
    // clang-format off
    // Boss warning (each flash) and an upgrade out of reach: a two-tone siren.
    PutEffect(bank, sounds::kWarning, "warning", kAlarmLevel, {
        {.wave = W::Square, .length = 0.16, .f0 = 660, .attack = 0.005, .decay = 0.3, .sustain = 0.8f,
         .release = 0.03, .gain = 0.5f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2200},
        {.wave = W::Square, .start = 0.16, .length = 0.2, .f0 = 494, .attack = 0.005, .decay = 0.3, .sustain = 0.8f,
         .release = 0.06, .gain = 0.5f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2000},
        {.wave = W::Sine, .length = 0.36, .f0 = 247, .attack = 0.005, .decay = 0.3, .sustain = 0.6f,
         .release = 0.06, .gain = 0.35f},
    });

    // Two craft items merged, a random item made: a bright chime climbing a major chord.
    PutEffect(bank, sounds::kCraftMerge, "craft_merge", kJingleLevel, Join(
        Arpeggio(Bell(0, 0, 0.45, 0.5f, 2.0, 1.2f), {1046.5, 1318.5, 1568.0, 2093.0}, 0.06),
        {{.wave = W::Triangle, .length = 0.5, .f0 = 523.25, .attack = 0.005, .decay = 0.25, .release = 0.15,
          .gain = 0.3f}}));

    // An item picked up: a soft rising pop.
    PutEffect(bank, sounds::kCraftPickUp, "craft_pick_up", kPickupLevel, {
        {.wave = W::Sine, .length = 0.09, .f0 = 480, .f1 = 900, .glide = 0.05, .attack = 0.003, .decay = 0.04,
         .release = 0.02, .gain = 0.7f},
        {.wave = W::Triangle, .length = 0.05, .f0 = 1400, .attack = 0.003, .decay = 0.02, .gain = 0.15f},
    });

    // An item put down: a soft wooden tock.
    PutEffect(bank, sounds::kCraftPutDown, "craft_put_down", kPickupLevel, {
        {.wave = W::Sine, .length = 0.1, .f0 = 420, .f1 = 240, .glide = 0.04, .attack = 0.002, .decay = 0.035,
         .release = 0.02, .gain = 0.7f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.25f,
         .filter = F::BandPass, .cutoff0 = 1800, .resonance = 0.4f},
    });

    // An item thrown in the bin: a short whoosh down into a dull thud.
    PutEffect(bank, sounds::kCraftThrownAway, "craft_thrown_away", kPickupLevel, {
        {.wave = W::Noise, .length = 0.22, .f0 = 44100, .attack = 0.01, .decay = 0.1, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 3000, .cutoff1 = 400, .resonance = 0.4f},
        {.wave = W::Triangle, .length = 0.2, .f0 = 420, .f1 = 140, .attack = 0.003, .decay = 0.08, .gain = 0.4f},
        Thump(0.16, 160, 80, 0.1, 0.5f),
    });

    // Buttons of the map and the dialogs: a soft, short tap.
    PutEffect(bank, sounds::kClick, "click", kUiLevel, {
        {.wave = W::Sine, .length = 0.045, .f0 = 1250, .f1 = 900, .glide = 0.03, .attack = 0.002, .decay = 0.012,
         .release = 0.01, .gain = 0.8f},
        {.wave = W::Noise, .length = 0.012, .f0 = 44100, .attack = 0.001, .decay = 0.003, .gain = 0.15f,
         .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.3f},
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
        PutEffect(bank, sounds::kUpgradeBought, "upgrade_bought", kJingleLevel, notes);
    }

    // Battle, craft and box buttons: a rounder, lower tap than the map's click.
    PutEffect(bank, sounds::kClick2, "click2", kUiLevel, {
        {.wave = W::Triangle, .length = 0.05, .f0 = 760, .f1 = 620, .glide = 0.03, .attack = 0.003, .decay = 0.015,
         .release = 0.012, .gain = 0.8f},
        {.wave = W::Sine, .length = 0.03, .f0 = 1520, .attack = 0.002, .decay = 0.008, .gain = 0.2f},
    });

    // A box opens: the lid creaks up with a swell.
    PutEffect(bank, sounds::kBoxOpen, "box_open", kJingleLevel, {
        {.wave = W::Saw, .length = 0.35, .f0 = 160, .f1 = 420, .attack = 0.02, .decay = 0.2, .sustain = 0.4f,
         .release = 0.08, .gain = 0.45f, .filter = F::LowPass, .cutoff0 = 600, .cutoff1 = 3000, .resonance = 0.5f},
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.08, .decay = 0.15, .sustain = 0.2f,
         .release = 0.08, .gain = 0.3f, .filter = F::BandPass, .cutoff0 = 800, .cutoff1 = 4000, .resonance = 0.3f},
        Thump(0.3, 200, 90, 0.12, 0.4f),
    });

    // An item of the box is shown: a shimmer of high bells.
    PutEffect(bank, sounds::kItemShown, "item_shown", kJingleLevel, Join(
        Arpeggio(Bell(0, 0, 0.5, 0.4f, 2.0, 1.5f), {1568.0, 2093.0, 2637.0, 3136.0}, 0.05),
        {Bell(0.2, 784, 0.7, 0.3f, 1.0, 0.8f)}));

    // The unlock key stopped in the zone: a pleasant rising chime.
    PutEffect(bank, sounds::kKeyInZone, "key_in_zone", kJingleLevel, {
        Bell(0, 880, 0.3, 0.5f, 2.0, 1.2f),
        Bell(0.09, 1318.5, 0.5, 0.55f, 2.0, 1.2f),
        {.wave = W::Triangle, .start = 0.09, .length = 0.4, .f0 = 659.25, .attack = 0.005, .decay = 0.2,
         .release = 0.1, .gain = 0.2f},
    });

    // The key stopped outside: a soft falling "bonk", disappointed but not harsh.
    PutEffect(bank, sounds::kKeyOutOfZone, "key_out_of_zone", kAlarmLevel, {
        {.wave = W::Square, .length = 0.14, .f0 = 330, .attack = 0.004, .decay = 0.1, .sustain = 0.5f,
         .release = 0.03, .gain = 0.45f, .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 1400},
        {.wave = W::Square, .start = 0.14, .length = 0.26, .f0 = 233, .f1 = 220, .attack = 0.004, .decay = 0.15,
         .sustain = 0.4f, .release = 0.08, .gain = 0.45f, .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 1100},
    });
    // clang-format on
}

// The dinosaur's guns and spells.
void AddWeaponSounds(Bank& bank) {
    // clang-format off
    // Gun type 1 (machine gun), the speed attack, closing the info pop-up: a short punchy crack.
    PutEffect(bank, sounds::kBlasterShot, "blaster_shot", kShotLevel, {
        {.wave = W::Noise, .length = 0.07, .f0 = 44100, .attack = 0.001, .decay = 0.018, .gain = 0.9f,
         .filter = F::BandPass, .cutoff0 = 2600, .cutoff1 = 900, .resonance = 0.3f},
        Thump(0, 220, 70, 0.1, 0.7f),
        {.wave = W::Square, .length = 0.03, .f0 = 1300, .f1 = 500, .attack = 0.001, .decay = 0.008, .gain = 0.25f,
         .filter = F::LowPass, .cutoff0 = 5000},
    });

    // Gun type 2 (plasma): a wobbling zap that sinks through a resonant filter.
    PutEffect(bank, sounds::kPlasmaShot, "plasma_shot", kShotLevel, {
        {.wave = W::Saw, .length = 0.24, .f0 = 760, .f1 = 180, .attack = 0.002, .decay = 0.1, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::LowPass, .cutoff0 = 5000, .cutoff1 = 600, .resonance = 0.7f,
         .vibratoHz = 28, .vibratoDepth = 0.07f},
        {.wave = W::Sine, .length = 0.18, .f0 = 320, .f1 = 110, .attack = 0.002, .decay = 0.08, .gain = 0.5f},
    });

    // Bomber spell launch: a rising whoosh and a hollow thunk as the bombs leave.
    PutEffect(bank, sounds::kBomberLaunch, "bomber_launch", kShotLevel, {
        {.wave = W::Noise, .length = 0.5, .f0 = 44100, .attack = 0.12, .decay = 0.25, .sustain = 0.4f,
         .release = 0.2, .gain = 0.7f, .filter = F::BandPass, .cutoff0 = 400, .cutoff1 = 3000, .resonance = 0.5f},
        Thump(0, 180, 90, 0.18, 0.7f),
        {.wave = W::Sine, .start = 0.05, .length = 0.4, .f0 = 300, .f1 = 700, .attack = 0.05, .decay = 0.3,
         .release = 0.1, .gain = 0.2f},
    });

    // Gun type 3 (laser) and enemy 16's attack: the bright falling "pew".
    PutEffect(bank, sounds::kLaserShot, "laser_shot", kShotLevel, {
        {.wave = W::Square, .length = 0.16, .f0 = 2200, .f1 = 380, .glide = 0.12, .attack = 0.001, .decay = 0.07,
         .release = 0.03, .gain = 0.45f, .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 7000, .cutoff1 = 2000},
        {.wave = W::Sine, .length = 0.14, .f0 = 1800, .f1 = 300, .glide = 0.1, .attack = 0.001, .decay = 0.06,
         .gain = 0.45f, .fmRatio = 2, .fmIndex = 1.5f, .fmDecay = 0.04},
    });

    // Rockets (gun type 4, bosses 1 and 4): ignition, then a roaring trail that falls away.
    PutEffect(bank, sounds::kRocketLaunch, "rocket_launch", kShotLevel, {
        Blast(0, 0.7, 6000, 500, 0.8f, 0.3),
        {.wave = W::Saw, .length = 0.6, .f0 = 110, .f1 = 60, .attack = 0.01, .decay = 0.3, .sustain = 0.2f,
         .release = 0.2, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 900, .drive = 0.5f},
        Thump(0, 160, 60, 0.15, 0.6f),
    });

    // End of a burst: the breech racks back and forth.
    PutEffect(bank, sounds::kBurstEnd, "burst_end", kImpactLevel, {
        {.wave = W::Noise, .length = 0.035, .f0 = 44100, .attack = 0.001, .decay = 0.008, .gain = 0.7f,
         .filter = F::BandPass, .cutoff0 = 3200, .resonance = 0.6f},
        Bell(0, 1900, 0.08, 0.3f, 1.41, 2.5f),
        {.wave = W::Noise, .start = 0.09, .length = 0.035, .f0 = 44100, .attack = 0.001, .decay = 0.008,
         .gain = 0.8f, .filter = F::BandPass, .cutoff0 = 2400, .resonance = 0.6f},
        Bell(0.09, 1500, 0.1, 0.3f, 1.41, 2.5f),
    });

    // The mega bomb: the heaviest blast of the game, with a long rumble.
    PutEffect(bank, sounds::kMegaBomb, "mega_bomb", kBoomLevel, {
        Thump(0, 120, 28, 1.6, 1.f),
        Blast(0, 1.8, 5000, 180, 0.9f, 0.5),
        {.wave = W::Noise, .start = 0.05, .length = 1.4, .f0 = 900, .attack = 0.05, .decay = 0.6, .release = 0.5,
         .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 600, .drive = 1.f},
        {.wave = W::Noise, .length = 0.6, .f0 = 44100, .attack = 0.001, .decay = 0.12, .gain = 0.3f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });

    // The gun's bomb and the plasma spike landing: a solid boom.
    PutEffect(bank, sounds::kExplosion, "explosion", kBoomLevel, {
        Thump(0, 140, 36, 0.8, 1.f),
        Blast(0, 0.9, 4500, 300, 0.8f, 0.22),
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.001, .decay = 0.06, .gain = 0.25f,
         .filter = F::HighPass, .cutoff0 = 2500},
    });

    // The harpoon at the end of its throw: the line zips out and the head clanks.
    PutEffect(bank, sounds::kHarpoon, "harpoon", kShotLevel, {
        {.wave = W::Noise, .length = 0.22, .f0 = 44100, .attack = 0.02, .decay = 0.1, .sustain = 0.1f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 600, .cutoff1 = 5000, .resonance = 0.6f},
        Bell(0.12, 1200, 0.35, 0.45f, 2.41, 3.f),
        Thump(0.12, 240, 120, 0.08, 0.4f),
    });

    // The electro field's tick: a crackling buzz.
    PutEffect(bank, sounds::kElectroHit, "electro_hit", kSustainLevel, {
        {.wave = W::Square, .length = 0.35, .f0 = 95, .attack = 0.003, .decay = 0.2, .sustain = 0.4f,
         .release = 0.08, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 3000, .resonance = 0.4f,
         .vibratoHz = 47, .vibratoDepth = 0.35f},
        {.wave = W::Noise, .length = 0.3, .f0 = 9000, .attack = 0.002, .decay = 0.12, .sustain = 0.2f,
         .release = 0.08, .gain = 0.35f, .filter = F::HighPass, .cutoff0 = 2500, .tremoloHz = 31,
         .tremoloDepth = 0.8f},
        {.wave = W::Saw, .length = 0.1, .f0 = 1800, .f1 = 600, .attack = 0.001, .decay = 0.04, .gain = 0.2f},
    });

    // The drone's shot: a small, high pip.
    PutEffect(bank, sounds::kDroneShot, "drone_shot", kShotLevel, {
        {.wave = W::Square, .length = 0.07, .f0 = 1900, .f1 = 1100, .attack = 0.001, .decay = 0.03, .gain = 0.5f,
         .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Noise, .length = 0.015, .f0 = 44100, .attack = 0.001, .decay = 0.004, .gain = 0.2f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });

    // The drone deployed: a servo whirs up, then two beeps.
    PutEffect(bank, sounds::kDroneDeployed, "drone_deployed", kJingleLevel, {
        {.wave = W::Saw, .length = 0.3, .f0 = 200, .f1 = 700, .attack = 0.02, .decay = 0.2, .sustain = 0.6f,
         .release = 0.05, .gain = 0.35f, .filter = F::LowPass, .cutoff0 = 800, .cutoff1 = 3000,
         .vibratoHz = 18, .vibratoDepth = 0.04f},
        {.wave = W::Sine, .start = 0.3, .length = 0.06, .f0 = 1760, .attack = 0.002, .decay = 0.03, .gain = 0.35f},
        {.wave = W::Sine, .start = 0.38, .length = 0.09, .f0 = 2350, .attack = 0.002, .decay = 0.04, .gain = 0.35f},
    });

    // The flame: a roar that flutters.
    PutEffect(bank, sounds::kFire, "fire", kSustainLevel, {
        {.wave = W::Noise, .length = 1.0, .f0 = 44100, .attack = 0.1, .decay = 0.4, .sustain = 0.55f, .release = 0.3,
         .gain = 0.9f, .filter = F::LowPass, .cutoff0 = 900, .cutoff1 = 1800, .resonance = 0.2f,
         .tremoloHz = 11, .tremoloDepth = 0.35f},
        {.wave = W::Noise, .length = 0.9, .f0 = 3000, .attack = 0.05, .decay = 0.3, .sustain = 0.2f, .release = 0.2,
         .gain = 0.3f, .filter = F::HighPass, .cutoff0 = 2000},
        {.wave = W::Saw, .length = 0.9, .f0 = 70, .f1 = 55, .attack = 0.1, .decay = 0.3, .sustain = 0.6f,
         .release = 0.25, .gain = 0.3f, .filter = F::LowPass, .cutoff0 = 250},
    });

    // A plasma spike: charging up, then the zap as it dives.
    PutEffect(bank, sounds::kPlasmaSpike, "plasma_spike", kShotLevel, {
        {.wave = W::Sine, .length = 0.45, .f0 = 220, .f1 = 1400, .attack = 0.01, .decay = 0.3, .sustain = 0.5f,
         .release = 0.1, .gain = 0.45f, .vibratoHz = 25, .vibratoDepth = 0.04f},
        {.wave = W::Saw, .length = 0.45, .f0 = 110, .f1 = 700, .attack = 0.01, .decay = 0.3, .sustain = 0.5f,
         .release = 0.1, .gain = 0.3f, .filter = F::LowPass, .cutoff0 = 500, .cutoff1 = 5000, .resonance = 0.6f},
        {.wave = W::Noise, .start = 0.38, .length = 0.1, .f0 = 44100, .attack = 0.001, .decay = 0.04, .gain = 0.35f,
         .filter = F::HighPass, .cutoff0 = 2000},
    });

    // The laser beam from the sky: a long, swelling hum with a high whine.
    PutEffect(bank, sounds::kLaserBeam, "laser_beam", kSustainLevel, {
        {.wave = W::Saw, .length = 1.6, .f0 = 110, .attack = 0.15, .decay = 0.4, .sustain = 0.75f, .release = 0.4,
         .gain = 0.45f, .filter = F::LowPass, .cutoff0 = 700, .cutoff1 = 1600, .resonance = 0.5f,
         .vibratoHz = 6, .vibratoDepth = 0.01f, .unison = 3, .detune = 12},
        {.wave = W::Sine, .length = 1.6, .f0 = 880, .attack = 0.2, .decay = 0.4, .sustain = 0.6f, .release = 0.4,
         .gain = 0.2f, .vibratoHz = 9, .vibratoDepth = 0.02f},
        {.wave = W::Noise, .length = 1.6, .f0 = 44100, .attack = 0.1, .decay = 0.4, .sustain = 0.8f, .release = 0.4,
         .gain = 0.1f, .filter = F::BandPass, .cutoff0 = 4000, .resonance = 0.3f, .tremoloHz = 20,
         .tremoloDepth = 0.5f},
    });
    // clang-format on
}

// Blows and hits, and what is destroyed.
void AddImpactSounds(Bank& bank) {
    // clang-format off
    // An enemy destroyed: a metal crunch over a short boom.
    PutEffect(bank, sounds::kEnemyDestroyed, "enemy_destroyed", kBoomLevel, {
        Thump(0, 170, 45, 0.45, 0.8f),
        Blast(0, 0.5, 7000, 600, 0.7f, 0.12),
        Bell(0, 420, 0.35, 0.35f, 2.76, 4.f),
        Bell(0.03, 610, 0.25, 0.25f, 3.17, 3.f),
    });

    // Boss explosions and an enemy rocket shot down: a double blast with debris.
    PutEffect(bank, sounds::kBossExplosion, "boss_explosion", kBoomLevel, {
        Thump(0, 110, 30, 1.2, 1.f),
        Blast(0, 1.3, 4000, 200, 0.9f, 0.4),
        Thump(0.22, 90, 30, 0.9, 0.7f),
        Blast(0.22, 0.9, 2500, 200, 0.6f, 0.3),
        Bell(0.05, 330, 0.5, 0.25f, 2.76, 4.f),
    });

    // The punch: a heavy body blow.
    PutEffect(bank, sounds::kPunch, "punch", kImpactLevel, {
        Thump(0, 170, 55, 0.16, 1.f),
        {.wave = W::Noise, .length = 0.06, .f0 = 44100, .attack = 0.001, .decay = 0.015, .gain = 0.6f,
         .filter = F::LowPass, .cutoff0 = 2500},
    });

    // The bite: two crunching chomps and the click of teeth.
    PutEffect(bank, sounds::kBite, "bite", kImpactLevel, {
        {.wave = W::Noise, .length = 0.06, .f0 = 44100, .attack = 0.001, .decay = 0.02, .gain = 0.7f,
         .filter = F::BandPass, .cutoff0 = 1400, .resonance = 0.4f},
        Thump(0.02, 200, 80, 0.1, 0.6f),
        {.wave = W::Noise, .start = 0.08, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025,
         .gain = 0.8f, .filter = F::BandPass, .cutoff0 = 1100, .resonance = 0.4f},
        Bell(0.08, 2600, 0.05, 0.2f, 1.5, 1.f),
    });

    // Hits on enemies: three metallic impacts, so a hail of them does not drone.
    PutEffect(bank, sounds::kHit1, "hit_1", kImpactLevel, {
        {.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.012, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 3000, .resonance = 0.4f},
        Bell(0, 880, 0.12, 0.4f, 2.76, 3.f),
    });

    PutEffect(bank, sounds::kHit2, "hit_2", kImpactLevel, {
        {.wave = W::Noise, .length = 0.05, .f0 = 44100, .attack = 0.001, .decay = 0.014, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 2200, .resonance = 0.4f},
        Bell(0, 700, 0.14, 0.4f, 3.17, 3.f),
        Thump(0, 180, 90, 0.06, 0.3f),
    });

    PutEffect(bank, sounds::kHit3, "hit_3", kImpactLevel, {
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 4200, .resonance = 0.4f},
        Bell(0, 1120, 0.1, 0.35f, 2.41, 2.5f),
    });
    // clang-format on
}

// The bosses' own attacks.
void AddBossSounds(Bank& bank) {
    // clang-format off
    // Boss 2's shot: a deep cannon cough.
    PutEffect(bank, sounds::kBoss2Shot, "boss2_shot", kShotLevel, {
        {.wave = W::Saw, .length = 0.22, .f0 = 380, .f1 = 110, .attack = 0.001, .decay = 0.08, .sustain = 0.1f,
         .gain = 0.5f, .filter = F::LowPass, .cutoff0 = 2500, .cutoff1 = 400, .resonance = 0.3f},
        Thump(0, 150, 50, 0.2, 0.7f),
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025, .gain = 0.35f,
         .filter = F::LowPass, .cutoff0 = 3000},
    });

    // Boss 4's gun: a heavy cannon with a ringing barrel.
    PutEffect(bank, sounds::kBoss4Shot, "boss4_shot", kShotLevel, {
        Thump(0, 130, 40, 0.3, 1.f),
        Blast(0, 0.3, 5000, 700, 0.6f, 0.06),
        Bell(0, 260, 0.3, 0.2f, 1.41, 3.f),
    });

    // Boss 3's leg: a ground-shaking stomp.
    PutEffect(bank, sounds::kBoss3LegAttack, "boss3_leg_attack", kBoomLevel, {
        Thump(0, 90, 30, 0.45, 1.f),
        Blast(0, 0.3, 1800, 200, 0.6f, 0.08),
        Bell(0, 180, 0.3, 0.2f, 1.41, 2.f),
    });

    // Boss 3's hand: a swipe that ends in a clang.
    PutEffect(bank, sounds::kBoss3HandAttack, "boss3_hand_attack", kImpactLevel, {
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.08, .decay = 0.15, .sustain = 0.2f,
         .release = 0.06, .gain = 0.6f, .filter = F::BandPass, .cutoff0 = 500, .cutoff1 = 3500, .resonance = 0.5f},
        Bell(0.18, 520, 0.35, 0.45f, 2.76, 3.5f),
        Thump(0.18, 180, 70, 0.12, 0.5f),
    });
    // clang-format on
}

// The enemies' own attack sounds (their templates' attack sound numbers), one per kind.
void AddEnemyAttackSounds(Bank& bank) {
    // clang-format off
    PutEffect(bank, sounds::kEnemyClaw, "enemy_claw", kImpactLevel, {  // a scratching swipe
        {.wave = W::Noise, .length = 0.12, .f0 = 44100, .attack = 0.01, .decay = 0.04, .gain = 0.6f,
         .filter = F::BandPass, .cutoff0 = 5000, .cutoff1 = 2000, .resonance = 0.4f},
        {.wave = W::Square, .length = 0.09, .f0 = 900, .f1 = 380, .attack = 0.002, .decay = 0.04, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 3500},
    });

    PutEffect(bank, sounds::kEnemyBlaster, "enemy_blaster", kShotLevel, {  // a buzzy bolt, lower than the dinosaur's
        {.wave = W::Square, .length = 0.14, .f0 = 820, .f1 = 240, .attack = 0.002, .decay = 0.07, .gain = 0.5f,
         .duty = 0.35f, .filter = F::LowPass, .cutoff0 = 4000, .resonance = 0.3f},
        {.wave = W::Noise, .length = 0.05, .f0 = 30000, .attack = 0.001, .decay = 0.02, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 4800},
    });

    PutEffect(bank, sounds::kEnemyRam, "enemy_ram", kImpactLevel, {  // a heavy body slam
        Thump(0, 130, 48, 0.28, 1.f),
        {.wave = W::Noise, .length = 0.12, .f0 = 6000, .attack = 0.001, .decay = 0.05, .gain = 0.5f,
         .filter = F::LowPass, .cutoff0 = 1600},
    });

    PutEffect(bank, sounds::kEnemySmash, "enemy_smash", kBoomLevel, {  // a crushing two-handed smash
        Thump(0, 95, 34, 0.38, 1.f),
        {.wave = W::Square, .length = 0.2, .f0 = 160, .f1 = 60, .attack = 0.002, .decay = 0.08, .gain = 0.3f,
         .filter = F::LowPass, .cutoff0 = 1500},
        Blast(0, 0.22, 4000, 400, 0.5f, 0.07),
    });

    PutEffect(bank, sounds::kEnemySaw, "enemy_saw", kSustainLevel, {  // a whining circular saw
        {.wave = W::Saw, .length = 0.32, .f0 = 560, .f1 = 640, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
         .release = 0.06, .gain = 0.4f, .filter = F::LowPass, .cutoff0 = 4800, .resonance = 0.3f, .vibratoHz = 38,
         .vibratoDepth = 0.06f},
        {.wave = W::Noise, .length = 0.3, .f0 = 44100, .attack = 0.01, .decay = 0.1, .sustain = 0.3f, .gain = 0.22f,
         .filter = F::HighPass, .cutoff0 = 4800},
    });

    PutEffect(bank, sounds::kEnemySniper, "enemy_sniper", kShotLevel, {  // a thin, high shot that falls away
        {.wave = W::Sine, .length = 0.22, .f0 = 3200, .f1 = 700, .attack = 0.001, .decay = 0.1, .gain = 0.5f},
        {.wave = W::Triangle, .length = 0.18, .f0 = 1500, .f1 = 380, .attack = 0.001, .decay = 0.08, .gain = 0.35f},
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.3f,
         .filter = F::HighPass, .cutoff0 = 3000},
    });

    PutEffect(bank, sounds::kEnemyDrill, "enemy_drill", kSustainLevel, {  // a grinding drill
        {.wave = W::Square, .length = 0.36, .f0 = 260, .f1 = 330, .attack = 0.02, .decay = 0.2, .sustain = 0.5f,
         .release = 0.06, .gain = 0.38f, .duty = 0.3f, .filter = F::LowPass, .cutoff0 = 2500, .resonance = 0.3f,
         .vibratoHz = 45, .vibratoDepth = 0.12f},
        {.wave = W::Noise, .length = 0.34, .f0 = 5000, .attack = 0.01, .decay = 0.15, .sustain = 0.3f, .gain = 0.28f,
         .filter = F::BandPass, .cutoff0 = 2500, .resonance = 0.3f},
    });

    PutEffect(bank, sounds::kEnemySpikes, "enemy_spikes", kShotLevel, {  // spikes flung out with a ping
        {.wave = W::Noise, .length = 0.08, .f0 = 44100, .attack = 0.001, .decay = 0.025, .gain = 0.5f,
         .filter = F::HighPass, .cutoff0 = 3500},
        Bell(0, 1250, 0.18, 0.4f, 2.41, 2.f),
    });

    PutEffect(bank, sounds::kEnemyHammer, "enemy_hammer", kImpactLevel, {  // a hammer on metal
        Bell(0, 610, 0.45, 0.55f, 1.41, 3.f),
        Bell(0, 1230, 0.2, 0.2f, 2.76, 2.f),
        {.wave = W::Noise, .length = 0.04, .f0 = 44100, .attack = 0.001, .decay = 0.012, .gain = 0.5f,
         .filter = F::BandPass, .cutoff0 = 3000, .resonance = 0.3f},
    });

    PutEffect(bank, sounds::kEnemyCannon, "enemy_cannon", kBoomLevel, {  // a field gun
        Blast(0, 0.45, 4000, 300, 0.9f, 0.16),
        Thump(0, 85, 38, 0.38, 0.9f),
    });

    PutEffect(bank, sounds::kEnemyFlame, "enemy_flame", kSustainLevel, {  // a gout of fire
        {.wave = W::Noise, .length = 0.55, .f0 = 44100, .attack = 0.06, .decay = 0.25, .sustain = 0.5f,
         .release = 0.18, .gain = 0.9f, .filter = F::LowPass, .cutoff0 = 600, .cutoff1 = 2000, .resonance = 0.2f,
         .tremoloHz = 13, .tremoloDepth = 0.3f},
        {.wave = W::Saw, .length = 0.5, .f0 = 110, .f1 = 80, .attack = 0.05, .decay = 0.2, .sustain = 0.4f,
         .release = 0.15, .gain = 0.28f, .filter = F::LowPass, .cutoff0 = 700},
    });

    PutEffect(bank, sounds::kEnemyRapidShot, "enemy_rapid_shot", kShotLevel, {  // two quick pips
        {.wave = W::Square, .length = 0.06, .f0 = 1500, .f1 = 600, .attack = 0.001, .decay = 0.025, .gain = 0.45f,
         .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Square, .start = 0.07, .length = 0.06, .f0 = 1450, .f1 = 580, .attack = 0.001, .decay = 0.025,
         .gain = 0.42f, .duty = 0.25f, .filter = F::LowPass, .cutoff0 = 6000},
        {.wave = W::Noise, .length = 0.13, .f0 = 20000, .attack = 0.001, .decay = 0.05, .gain = 0.22f,
         .filter = F::LowPass, .cutoff0 = 4800},
    });

    PutEffect(bank, sounds::kEnemyPincer, "enemy_pincer", kImpactLevel, {  // snip-snip
        {.wave = W::Noise, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::HighPass, .cutoff0 = 5000},
        Bell(0, 720, 0.06, 0.35f, 1.5, 1.5f),
        {.wave = W::Noise, .start = 0.09, .length = 0.03, .f0 = 44100, .attack = 0.001, .decay = 0.01, .gain = 0.6f,
         .filter = F::HighPass, .cutoff0 = 5000},
        Bell(0.09, 640, 0.06, 0.35f, 1.5, 1.5f),
    });

    PutEffect(bank, sounds::kEnemyCrusher, "enemy_crusher", kBoomLevel, {  // a press coming down
        Thump(0, 72, 28, 0.5, 1.f),
        {.wave = W::Noise, .length = 0.3, .f0 = 1500, .attack = 0.002, .decay = 0.12, .gain = 0.5f,
         .filter = F::LowPass, .cutoff0 = 1200},
        {.wave = W::Square, .length = 0.25, .f0 = 115, .f1 = 50, .attack = 0.002, .decay = 0.1, .gain = 0.28f,
         .filter = F::LowPass, .cutoff0 = 900},
    });
    // clang-format on
}

}  // namespace

void AddEffects(Bank& bank) {
    AddScreenSounds(bank);
    AddWeaponSounds(bank);
    AddImpactSounds(bank);
    AddBossSounds(bank);
    AddEnemyAttackSounds(bank);

    // Numbers without a use of their own: a soft blip, a little higher for each number, so a
    // template configured with one still sounds.
    for (int n = 2; n < sounds::kCount; ++n)
        if (!bank[n] && n != sounds::kFinaleTheme)  // the theme is made beside the effects
            PutEffect(
                bank, n, "spare", kUiLevel,
                {{.wave = W::Sine, .length = 0.06, .f0 = 400.0 + 20.0 * n, .decay = 0.03, .gain = 0.5f}});
}

}  // namespace content::sound
