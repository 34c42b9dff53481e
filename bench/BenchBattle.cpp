// Battle benchmarks: one frame in the middle of the heaviest fight the level tables hold (row 110),
// and stage 1 played headless, in-process and as the whole program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "battle/LevelManager.hpp"
#include "content/Content.hpp"
#include "content/GameManagerPrefab.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"

extern char** environ;

using namespace engine;

namespace {

// ------------------------------------------------------------------ the row-110 fight

constexpr double kFrameSeconds = 1.0 / 60;
constexpr uint64_t kFightSeed = 110;
// Row 110 is stage 22, level 0 (five levels a stage): 50 each of enemy types 1..4 of the last map.
constexpr int kRowStage = 22;
constexpr int kRowLevel = 0;
// The dinosaur of a player at the endless row: the best armour, a helmet and a gun of the upper middle
// (gun 14: plasma, the electro field and the plasma spikes), spells at level 12. It loses after
// about 275 s with some 90 of the 200 enemies left, so the nearest enemies live long enough to
// strike back; in the best gear it would kill each before its first blow.
constexpr int kHelmet = 12;
constexpr int kArmor = 19;
constexpr int kWeapon = 14;
constexpr int kSpellLevel = 12;
// Virtual seconds of fighting at least before the timed frames: the wave has long created its 200
// enemies (that takes about 55 s), some 50 have died and the dinosaur is at about half its hit
// points, halfway through the fight.
constexpr double kWarmUpSeconds = 120;
// Frames timed from one start (20 s of the fight) before it is rebuilt from the same seed, so every
// timed frame lies in the middle of the fight and every run times the same frames.
constexpr int kFramesPerFight = 1200;
constexpr double kMaxDriveSeconds = 180;  // giving up on reaching the fight (virtual seconds)
// Scene objects of the spells and the drone (the pooled speed-attack shots count as shots).
constexpr const char* kSpellObjects[] = {"Garpun",        "SpellElectro", "SpellFire", "SpellLaser",
                                         "SpellMegaBomb", "SpellSpike",   "Dron",      "DronBullet"};

// What the frame is working on, counted from the game's own objects.
struct FightCounts {
    int enemiesAlive = 0;   // in enemyArr
    int enemiesActive = 0;  // woken by the dinosaur's approach
    int inReach = 0;        // active and within their attack distance of the dinosaur
    int attacking = 0;      // playing their attack clip
    int shots = 0;          // player bullets, plasma, lasers, rockets, speed-attack shots, bombs
    int scrap = 0;
    int numbers = 0;  // damage numbers
    int spells = 0;   // spell and drone objects in the scene
    int objects = 0;
};

int ActiveOfKind(const ObjectPooler& pool, PooledObjectType kind) {
    auto it = pool._poolMasters.find(kind);
    if (it == pool._poolMasters.end() || !it->second) return 0;
    int n = 0;
    for (GameObject* child : it->second->transform.children()) n += child->activeSelf();
    return n;
}

bool IsSpellObject(const std::string& name) {
    for (const char* spell : kSpellObjects)
        if (name == spell) return true;
    return false;
}

// The real battle of row 110 in a headless engine of its own, driven by a player who presses every
// ready action button.
class Row110Fight final {
public:
    // Builds the battle, fights for kWarmUpSeconds after the dinosaur reached the battle area, then
    // on to the first frame in full swing: an enemy in its attack, a shot and a spell in flight.
    // False with `error` set when the fight was not reached (or was lost or won on the way).
    bool Start(std::string& error) {
        engine_.reset();  // the single instances of the last fight go first
        engine_ = std::make_unique<Engine>();
        Engine& e = *engine_;
        e.random().Seed(kFightSeed);
        content::RegisterContent(e);
        e.Instantiate(content::GameManagerPrefab());
        e.Instantiate(content::SoundManagerPrefab());
        GameManager* gm = GameManager::instance;
        if (!gm) return Fail(error, "no game state");
        gm->Init_vars();
        gm->curStage = kRowStage;
        gm->curLevel = kRowLevel;
        gm->helmet_id = kHelmet;
        gm->armor_id = kArmor;
        gm->weapon_id = kWeapon;
        gm->spell_levels_arr.fill(kSpellLevel);
        e.LoadSceneNow("Battle");
        e.RunFrames(1);
        LevelManager* lm = gm->LM.get();
        if (!lm || lm->level_id != 110) return Fail(error, "the battle did not set up row 110");

        double battleSince = -1;
        for (;;) {
            if (e.time() >= kMaxDriveSeconds || (lm->state != LevelStates::Start && !InFight()))
                return Fail(error, "the fight was not reached: " + Describe());
            Frame();
            if (battleSince < 0 && lm->state == LevelStates::Battle) battleSince = e.time();
            if (battleSince < 0 || e.time() < battleSince + kWarmUpSeconds) continue;
            const FightCounts c = Count();
            if (c.attacking > 0 && c.shots > 0 && c.spells > 0) break;
        }
        framesLeft_ = kFramesPerFight;
        fightSeconds_ = e.time() - battleSince;
        return true;
    }

