#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZoneTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/EventList.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/TinyGrubbinFlee.hpp"
#include "game/level/AmbushTrigger.hpp"
#include "game/level/GrubbinCelebration.hpp"
#include "game/level/PlayerDeathTrigger.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kWalker = "templates/enemies/Grubbin.json";
// A controller that knows "isScared" (and the fleeing walker's other bools).
constexpr const char* kScaredController = "animations/flee_walker.controller.json";

// Walkers, zones and stand-in players on the player fixture level, one physics step per frame of 0.02 s.
class AmbushSequencesTest : public zonetest::ZoneTest {
  protected:
    // A sleeping walker far from the floor: nothing but the sequences moves it.
    Grubbin& Walker(Vector2 at) { return Enemy<Grubbin>(kWalker, at, false); }

    // A stand-in player with an animator that has "isScared".
    engine::Collider2D& ScaredPlayer() {
        engine::Collider2D& c = Toucher("Player", "Player");
        auto* anim = c.gameObject().AddComponent<engine::Animator>();
        anim->SetController(engine().assets().Load<engine::AnimatorController>(kScaredController));
        return c;
    }
    static bool Scared(const engine::Collider2D& c) {
        return c.gameObject().GetComponent<engine::Animator>()->GetBool("isScared");
    }

    AmbushTrigger& Ambush(const std::vector<std::vector<Grubbin*>>& groups) {
        GameObject& go = Zone("Ambush", {kX, 2}, {2, 2});
        auto* ambush = go.AddComponent<AmbushTrigger>();
        for (const auto& group : groups) {
            EnemyGroup g;
            for (Grubbin* w : group) g.enemies.push_back(engine::HandleOf(w));
            ambush->enemyGroups.push_back(g);
        }
        return *ambush;
    }

    // Steps frame by frame and calls `each` after every one, with the frame's number (1 for the first).
    void StepFrames(int n, const std::function<void(int)>& each) {
        for (int i = 1; i <= n; ++i) {
            Steps(1);
            each(i);
        }
    }
};

struct BounceLog {
    int start = -1;   // frame the walker took the high bounce
    int settle = -1;  // frame it settled back
};

}  // namespace

// Each group leaps in its own frame and settles 1.25 s after its own start; the pause between groups is
// the factor times the frame time, so the default lasts a frame and a factor of 25 lasts 25 frames.
TEST_F(AmbushSequencesTest, GroupsLeapOneAfterAnotherAndSettleAfterTheirOwnBounce) {
    struct Case {
        float delayBetweenGroups;
        int framesBetweenGroups;
    };
    for (const Case c : {Case{0.25f, 1}, Case{25.0f, 25}}) {
        SCOPED_TRACE(c.delayBetweenGroups);
        Reload();
        std::vector<std::vector<Grubbin*>> groups;
        for (int g = 0; g < 3; ++g)
            groups.push_back({&Walker({kX + 4.0f * g, 20}), &Walker({kX + 4.0f * g + 2, 20})});
        AmbushTrigger& ambush = Ambush(groups);
        ambush.delayBeforeAmbush = 0.1f;
        ambush.delayBetweenGroups = c.delayBetweenGroups;
        std::vector<std::string> events;
        ambush.onAmbushStart.AddListener([&] { events.push_back("start"); });
        ambush.onAmbushEnd.AddListener([&] { events.push_back("end"); });
        Steps(1);
        ambush.OnTriggerEnter2D(ScaredPlayer());

        std::vector<BounceLog> log(6);
        int endFrame = -1;
        StepFrames(200, [&](int frame) {
            for (int i = 0; i < 6; ++i) {
                const Grubbin& w = *groups[i / 2][i % 2];
                if (log[i].start < 0 && w.velocity.x == 3.0f && w.bounceHeight == 8.0f) log[i].start = frame;
                if (log[i].start >= 0 && log[i].settle < 0 && w.velocity.x == 1.0f && w.bounceHeight == 0.0f)
                    log[i].settle = frame;
            }
            if (endFrame < 0 && !events.empty() && events.back() == "end") endFrame = frame;
        });
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            ASSERT_GE(log[i].start, 0);
            EXPECT_EQ(log[i].start, log[i % 2 == 0 ? i : i - 1].start) << "a group leaps together";
            if (i >= 2) {
                // A wait of whole frame times may end a frame late.
                EXPECT_NEAR(log[i].start - log[i - 2].start, c.framesBetweenGroups,
                            c.framesBetweenGroups > 1 ? 1 : 0);
            }
            // 1.25 s at 0.02 s a frame, give or take the frame the wait ends in.
            EXPECT_NEAR(log[i].settle - log[i].start, 63, 1);
        }
        EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
        // The end comes 1.5 s after the last group.
        EXPECT_NEAR(endFrame - log[5].start, c.framesBetweenGroups + 75, 3);
    }
}

