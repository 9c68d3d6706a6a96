/*
 * Puts level hazards into a small scene and checks what they do to the player and which objects
 * they spawn or move. A test builds its hazard with the fixture's helpers or from a template, sets
 * its fields, then either calls a handler directly or advances frames with Steps. Results are read
 * back from the player's damaged flag, from counts of live objects by name and from transforms.
 * Tests that go through a table call Reload before a new case, because objects left from the
 * previous case would spoil the counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/level/Banana.hpp"
#include "game/level/BigSpikeWOS.hpp"
#include "game/level/Burner.hpp"
#include "game/level/Cannon.hpp"
#include "game/level/DamageEffect.hpp"
#include "game/level/DamagingCustomDeath.hpp"
#include "game/level/Firebar.hpp"
#include "game/level/SpikeyHazard.hpp"
#include "game/level/SpineController.hpp"
#include "game/player/PimboSlip.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Spawned objects are looked up by the names "Dartfin" and "HazardHit", so the tests depend on
// those object names as well as on these paths.
constexpr const char* kDartfin = "templates/enemies/Dartfin.json";
constexpr const char* kHit = "templates/effects/HazardHit.json";
constexpr float kY = 30.0f;  // clear of the fixture's floors

class HazardsTest : public CombatTest {
  protected:
    // The position is set before the component is added, so code that runs on attachment already
    // sees the final place.
    template <class T>
    T& Make(const std::string& name, Vector2 at) {
        GameObject& go = engine().CreateGameObject(name);
        go.transform().SetPosition({at.x, at.y, 0.0f});
        return *go.AddComponent<T>();
    }
    // Without a shot projectilePrefab keeps the component's own default, which the firing table
    // relies on for its "no shot" case.
    Cannon& MakeCannon(bool withShot) {
        Cannon& cannon = Make<Cannon>("Cannon", {kX, kY});
        if (withShot) cannon.projectilePrefab = engine().assets().Load<engine::Template>(kDartfin);
        return cannon;
    }
    // A single bare object without components is enough wherever only count, parent and position
    // are checked.
    std::shared_ptr<const engine::Template> Ball() {
        return Inline("Ball", R"({"objects": [{"id": 1, "name": "Ball"}]})");
    }
    // The fields are filled in after the component is attached, and callers run Steps(1) before
    // they read fireballs. A test that needs other values has to set them before that step.
    Firebar& MakeFirebar(int count, float spacing, float speed) {
        Firebar& bar = Make<Firebar>("Firebar", {kX, kY});
        bar.fireballPrefab = Ball();
        bar.numFireballs = count;
        bar.fireballDistance = spacing;
        bar.fireballRadius = 0.5f;
        bar.firebarRotationSpeed = speed;
        return bar;
    }
    engine::Collider2D& PlayerCollider(PimboMovement& m) { return *m.GetComponent<engine::Collider2D>(); }
};

}  // namespace

TEST_F(HazardsTest, ACannonShootsOnlyWhenVisibleShootingAndGivenAShot) {
    struct Case {
        bool visible, shooting, shot, fires;
    };
    // One row with the three conditions met, then one row for each condition missing alone, so a
    // check dropped from AutoFire shows up as a single failing row. The last row has none of them.
    const std::vector<Case> cases = {{true, true, true, true},
                                     {false, true, true, false},
                                     {true, false, true, false},
                                     {true, true, false, false},
                                     {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << c.shooting << c.shot);
        Reload();
        Cannon& cannon = MakeCannon(c.shot);
        cannon.rateOfFire = 0;  // fired by hand here
        cannon.isVisible = c.visible;
        cannon.isShooting = c.shooting;
        cannon.AutoFire();
        EXPECT_EQ(Count("Dartfin"), c.fires ? 1 : 0);
    }
}

TEST_F(HazardsTest, ACannonAimedLeftPutsItsShotAtTheOffsetFlyingLeftAtItsSpeed) {
    Cannon& cannon = MakeCannon(true);
    // At 180 degrees the offset of 1 points along negative x, so the shot appears at kX - 1 with y
    // unchanged.
    cannon.angle = 180;
    cannon.shootOffset = 1;
    cannon.isVisible = true;
    cannon.Shoot();
    GameObject* shot = Live("Dartfin");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform().position().x, kX - 1, 1e-4f);
    EXPECT_NEAR(shot->transform().position().y, kY, 1e-4f);
    auto* body = shot->GetComponent<ObjectPhysics>();
    EXPECT_TRUE(body->movingLeft);
    // The direction is carried by movingLeft, so the horizontal speed is expected as positive 10
    // even for a shot to the left.
    EXPECT_NEAR(body->velocity.x, 10.0f, 1e-4f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1e-4f);
}

TEST_F(HazardsTest, ACannonOffScreenSkipsItsTickAndTheNextShotComesAFullPeriodLater) {
    Cannon& cannon = MakeCannon(true);
    cannon.initialDelay = 0.5f;
    cannon.rateOfFire = 1.0f;
    cannon.OnBecameVisible();
    std::vector<int> shotFrames;
    int shots = 0;
    // 160 frames are 3.2 s. That covers the tick at 2.5 s, near frame 126, but stops before the
    // one at 3.5 s, near frame 176, so exactly two shots are expected.
    for (int frame = 1; frame <= 160; ++frame) {
        if (frame == 60) cannon.OnBecameInvisible();  // 1.2 s to 1.8 s: the tick at 1.5 s is missed
        if (frame == 90) cannon.OnBecameVisible();
        Steps(1);
        const int now = Count("Dartfin");
        // A rise in the live count marks the frame of a shot; storing the current count afterwards
        // keeps the comparison right even if an earlier shot disappears.
        if (now > shots) shotFrames.push_back(frame);
        shots = now;
    }
    // Ticks at 0.5, 1.5 (missed) and 2.5 s after the first frame.
    ASSERT_EQ(shotFrames.size(), 2u);
    EXPECT_NEAR(shotFrames[0], 26, 1);
    // 100 frames are 2 s, two periods of 1 s. Becoming visible again at frame 90 must neither fire
    // at once to make up for the missed tick nor restart the timer.
    EXPECT_EQ(shotFrames[1] - shotFrames[0], 100);
}

TEST_F(HazardsTest, ABurnerTurnsOnAndOffOnItsTimers) {
    GameObject* burner = engine().Instantiate("templates/hazards/Burner.json", Vector3(kX, kY, 0.0f));
    ASSERT_NE(burner, nullptr);
    auto* b = burner->GetComponent<Burner>();
    b->offtime = 0.5f;
    b->ontime = 0.5f;
    GameObject* flame =
        burner->transform().Find("Flame") ? &burner->transform().Find("Flame")->gameObject() : nullptr;
    ASSERT_NE(flame, nullptr);
    // Frames of 0.02 s: on at 0.5 s, off at 1.0 s, on again at 1.5 s after the first frame; the flame
    // object follows through the state machine.
    std::vector<int> switches;
    std::vector<bool> flameAt;
    bool on = false;
    for (int frame = 1; frame <= 80; ++frame) {
        Steps(1);
        // A pending TurnOff call stands for the burner being on, so a switch is recorded whenever
        // that differs from the last known state.
        if (b->IsInvoking("TurnOff") != on) {
            on = !on;
            switches.push_back(frame);
        }
        flameAt.push_back(flame->activeSelf());
    }
    // The fourth switch would come at 2.0 s, near frame 101, well after the loop ends.
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_NEAR(switches[0], 26, 1);
    EXPECT_NEAR(switches[1] - switches[0], 25, 1);
    EXPECT_NEAR(switches[2] - switches[1], 25, 1);
    // Index i holds frame i + 1. Indices 12, 37 and 62 fall in the middle of an off, an on and an
    // off span, and 79 lies about four frames after the last switch, which leaves the state
    // machine time to follow.
    EXPECT_FALSE(flameAt[12]);
    EXPECT_TRUE(flameAt[37]);
    EXPECT_FALSE(flameAt[62]);
    EXPECT_TRUE(flameAt[79]);
}

TEST_F(HazardsTest, AFirebarTurnsOnceEveryCountOverSpeedSecondsWithItsBallsOnALine) {
    struct Case {
        int count;
        float spacing;
        float speed;
    };
    for (const Case c :
         {Case{5, 0.5f, 1.0f}, Case{3, 1.0f, 1.5f}, Case{1, 0.5f, 2.0f}, Case{8, 0.25f, 4.0f}}) {
        SCOPED_TRACE(c.count);
        Reload();
        Firebar& bar = MakeFirebar(c.count, c.spacing, c.speed);
        // This step creates the balls and already counts towards the rotation, which is why one
        // step fewer is run below.
        Steps(1);
        ASSERT_EQ(bar.fireballs.size(), static_cast<size_t>(c.count));
        const float period = static_cast<float>(c.count) / c.speed;
        // The quarter is rounded to whole frames, so the expected angle is worked out from the
        // rounded time and not taken as 90 degrees. With one ball at speed 2 the period is 0.5 s
        // and a quarter is 6.25 frames; 6 frames are 0.12 s, or 86.4 degrees.
        const int quarter = static_cast<int>(std::lround(period / 4 / kStep));
        Steps(quarter - 1);  // a quarter turn since the first frame
        const float t = static_cast<float>(quarter) * kStep;
        const float angle = 2.0f * std::numbers::pi_v<float> * t / period;
        for (int i = 0; i < c.count; ++i) {
            const Vector3 p = bar.fireballs[i]->transform().position();
            // Ball 0 sits on the pivot itself, so a bar of one ball has radius 0 and stays in
            // place.
            const float r = static_cast<float>(i) * c.spacing;
            EXPECT_NEAR(p.x, kX + r * std::cos(angle), 2e-3f) << i;
            EXPECT_NEAR(p.y, kY + r * std::sin(angle), 2e-3f) << i;
        }
        // The outer ball circles at (count - 1) × spacing.
        const Vector3 outer = bar.fireballs.back()->transform().position();
        EXPECT_NEAR(std::hypot(outer.x - kX, outer.y - kY), (c.count - 1) * c.spacing, 1e-3f);
    }
}

TEST_F(HazardsTest, SetNumFireballsRemovesAndAddsAtTheOuterEnd) {
    Firebar& bar = MakeFirebar(5, 0.5f, 1.0f);
    Steps(1);
    // A copy of the handles, since SetNumFireballs changes the bar's own list.
    const std::vector<engine::Handle<GameObject>> before = bar.fireballs;
    bar.SetNumFireballs(3);
    ASSERT_EQ(bar.fireballs.size(), 3u);
    EXPECT_EQ(bar.numFireballs, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.fireballs[i].get(), before[i].get());
    // Removal only requests destruction, and no frame has run since, so the old handles can still
    // be followed here.
    EXPECT_TRUE(before[3]->destroyRequested());
    EXPECT_TRUE(before[4]->destroyRequested());
    bar.SetNumFireballs(5);
    ASSERT_EQ(bar.fireballs.size(), 5u);
    // Growing again must keep the three inner balls and create new ones only at indices 3 and 4.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.fireballs[i].get(), before[i].get());
    for (int i = 3; i < 5; ++i) {
        ASSERT_TRUE(bar.fireballs[i]);
        EXPECT_EQ(bar.fireballs[i]->transform().parent(), &bar.transform());
    }
    Steps(1);
    const Vector3 outer = bar.fireballs[4]->transform().position();
    // Index 4 at a spacing of 0.5 gives a radius of 2.
    EXPECT_NEAR(std::hypot(outer.x - kX, outer.y - kY), 2.0f, 1e-3f);
}

TEST_F(HazardsTest, AFirebarWithoutFireballsStandsStill) {
    Firebar& bar = MakeFirebar(0, 0.5f, 1.0f);
    // A count of 0 makes count / speed a period of 0 s, so no turn can be derived from it; ten
    // frames must leave the angle at 30.
    bar.firebarRotationAngle = 30;
    Steps(10);
    EXPECT_TRUE(bar.fireballs.empty());
    EXPECT_NEAR(bar.transform().eulerAngles().z, 30.0f, 1e-3f);
    // Starting empty must not stop the bar from taking balls later.
    bar.SetNumFireballs(2);
    Steps(1);
    EXPECT_EQ(bar.fireballs.size(), 2u);
}

// feet − (hazard y + stompHeight): above (strictly) with a spin bounces; equal, below or not spinning hurts.
TEST_F(HazardsTest, ASpikeyHazardBouncesASpinningPlayerFromAboveAndHurtsEveryOtherTouch) {
    struct Case {
        const char* form;
        float delta;
        bool spinning;
        bool bounce;
    };
    const std::vector<Case> cases = {
        {combattest::kSmall, 0.1f, true, true},   {combattest::kSmall, 0.0f, true, false},
        {combattest::kSmall, -0.1f, true, false}, {combattest::kSmall, 0.1f, false, false},
        {combattest::kBig, 0.1f, true, true},     {combattest::kBig, 0.0f, true, false},
        {combattest::kBig, -0.1f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.delta << " " << c.spinning);
        Reload();
        PimboMovement& m = Standing(c.form);
        SpikeyHazard& spikes = Make<SpikeyHazard>("Spikes", {kX, 0.0f});
        spikes.stompHeight = 0.0f;
        int events = 0;
        spikes.onPlayerDamaged.AddListener([&](GameObject*) { ++events; });
        // Feet height depends on the body position, the collider height and the form, so it is
        // computed anew for each case.
        const float feet = EnemyAI::PlayerFeetY(body().position().y, PlayerCollider(m).bounds().height,
                                                PowerStates::IsSmall(m.powerupState));
        // With stompHeight 0 this makes feet minus hazard height equal to delta: 0.1 puts the feet
        // just above the limit, 0 exactly on it. The handler is called without a step in between,
        // so physics can't shift that distance.
        spikes.transform().SetPosition({kX, feet - c.delta, 0.0f});
        m.spinning = c.spinning;
        spikes.hitByPlayer(m.gameObject());
        EXPECT_EQ(m.damaged, !c.bounce);
        EXPECT_EQ(events, c.bounce ? 0 : 1);
        if (c.bounce) {
            EXPECT_GT(velocity().y, 0.0f);
        }
    }
}

TEST_F(HazardsTest, ADamageEffectHurtsOnItsOwnOrAddsItsEffectToAnEnemysOrSpikesDamage) {
    enum class On { plain, spikes, enemy };
    struct Case {
        const char* name;
        On on;
        bool enabled;
        bool invincible;
        bool damaged;
        int effects;
    };
    const std::vector<Case> cases = {
        {"plain", On::plain, true, false, true, 1},
        {"plain, player invincible", On::plain, true, true, false, 0},
        {"plain, switched off", On::plain, false, false, false, 0},
        {"spikes", On::spikes, true, false, true, 1},
        // The spikes raise their event even when the player's damage rules ignore the hit.
        {"spikes, player invincible", On::spikes, true, true, false, 1},
        {"enemy", On::enemy, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        PimboMovement& m = Standing(combattest::kBig);
        GameObject* host = nullptr;
        if (c.on == On::enemy) {
            host = &Enemy<Grubbin>("templates/enemies/Grubbin.json", {kX + 5, 0.5f}).gameObject();
        } else {
            host = &engine().CreateGameObject("Hazard");
            host->transform().SetPosition({kX + 5, 0.5f, 0.0f});
            // Only the plain and spike hosts get a box here; the Grubbin comes from its template.
            host->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            if (c.on == On::spikes) host->AddComponent<SpikeyHazard>();
        }
        auto* effect = host->AddComponent<DamageEffect>();
        effect->objectToSpawn = engine().assets().Load<engine::Template>(kHit);
        effect->SetEnabled(c.enabled);
        // After this first step the effect knows whether its host deals damage by itself, which
        // hasExistingCollision reports.
        Steps(1);
        EXPECT_EQ(effect->hasExistingCollision, c.on != On::plain);
        // Set after the step, so the full second still remains when the touch comes.
        if (c.invincible) m.invincetimeremain = 1.0f;
        switch (c.on) {
            case On::plain:
                // Called directly and not through the engine, so the switched-off case tests the
                // handler's own check.
                effect->OnTriggerEnter2D(PlayerCollider(m));
                break;
            case On::spikes:
                // The expected total of one effect shows that this call adds none next to the one
                // from hitByPlayer.
                effect->OnTriggerEnter2D(PlayerCollider(m));  // left to the spikes
                host->GetComponent<SpikeyHazard>()->hitByPlayer(m.gameObject());
                break;
            case On::enemy:
                host->GetComponent<Grubbin>()->hitOnSide(m.gameObject());
                break;
        }
        EXPECT_EQ(m.damaged, c.damaged);
        EXPECT_EQ(Count("HazardHit"), c.effects);
        if (c.effects == 1) {
            // At the point of the hazard's collider nearest the player.
            EXPECT_NEAR(Live("HazardHit")->transform().position().x, kX + 4.5f, 0.02f);
            EXPECT_TRUE(log().Contains("Effect showing at position: "));
        }
    }
}

TEST_F(HazardsTest, ABananaTripsAPlayerOncePerTumble) {
    PimboMovement& m = Standing(combattest::kSmall);
    GameObject* peel = engine().Instantiate("templates/hazards/Banana.json", Vector3(kX + 5, 0.5f, 0.0f));
    ASSERT_NE(peel, nullptr);
    auto* banana = peel->GetComponent<Banana>();
    Steps(1);
    banana->OnTriggerEnter2D(PlayerCollider(m));
    // The PimboSlip component on the player is the sign that a tumble has started.
    EXPECT_NE(m.GetComponent<PimboSlip>(), nullptr);
    EXPECT_TRUE(peel->GetComponent<engine::AudioSource>()->isPlaying());
    // While it tumbles a second touch changes nothing.
    banana->OnTriggerEnter2D(PlayerCollider(m));
    EXPECT_EQ(m.gameObject().GetComponents<PimboSlip>().size(), 1u);
}

TEST_F(HazardsTest, ABananaThatIsSlippingIgnoresThePlayer) {
    PimboMovement& m = Standing(combattest::kSmall);
    Banana& banana = Make<Banana>("Banana", {kX + 5, 0.5f});
    // The flag is set by hand, so the banana counts as slipping before the player ever touches it.
    banana.isSlipping = true;
    Steps(1);
    banana.OnTriggerEnter2D(PlayerCollider(m));
    EXPECT_EQ(m.GetComponent<PimboSlip>(), nullptr);
}

TEST_F(HazardsTest, TheBigSpikeRisesForTheFirstPlayerContactOnly) {
    PimboMovement& m = Standing(combattest::kSmall);
    GameObject* area = engine().Instantiate("templates/hazards/BigSpike.json", Vector3(kX + 8, 0.5f, 0.0f));
    ASSERT_NE(area, nullptr);
    auto* spike = area->GetComponent<BigSpikeWOS>();
    Steps(1);
    GameObject& other = engine().CreateGameObject("NotAPlayer");
    auto* box = other.AddComponent<engine::BoxCollider2D>();
    // A collider that belongs to no player must not use up the one rise.
    spike->OnTriggerEnter2D(*box);
    EXPECT_FALSE(spike->rose);
    spike->OnTriggerEnter2D(PlayerCollider(m));
    EXPECT_TRUE(spike->rose);
    EXPECT_TRUE(spike->audioSource->isPlaying());
    Steps(30);
    const float top = area->transform().Find("Spike")->position().y;
    EXPECT_GT(top, 0.5f);
    // Stopping the sound by hand makes the last check meaningful: if the second touch started
    // another rise, the sound would be playing again.
    spike->audioSource->Stop();
    spike->OnTriggerEnter2D(PlayerCollider(m));
    EXPECT_FALSE(spike->audioSource->isPlaying());
}

TEST_F(HazardsTest, ASpineRowIsLaidOutAlongXUnderTheController) {
    SpineController& row = Make<SpineController>("Spines", {kX, kY});
    row.spinePrefab = Ball();
    row.numberOfSpines = 4;
    row.spineOffset = 1.5f;
    Steps(1);
    ASSERT_EQ(row.transform().childCount(), 4);
    // With an offset of 1.5 the four spines stand at kX, kX + 1.5, kX + 3 and kX + 4.5, the first
    // right at the controller.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row.transform().GetChild(i)->position().x, kX + 1.5f * i, 1e-4f);
    // Neither a prefab nor a count is set, so the defaults must give an empty row.
    SpineController& empty = Make<SpineController>("NoSpines", {kX, kY});
    Steps(1);
    EXPECT_EQ(empty.transform().childCount(), 0);
}

TEST_F(HazardsTest, ACustomDeathHazardTurnsASmallPlayerIntoItsObjectAndHurtsABigOne) {
    PimboMovement& small = Standing(combattest::kSmall);
    DamagingCustomDeath& hazard = Make<DamagingCustomDeath>("Hazard", {kX + 5, 0.5f});
    hazard.customDeath = Inline("Squashed", R"({"objects": [{"id": 1, "name": "Squashed"}]})");
    hazard.OnTriggerEnter2D(PlayerCollider(small));
    Steps(2);
    EXPECT_EQ(Count("Squashed"), 1);

    // References from the first half, such as small and hazard, are not used after this point.
    Reload();
    PimboMovement& big = Standing(combattest::kBig);
    DamagingCustomDeath& other = Make<DamagingCustomDeath>("Hazard", {kX + 5, 0.5f});
    other.customDeath = Inline("Squashed", R"({"objects": [{"id": 1, "name": "Squashed"}]})");
    other.OnTriggerEnter2D(PlayerCollider(big));
    EXPECT_TRUE(big.damaged);
    // Gives a replacement object the same two frames to appear as in the small case before its
    // absence is checked.
    Steps(2);
    EXPECT_EQ(Count("Squashed"), 0);
}