    // One frame as the game runs it, after pressing what is ready (what the built-in player does).
    void Frame() {
        PressReadyButtons();
        engine_->Frame(kFrameSeconds);
        --framesLeft_;
    }

    bool Spent() const { return framesLeft_ <= 0; }
    // Virtual seconds the fight had lasted at the first timed frame.
    double FightSeconds() const { return fightSeconds_; }

    // The fight is on: the battle runs and the dinosaur, alive, attacks enemies that are left.
    // (Which enemies are in reach and attacking changes from frame to frame; the counters say.)
    bool InFight() const {
        GameManager* gm = GameManager::instance;
        LevelManager* lm = gm ? gm->LM.get() : nullptr;
        Player* p = gm ? gm->player.get() : nullptr;
        if (!lm || !p || lm->state != LevelStates::Battle || p->state != PlayerStates::Attack) return false;
        return p->curHp > 0 && !gm->enemyArr.empty();
    }

    FightCounts Count() const {
        FightCounts c;
        GameManager* gm = GameManager::instance;
        Player* p = gm ? gm->player.get() : nullptr;
        if (!gm || !p) return c;
        const float px = p->transform().position().x;
        for (const auto& ref : gm->enemyArr) {
            EnemyBase* en = ref.get();
            if (!en) continue;
            ++c.enemiesAlive;
            if (!en->isActive) continue;
            ++c.enemiesActive;
            c.inReach += en->transform().position().x - px < en->attackDistanse;
            if (Animator* a = en->animator.get()) c.attacking += a->CurrentState().ends_with("_Attack");
        }
        if (const ObjectPooler* pool = ObjectPooler::Instance) {
            for (PooledObjectType kind :
                 {PooledObjectType::Bullet, PooledObjectType::Plasma, PooledObjectType::Laser,
                  PooledObjectType::Rocket, PooledObjectType::SpellBullet, PooledObjectType::GunBomb})
                c.shots += ActiveOfKind(*pool, kind);
            c.scrap = ActiveOfKind(*pool, PooledObjectType::Scrap);
            c.numbers = ActiveOfKind(*pool, PooledObjectType::Damage);
        }
        for (const auto& go : engine_->objects()) {
            if (!go->activeInHierarchy()) continue;
            ++c.objects;
            c.spells += IsSpellObject(go->name);
        }
        return c;
    }

    std::string Describe() const {
        GameManager* gm = GameManager::instance;
        LevelManager* lm = gm ? gm->LM.get() : nullptr;
        Player* p = gm ? gm->player.get() : nullptr;
        const FightCounts c = Count();
        return "t=" + std::to_string(engine_->time()) + " battle=" + (lm ? lm->state : "none") +
               " player=" + (p ? p->state + " hp " + std::to_string(p->curHp) : "none") +
               " alive=" + std::to_string(c.enemiesAlive) + " active=" + std::to_string(c.enemiesActive) +
               " inReach=" + std::to_string(c.inReach) + " attacking=" + std::to_string(c.attacking) +
               " shots=" + std::to_string(c.shots) + " scrap=" + std::to_string(c.scrap) +
               " numbers=" + std::to_string(c.numbers) + " spells=" + std::to_string(c.spells);
    }

    Engine& engine() { return *engine_; }

private:
    static bool Fail(std::string& error, std::string what) {
        error = std::move(what);
        return false;
    }

    void PressReadyButtons() {
        GameManager* gm = GameManager::instance;
        Player* p = gm ? gm->player.get() : nullptr;
        if (!p) return;
        WeaponController* gun = p->weapon.get();
        for (ActionBtnBase* b : {p->btn_1.get(), gun ? gun->btn_2.get() : nullptr,
                                 gun ? gun->btn_3.get() : nullptr, gun ? gun->btn_4.get() : nullptr})
            if (b && b->isAvaliable && b->gameObject().activeInHierarchy()) b->Action();
    }