// The player is startled when the ambush begins and calms down right after the last group; leaving the zone
// before it begins clears the bool, and the ambush sets it again. A second entry changes nothing.
TEST_F(AmbushSequencesTest, PlayerIsScaredFromTheStartToTheLastGroupAndTheZoneFiresOnce) {
    AmbushTrigger& ambush = Ambush({{&Walker({kX, 20})}, {&Walker({kX + 3, 20})}, {&Walker({kX + 6, 20})}});
    ambush.delayBetweenGroups = 25.0f;  // half a second a group at this frame time
    int starts = 0;
    ambush.onAmbushStart.AddListener([&] { ++starts; });
    Steps(1);
    engine::Collider2D& player = ScaredPlayer();
    ambush.OnTriggerEnter2D(player);
    player.gameObject().GetComponent<engine::Animator>()->SetBool("isScared", true);
    ambush.OnTriggerExit2D(player);
    EXPECT_FALSE(Scared(player)) << "leaving clears it";
    ambush.OnTriggerEnter2D(player);

    EXPECT_NEAR(StepsUntilTrue([&] { return Scared(player); }), 50, 1) << "1 s after the entry";
    // Each group is followed by its pause, the last one too.
    EXPECT_NEAR(StepsUntilTrue([&] { return !Scared(player); }), 3 * 25, 3) << "right after the third group";
    Steps(200);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(ambush.hasTriggered);
}

// A player gone by the time the ambush would begin: neither event, no walker bounces.
TEST_F(AmbushSequencesTest, PlayerGoneBeforeTheAmbushRaisesNothing) {
    Grubbin& walker = Walker({kX, 20});
    AmbushTrigger& ambush = Ambush({{&walker}});
    int events = 0;
    ambush.onAmbushStart.AddListener([&] { ++events; });
    ambush.onAmbushEnd.AddListener([&] { ++events; });
    Steps(1);
    engine::Collider2D& player = ScaredPlayer();
    ambush.OnTriggerEnter2D(player);
    Steps(10);
    engine().Destroy(player.gameObject());
    Steps(200);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(walker.bounceHeight, 0.0f);
    EXPECT_NE(walker.movement, ObjectPhysics::ObjectMovement::bouncing);
}

// Only a collider tagged "Player" sets the ambush off.
TEST_F(AmbushSequencesTest, OtherCollidersDoNotSetItOff) {
    AmbushTrigger& ambush = Ambush({{&Walker({kX, 20})}});
    Steps(1);
    ambush.OnTriggerEnter2D(Toucher("Enemy", "Enemy"));
    EXPECT_FALSE(ambush.hasTriggered);
}

// A walker standing on the ground when the ambush begins still leaps instead of just landing again.
TEST_F(AmbushSequencesTest, GroundedWalkerStillBounces) {
    Grubbin& walker = Enemy<Grubbin>(kWalker, {kX, 1});
    walker.velocity.x = 0.0f;
    ASSERT_GE(StepsUntilTrue([&] { return walker.objectState == ObjectPhysics::ObjectState::grounded; }), 0);
    const float ground = walker.transform().position().y;
    AmbushTrigger& ambush = Ambush({{&walker}});
    ambush.delayBeforeAmbush = 0.0f;
    Steps(1);
    ambush.OnTriggerEnter2D(ScaredPlayer());
    float highest = ground;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        highest = std::max(highest, walker.transform().position().y);
    }
    EXPECT_GT(highest, ground + 0.3f);
}

