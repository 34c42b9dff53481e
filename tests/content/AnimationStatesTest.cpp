// Every animator state the game plays exists in its object's animators with the events its
// behaviour counts on, and every event of every clip reaches an operation on its object. The
// states come from the behaviours' own tables (PlayerClips, GunClips, EnemyBase::PlayedStates, ...),
// the objects from a walk through the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "GameWalk.hpp"
#include "content/EnemyTemplates.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/FinalDino.hpp"
#include "enemies/Final_Egg.hpp"
#include "engine/Animator.hpp"
#include "screens/DinoCraft.hpp"

namespace {

struct Checks {
    std::set<std::string> seen;  // "owner state" pairs checked

    // `state` is played on an animator of `owner`'s object or below it, with each event named.
    void Expect(const engine::Component& owner, const std::string& state, const engine::PlayedState& want) {
        const std::string what = std::string(owner.TypeName()) + " " + state;
        if (!seen.insert(what).second) return;
        const engine::AnimationClip* clip = nullptr;
        for (const engine::Animator* a : owner.gameObject().GetComponentsInChildren<engine::Animator>(true))
            if ((clip = a->ClipOf(state))) break;
        if (!clip) {
            ADD_FAILURE() << what << ": no animator has the state";
            return;
        }
        for (const char* op : want.events) {
            if (!op) continue;
            const bool has = std::any_of(clip->events.begin(), clip->events.end(),
                                         [op](const engine::AnimationEvent& ev) { return ev.op == op; });
            EXPECT_TRUE(has) << what << ": no " << op << " event";
        }
    }

    template <class T>
    void ExpectTable(engine::Engine& e, std::span<const engine::PlayedState> table) {
        for (const T* owner : e.FindObjectsOfType<T>(true))
            for (const engine::PlayedState& s : table) Expect(*owner, s.name, s);
    }

    void Visit(engine::Engine& e) {
        ExpectTable<Player>(e, PlayerClips::kPlayed);
        ExpectTable<WeaponController>(e, GunClips::kPlayed);
        ExpectTable<Boss4gun>(e, Boss4gun::kPlayed);
        ExpectTable<FinalDino>(e, FinalDino::kPlayed);
        ExpectTable<Final_Egg>(e, Final_Egg::kPlayed);
        ExpectTable<DinoCraft>(e, DinoCraft::kPlayed);
        for (const EnemyBase* enemy : e.FindObjectsOfType<EnemyBase>(true))
            for (const engine::PlayedState& s : enemy->PlayedStates())
                Expect(*enemy, enemy->StateName(s.name), s);
        ExpectEventsReachTheirObject(e);
    }

    // An event goes to the animator's own object (SendMessage): some component there publishes it.
    void ExpectEventsReachTheirObject(engine::Engine& e) {
        for (const auto& go : e.objects())
            for (const engine::Animator* a : go->GetComponents<engine::Animator>())
                for (const std::string& state : a->StateNames())
                    for (const engine::AnimationEvent& ev : a->ClipOf(state)->events) {
                        const std::string what = go->name + " " + state + " " + ev.op;
                        if (!seen.insert(what).second) continue;
                        const bool published =
                            std::any_of(go->components().begin(), go->components().end(), [&](const auto& c) {
                                const engine::OpTable* ops = c->GetOps();
                                return ops && ops->count(ev.op);
                            });
                        EXPECT_TRUE(published) << what << ": nothing on the object answers it";
                    }
    }
};

TEST(AnimationStates, EveryPlayedStateExistsWithItsEvents) {
    engine::Engine engine;
    Checks checks;
    game_walk::Walk(engine, [&](engine::Engine& e) { checks.Visit(e); });

    // The walk met every behaviour that plays states, and every enemy id.
    for (const char* owner : {"Player PlayerAttack", "WeaponController GunLaser", "Boss4gun En_20_Attack",
                              "FinalDino PlayerBreathe", "Final_Egg Egg_open", "DinoCraft DinoJump_1"})
        EXPECT_TRUE(checks.seen.count(owner)) << owner;
    for (int id = 1; id <= content::kEnemyKinds; ++id)
        EXPECT_TRUE(std::any_of(checks.seen.begin(), checks.seen.end(), [id](const std::string& s) {
            return s.ends_with(" En_" + std::to_string(id) + "_Wait");
        })) << id;
}

// Every track of every clip reaches a part of its animator's object: the three dinosaurs share one
// rig, so a part renamed or moved there shows up here for every template whose clips move it.
TEST(AnimationStates, EveryTrackReachesAPartOfItsObject) {
    engine::Engine engine;
    std::set<std::string> checked;
    game_walk::Walk(engine, [&](engine::Engine& e) {
        for (const auto& go : e.objects())
            for (const engine::Animator* animator : go->GetComponents<engine::Animator>())
                for (const std::string& state : animator->StateNames())
                    for (const engine::AnimationTrack& track : animator->ClipOf(state)->tracks) {
                        if (!checked.insert(go->name + " " + state + " " + track.path).second) continue;
                        EXPECT_TRUE(track.path.empty() || go->transform.Find(track.path))
                            << go->name << " " << state << ": no part at " << track.path;
                    }
    });
    for (const char* seen : {"Player PlayerRun Rig/Head/Jaw", "FinalDino PlayerBreathe Rig/Head/Jaw",
                             "Dino DinoWait_1 Rig/Body"})
        EXPECT_TRUE(checked.count(seen)) << seen;
}

}  // namespace