    std::unique_ptr<Engine> engine_;
    int framesLeft_ = 0;
    double fightSeconds_ = 0;
};

// One simulated frame (no rendering) in the middle of the real row-110 fight: the battle scene with
// 200 enemies of the last map against the dinosaur, whose player presses every ready button; the
// nearest enemies in reach and attacking, shots, spells, scrap and damage numbers as the fight makes
// them. Every 1200 timed frames the fight is rebuilt from the same seed (untimed), so no frame is
// from its end. The counters are means over the timed frames.
void BM_BattleFrameRow110(benchmark::State& state) {
    Debug::SetEcho(false);
    Row110Fight fight;
    std::string error;
    if (!fight.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FightCounts sum;
    int64_t frames = 0, outOfFight = 0;
    for (auto _ : state) {
        fight.Frame();
        state.PauseTiming();
        const FightCounts c = fight.Count();
        sum.enemiesAlive += c.enemiesAlive;
        sum.inReach += c.inReach;
        sum.attacking += c.attacking;
        sum.shots += c.shots;
        sum.scrap += c.scrap;
        sum.numbers += c.numbers;
        sum.spells += c.spells;
        sum.objects += c.objects;
        ++frames;
        outOfFight += !fight.InFight();
        if (fight.Spent() && !fight.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
    }
    auto mean = [frames](int64_t total) { return frames ? static_cast<double>(total) / frames : 0.0; };
    state.counters["enemiesAlive"] = mean(sum.enemiesAlive);
    state.counters["inReach"] = mean(sum.inReach);
    state.counters["attacking"] = mean(sum.attacking);
    state.counters["shots"] = mean(sum.shots);
    state.counters["spells"] = mean(sum.spells);
    state.counters["scrap"] = mean(sum.scrap);
    state.counters["numbers"] = mean(sum.numbers);
    state.counters["objects"] = mean(sum.objects);
    // Share of timed frames after which the fight was not in full swing (should stay near 0).
    state.counters["offFight"] = mean(outOfFight);
    state.counters["fightSeconds"] = fight.FightSeconds();
}

// ------------------------------------------------------------------ stage 1 headless

namespace fs = std::filesystem;

// Stage 1 from the map back to the map with the built-in player, in god mode so it always ends.
struct Stage1Run {
    fs::path dir = fs::temp_directory_path() / ("voltrex_bench_stage1_" + std::to_string(::getpid()));
    fs::path script = dir / "stage1.txt";
    fs::path dump = dir / "dump.json";

    // A fresh data directory (so every run starts with the consent and the intro) and the script.
    void Prepare() const {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream s(script);
        s << "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map 600\ndump "
          << dump.string() << "\nquit\n";
    }
    std::vector<std::string> Args() const {
        return {"--headless", "--data-dir", (dir / "data").string(),
                "--autoplay", "--script",   script.string()};
    }
    // Virtual seconds the run lasted, from its dump; 0 when there is none.
    double LoopTime() const {
        std::ifstream d(dump);
        std::string text((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
        const auto at = text.find("\"loopTime\":");
        return at == std::string::npos ? 0 : std::atof(text.c_str() + at + 11);
    }
    ~Stage1Run() { fs::remove_all(dir); }
};

// The run inside this process (app::RunApp): content, sounds and the frame loop, but none of the
// program's start-up (loading, dynamic linking) and with whatever this process has cached already.
// `speedup` is virtual seconds per wall-clock second.
void BM_Stage1Headless(benchmark::State& state) {
    Stage1Run run;
    double wall = 0, virt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.Prepare();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = app::RunApp(run.Args());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        virt += run.LoopTime();
    }
    state.counters["speedup"] = wall > 0 ? virt / wall : 0;
}

// The whole program: ./voltrex started as a process (posix_spawn of the built binary) and timed
// from the spawn to its exit, start-up and shut-down included, as a player or a CI job runs it.
void BM_Stage1HeadlessProcess(benchmark::State& state) {
#ifdef VOLTREX_BINARY
    const std::string binary = VOLTREX_BINARY;
#else
    const std::string binary = "./voltrex";
#endif
    Stage1Run run;
    double wall = 0, virt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.Prepare();
        std::vector<std::string> args = run.Args();
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + binary).c_str());
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        virt += run.LoopTime();
    }
    state.counters["speedup"] = wall > 0 ? virt / wall : 0;
}

}  // namespace

BENCHMARK(BM_BattleFrameRow110)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage1Headless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stage1HeadlessProcess)->Unit(benchmark::kMillisecond)->Iterations(1);