// Five live walkers are switched off one a frame; a crushed one is passed over in the same frame, missing and
// inactive ones leave their group's list. Then each group hides its parents' looks, shows its children and
// raises its event, between the start and the end events.
TEST_F(AmbushSequencesTest, CelebrationSilencesOneEnemyAFrameThenPlaysTheGroups) {
    std::vector<Grubbin*> live;
    for (int i = 0; i < 5; ++i) live.push_back(&Walker({kX + 2.0f * i, 20}));
    Grubbin& crushed = Walker({kX, 30});
    crushed.state = Grubbin::EnemyState::crushed;
    Grubbin& gone = Walker({kX + 2, 30});
    Grubbin& hidden = Walker({kX + 4, 30});
    hidden.gameObject().SetActive(false);

    GameObject& party = engine().CreateGameObject("Party");
    auto* celebration = party.AddComponent<GrubbinCelebration>();
    celebration->delayBeforeDeactivatingGrubbins = 0.0f;
    celebration->delayBeforeGroupActivation = 0.1f;
    celebration->delayBetweenGroups = 0.1f;
    std::vector<std::string> events;
    GameObject& hat = engine().CreateGameObject("Hat");
    hat.SetActive(false);
    EnemiesGroup first;
    for (Grubbin* w : {live[0], &crushed, live[1], &gone, live[2]})
        first.enemiesAI.push_back(engine::HandleOf<EnemyAI>(w));
    first.parents.push_back(live[0]->gameObject().handle());
    first.childrenToActivate.push_back(hat.handle());
    first.onThisGroupHappen.AddListener([&] { events.push_back("group 0"); });
    EnemiesGroup second;
    for (Grubbin* w : {&hidden, live[3], live[4]}) second.enemiesAI.push_back(engine::HandleOf<EnemyAI>(w));
    second.onThisGroupHappen.AddListener([&] { events.push_back("group 1"); });
    celebration->enemyGroups = {first, second};
    celebration->onCelebrationStart.AddListener([&] { events.push_back("start"); });
    celebration->onCelebrationEnd.AddListener([&] { events.push_back("end"); });
    engine().Destroy(gone.gameObject());
    Steps(1);
    for (Grubbin* w : live) w->SetEnabled(true);  // awake, as if seen
    crushed.SetEnabled(true);

    celebration->TriggerCelebration();
    std::vector<int> offAt;
    for (int frame = 1; frame <= 12 && offAt.size() < 5; ++frame) {
        Steps(1);
        int off = 0;
        for (Grubbin* w : live) off += !w->enabled();
        if (off > static_cast<int>(offAt.size())) offAt.push_back(frame);
        EXPECT_LE(off, static_cast<int>(offAt.size())) << "one a frame";
    }
    ASSERT_EQ(offAt.size(), 5u);
    EXPECT_EQ(offAt.back() - offAt.front(), 4) << "five frames in a row";
    EXPECT_TRUE(crushed.enabled()) << "a crushed walker is left alone";

    Steps(30);
    EXPECT_EQ(celebration->enemyGroups[0].enemiesAI.size(), 4u) << "the destroyed walker is pruned";
    EXPECT_EQ(celebration->enemyGroups[1].enemiesAI.size(), 2u) << "the inactive walker is pruned";
    EXPECT_EQ(events, (std::vector<std::string>{"start", "group 0", "group 1", "end"}));
    EXPECT_FALSE(live[0]->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(hat.activeSelf());
}

// Wired as in the level: a player dying inside the death area starts the celebration.
TEST_F(AmbushSequencesTest, PlayerDeathInTheAreaStartsTheCelebration) {
    Grubbin& walker = Walker({kX, 20});
    GameObject& party = engine().CreateGameObject("Party");
    auto* celebration = party.AddComponent<GrubbinCelebration>();
    EnemiesGroup group;
    group.enemiesAI.push_back(engine::HandleOf<EnemyAI>(&walker));
    celebration->enemyGroups = {group};
    int ends = 0;
    celebration->onCelebrationEnd.AddListener([&] { ++ends; });

    GameObject& area = Zone("DeathArea", {kX, 2}, {4, 4});
    auto* trigger = area.AddComponent<PlayerDeathTrigger>();
    engine::PersistentCall call;
    call.target = party.handle();
    call.type = "GrubbinCelebration";
    call.method = "TriggerCelebration";
    trigger->OnPlayerDeath.persistent.push_back(call);

    PimboMovement& player = Floating({kX, 2});
    Steps(1);
    walker.SetEnabled(true);
    trigger->OnTriggerEnter2D(box());
    Steps(10);
    EXPECT_TRUE(walker.enabled()) << "nothing while the player lives";
    player.dead = true;
    Steps(100);
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(ends, 1);
}

// --- the fleeing walker ---

namespace {

class FleeingWalkerTest : public AmbushSequencesTest {
  protected:
    struct Flee {
        Grubbin* walker;
        TinyGrubbinFlee* flee;
        engine::TimelinePlayer* director;
    };
    // A walker standing still in the air, with its flight component and a timeline to play at the target.
    Flee Fleeing(Vector2 at, Vector2 target, bool withChild) {
        Grubbin& walker = Walker(at);
        walker.velocity.x = 0.0f;
        walker.movement = ObjectPhysics::ObjectMovement::still;
        GameObject& go = walker.gameObject();
        go.GetComponent<engine::Animator>()->SetController(
            engine().assets().Load<engine::AnimatorController>(kScaredController));
        if (withChild) engine().CreateGameObject("Held", &go.transform());
        GameObject& timeline = engine().CreateGameObject("Director");
        auto* director = timeline.AddComponent<engine::TimelinePlayer>();
        director->playableAsset =
            engine().assets().Load<engine::TimelineAsset>("animations/pipe_dive.timeline.json");
        auto* flee = go.AddComponent<TinyGrubbinFlee>();
        flee->targetPoint = target;
        flee->grubbinOnPipeDirector = engine::HandleOf(director);
        return {&walker, flee, director};
    }
    static Vector3 At(const Grubbin& w) { return w.transform().position(); }
};

}  // namespace

// With nothing left to hold, the walker freezes on its first frame, stands scared for a moment, then slides
// to the target in 0.75 s and plays its timeline there.
TEST_F(FleeingWalkerTest, WithoutChildrenItFleesAtOnceAndEndsExactlyAtTheTarget) {
    Flee f = Fleeing({kX, 20}, {kX + 3, 22}, false);
    f.walker->velocity.x = 2.0f;
    f.walker->movement = ObjectPhysics::ObjectMovement::sliding;
    Steps(1);
    EXPECT_TRUE(f.flee->isDone);
    EXPECT_EQ(f.walker->velocity.x, 0.0f);
    EXPECT_EQ(f.walker->movement, ObjectPhysics::ObjectMovement::still);
    auto* anim = f.walker->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->GetBool("isScaredIdle"));
    EXPECT_FALSE(anim->GetBool("isScared"));
    const Vector3 start = At(*f.walker);
    Steps(24);  // the 0.5 s scared idle
    EXPECT_EQ(At(*f.walker), start);
    const int slide = StepsUntilTrue([&] { return f.director->isPlaying(); });
    // 0.5 s of idle and 0.75 s of slide, plus the frames in which the waits end.
    EXPECT_NEAR(24 + slide, 25 + 38 + 1, 1);
    EXPECT_TRUE(anim->GetBool("isScared"));
    EXPECT_EQ(At(*f.walker), Vector3(kX + 3, 22, start.z));
}

// Holding something, it waits; once the last child is gone it flees.
TEST_F(FleeingWalkerTest, ItWaitsUntilItsChildrenAreGone) {
    Flee f = Fleeing({kX, 20}, {kX + 3, 22}, true);
    Steps(20);
    EXPECT_FALSE(f.flee->isDone);
    engine().Destroy(*f.walker->transform().GetChild(0)->gameObject().handle().get());
    Steps(2);
    EXPECT_TRUE(f.flee->isDone);
}

// Crushed on the way, it stops where it is and no timeline plays.
TEST_F(FleeingWalkerTest, CrushedMidSlideStopsThereWithoutTheTimeline) {
    Flee f = Fleeing({kX, 20}, {kX + 3, 20}, false);
    f.walker->shouldDestroyAfterCrush = false;
    Steps(25 + 15);  // the scared idle, then part of the slide
    const float x = At(*f.walker).x;
    ASSERT_GT(x, kX + 0.5f);
    ASSERT_LT(x, kX + 2.5f);
    f.walker->Crush();
    Steps(60);
    EXPECT_NEAR(At(*f.walker).x, x, 0.2f);
    EXPECT_FALSE(f.director->isPlaying());
}

// It keeps facing the nearest player; of two at the same distance the first found wins.
TEST_F(FleeingWalkerTest, FacesTheNearestPlayerAndTheFirstOfEqualOnes) {
    GameObject& left = engine().CreateGameObject("Left");
    GameObject& right = engine().CreateGameObject("Right");
    left.transform().SetPosition({-2, 0, 0});
    right.transform().SetPosition({2, 0, 0});
    EXPECT_EQ(TinyGrubbinFlee::Nearest({&left, &right}, {0, 0, 0}), &left);
    EXPECT_EQ(TinyGrubbinFlee::Nearest({&right, &left}, {0, 0, 0}), &right);
    EXPECT_EQ(TinyGrubbinFlee::Nearest({&right, &left}, {-1, 0, 0}), &left);
    EXPECT_EQ(TinyGrubbinFlee::Nearest({}, {0, 0, 0}), nullptr);

    Flee f = Fleeing({kX, 20}, {kX, 20}, true);
    engine::Collider2D& player = Toucher("Player", "Player");
    player.transform().SetPosition({kX + 5, 20, 0});
    Steps(2);
    EXPECT_LT(f.walker->transform().localScale().x, 0.0f) << "a player to the right mirrors it";
    player.transform().SetPosition({kX - 5, 20, 0});
    Steps(2);
    EXPECT_GT(f.walker->transform().localScale().x, 0.0f);
}
