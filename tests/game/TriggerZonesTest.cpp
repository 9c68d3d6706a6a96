#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZoneTestSupport.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Layers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/level/BarrierDestroyer.hpp"
#include "game/level/CollisionTriggerEvent.hpp"
#include "game/level/ImmediateActionItem.hpp"
#include "game/level/PlayerDeathTrigger.hpp"
#include "game/level/PlayerTriggerEvent.hpp"
#include "game/level/PositionTriggerEvent.hpp"
#include "game/level/TimedSpawnAndMoveObject.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kSpike = "templates/enemies/FallingSpike.json";

// Zones on the player fixture level, touched by the game's own player forms or by stand-in colliders.
class TriggerZonesTest : public zonetest::ZoneTest {
  protected:
    // A kinematic body the tests move in and out of zones by hand.
    GameObject& Mover(const std::string& name, const std::string& tag, const std::string& layer, Vector2 at,
                      engine::Transform* parent = nullptr) {
        // The body is kinematic so that gravity and pushes leave it where a test puts it, and the
        // box is a trigger so that it reports contacts without blocking anything.
        GameObject& go = engine().CreateGameObject(name, parent);
        go.SetTag(tag);
        go.SetLayer(Layer(layer));
        // The position is set in world space after parenting. Under a parent at kX + 5, a mover
        // placed at kX therefore ends up with a local offset of -5.
        go.transform().SetPosition(at);
        go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        return go;
    }
    static engine::PersistentCall Call(GameObject& target, const std::string& type,
                                       const std::string& method) {
        // Fills in a call as scene data would: the target by handle, the component type and method
        // as text that is looked up at run time.
        engine::PersistentCall call;
        call.target = target.handle();
        call.type = type;
        call.method = method;
        return call;
    }
};

}  // namespace

// Which lists a contact raises: the player by its tag, anything by its layer, both for a player on a listed
// layer; nothing while switched off; an auto-deactivating zone goes off after its first event.
TEST_F(TriggerZonesTest, CollisionTriggerRaisesPlayerAndLayerListsByTagAndLayer) {
    // One row is one contact: "listed" puts the toucher's layer into the zone's mask, "enter"
    // picks the enter or the exit handler, and the last three fields are the event counts and the
    // zone state expected afterwards.
    struct Case {
        const char* name;
        const char* tag;
        const char* layer;
        bool listed, active, autoDeactivate, enter;
        int playerEvents, layerEvents;
        bool activeAfter;
    };
    const Case cases[] = {
        {"player enters", "Player", "Player", false, true, false, true, 1, 0, true},
        {"player leaves", "Player", "Player", false, true, false, false, 1, 0, true},
        {"player on a listed layer enters", "Player", "Player", true, true, false, true, 1, 1, true},
        {"player on a listed layer leaves", "Player", "Player", true, true, false, false, 1, 1, true},
        {"enemy on a listed layer enters", "Enemy", "Enemy", true, true, false, true, 0, 1, true},
        {"enemy on another layer", "Enemy", "Enemy", false, true, false, true, 0, 0, true},
        {"switched-off zone", "Player", "Player", true, false, false, true, 0, 0, false},
        {"auto-deactivating zone, player", "Player", "Player", false, true, true, true, 1, 0, false},
        // The layer test runs in the same call even after the player event switched the zone off.
        {"auto-deactivating zone, listed player", "Player", "Player", true, true, true, true, 1, 1, false},
        {"auto-deactivating zone, unlisted enemy", "Enemy", "Enemy", false, true, true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Far from the fixture's player area, so that the direct handler call below is the contact
        // under test.
        auto* zone = Zone("Zone", {500, 500}, {1, 1}).AddComponent<CollisionTriggerEvent>();
        zone->active = c.active;
        zone->autoDeactivate = c.autoDeactivate;
        // A layer is an index and the mask holds one bit for each, so index 3 would become 8.
        // Without this line the mask keeps its default, which the unlisted rows expect to match
        // neither layer.
        if (c.listed) zone->layersToCheck = engine::LayerMask(1u << Layer(c.layer));
        int player = 0, layer = 0;
        (c.enter ? zone->onPlayerEnter : zone->onPlayerExit).AddListener([&] { ++player; });
        (c.enter ? zone->onLayerEnter : zone->onLayerExit).AddListener([&] { ++layer; });
        engine::Collider2D& other = Toucher(c.tag, c.layer);
        if (c.enter)
            zone->OnTriggerEnter2D(other);
        else
            zone->OnTriggerExit2D(other);
        EXPECT_EQ(player, c.playerEvents);
        EXPECT_EQ(layer, c.layerEvents);
        EXPECT_EQ(zone->active, c.activeAfter);
    }
}

TEST_F(TriggerZonesTest, AutoDeactivatingZoneRaisesItsEnterButNoExitForARealPlayer) {
    // The zone is 1 wide around kX + 3, so it ends at kX + 3.5. The player's position check beyond
    // kX + 4 proves that the walk went right through and that an exit could have been raised.
    auto* zone = Zone("Zone", {kX + 3, 1}, {1, 2}).AddComponent<CollisionTriggerEvent>();
    zone->autoDeactivate = true;
    zone->layersToCheck = engine::LayerMask(1u << Layer("Player"));
    int enters = 0, exits = 0;
    zone->onPlayerEnter.AddListener([&] { ++enters; });
    zone->onPlayerExit.AddListener([&] { ++exits; });
    // Both exit lists add to one counter, so a single 0 covers the player and the layer list.
    zone->onLayerExit.AddListener([&] { ++exits; });
    Standing(combattest::kSmall);
    Press("rightArrow");
    Steps(90);
    Release("rightArrow");
    EXPECT_GT(player().transform().position().x, kX + 4);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(log().Contains("Pimbo"));
}

// The drop zone of a hanging spike: the scene wires the zone's enter list to the spike's fallDown.
TEST_F(TriggerZonesTest, SpikeZoneDropsItsSpikeWhenThePlayerComesUnder) {
    FallingSpike& spike = Enemy<FallingSpike>(kSpike, {kX + 4, 2.55f});
    // With a width of 1.6 the zone begins at kX + 3.2, short of the spike's own x, so the spike
    // can start to fall before the player is right below it.
    auto* zone = Zone("SpikeZone", {kX + 4, 1}, {1.6f, 2}).AddComponent<CollisionTriggerEvent>();
    zone->autoDeactivate = true;
    zone->onPlayerEnter.persistent.push_back(Call(spike.gameObject(), "FallingSpike", "fallDown"));
    Standing(combattest::kSmall);
    // Standing outside for 30 steps shows that the spike waits for the zone and does not drop by
    // itself.
    Steps(30);
    EXPECT_EQ(spike.movement, ObjectPhysics::ObjectMovement::still);
    Press("rightArrow");
    ASSERT_GT(StepsUntilTrue([&] { return spike.movement == ObjectPhysics::ObjectMovement::sliding; }), 0);
    Release("rightArrow");
    // The call to fallDown was the zone's first event, so the zone has switched itself off and a
    // second pass cannot drop the spike again.
    EXPECT_FALSE(zone->active);
}

// Strictly inside: on the edge is outside, and with no player at all nothing is inside.
TEST_F(TriggerZonesTest, PositionTriggerCountsTheBoxEdgeAsOutside) {
    struct Case {
        const char* name;
        Vector2 offset;  // box centre from the player
        bool inside;
    };
    // The box is 2 x 2, so it reaches 1 unit from its centre. An offset of 0.99 puts the left edge
    // 0.01 before the player, who is inside; an offset of 1 puts the edge exactly on the player,
    // who is outside.
    const Case cases[] = {
        {"centred", {0, 0}, true},           {"just inside the left edge", {0.99f, 0}, true},
        {"on the left edge", {1, 0}, false}, {"on the right edge", {-1, 0}, false},
        {"on the top edge", {0, -1}, false}, {"on the bottom edge", {0, 1}, false},
        {"beyond the box", {3, 0}, false},
    };
    Floating({kX, 5});
    Steps(2);
    const Vector2 p = player().transform().position();
    // Exact comparison is meant: the edge rows hold only if the player has not moved by even a
    // rounding error from the numbers the boxes are built on.
    ASSERT_EQ(p.x, kX);
    ASSERT_EQ(p.y, 5.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = engine().CreateGameObject("Box");
        go.transform().SetPosition(Vector2(p.x + c.offset.x, p.y + c.offset.y));
        auto* zone = go.AddComponent<PositionTriggerEvent>();
        zone->size = {2, 2};
        int enters = 0;
        zone->onPlayerEnter.AddListener([&] { ++enters; });
        // The box has no collider. The zone compares positions in its own update, so one step is
        // enough to decide.
        Steps(1);
        EXPECT_EQ(zone->playerInside, c.inside);
        EXPECT_EQ(enters, c.inside ? 1 : 0);
        // The removal gets a step of its own, so the box is gone before the next row places
        // another.
        engine().Destroy(go);
        Steps(1);
    }
}

TEST_F(TriggerZonesTest, PositionTriggerEntersAndLeavesAndAutoDeactivatesAfterTheEnter) {
    GameObject& go = engine().CreateGameObject("Box");
    go.transform().SetPosition(Vector2(kX + 10, 5));
    auto* zone = go.AddComponent<PositionTriggerEvent>();
    zone->size = {2, 2};
    int enters = 0, exits = 0;
    zone->onPlayerEnter.AddListener([&] { ++enters; });
    zone->onPlayerExit.AddListener([&] { ++exits; });
    Steps(1);  // no player yet: outside
    EXPECT_FALSE(zone->playerInside);
    PimboMovement& m = Floating({kX, 5});
    Steps(2);
    // The zone is moved over the player instead of the player into the zone, which keeps walking
    // and gravity out of the test.
    go.transform().SetPosition(Vector2(kX, 5));
    Steps(1);
    EXPECT_EQ(enters, 1);
    go.transform().SetPosition(Vector2(kX + 10, 5));
    Steps(1);
    EXPECT_EQ(exits, 1);
    // From here the next enter is the last event: enters goes to 2, the zone switches off, and the
    // move away goes unseen, so exits stays at 1.
    zone->autoDeactivate = true;
    go.transform().SetPosition(Vector2(kX, 5));
    Steps(1);
    go.transform().SetPosition(Vector2(kX + 10, 5));
    Steps(1);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(zone->active);
    // Switched back on from the scene, it sees the player gone from the box.
    zone->autoDeactivate = false;
    // The zone still remembers the player as inside from before it went off. Its first active step
    // finds the player outside and raises the exit it had not raised.
    zone->Activate();
    Steps(1);
    EXPECT_EQ(exits, 2);
    // A player that is replaced is asked for again.
    engine().Destroy(m.gameObject());
    // One step passes with no player at all. The replacement then appears at kX + 10, where the
    // box now stands, so being inside proves that the zone found the new object.
    Steps(1);
    Floating({kX + 10, 5});
    Steps(2);
    EXPECT_TRUE(zone->playerInside);
}

// Fires once for a death inside; not for a player who left first, nor for one taken out of the scene.
TEST_F(TriggerZonesTest, DeathTriggerFiresOnceForTheRememberedPlayerOnly) {
    struct Case {
        const char* name;
        int how;  // 0 dies inside, 1 leaves then dies, 2 is removed
        int fired;
    };
    const Case cases[] = {{"dies inside", 0, 1}, {"leaves, then dies", 1, 0}, {"removed", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row, since the row before leaves a dead or removed player and its
        // zone behind.
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        GameObject& zoneObject = Zone("DeathZone", {kX, 1}, {3, 3});
        auto* zone = zoneObject.AddComponent<PlayerDeathTrigger>();
        int fired = 0;
        zone->OnPlayerDeath.AddListener([&] { ++fired; });
        Steps(2);
        // The zone must have taken hold of the player on contact before the row goes on; otherwise
        // a count of 0 would prove nothing.
        ASSERT_TRUE(zone->playerScript);
        if (c.how == 1) {
            // Moving the zone 20 units away ends the contact without touching the player, who then
            // dies unremembered.
            zoneObject.transform().SetPosition(Vector2(kX + 20, 1));
            Steps(2);
            EXPECT_FALSE(zone->playerScript);
            EXPECT_TRUE(log().Contains("Player exited the trigger."));
        }
        if (c.how == 2) {
            // Removal takes the player out of the scene without a death, and the zone must tell
            // the two apart: its reference is empty in both cases, but only the death fires.
            engine().Destroy(m.gameObject());
        } else {
            m.damagePimbo(true);
            EXPECT_TRUE(m.dead);
        }
        // The death is noticed in a later step and not inside damagePimbo, so the zone gets a few
        // steps before the count is read.
        Steps(10);
        EXPECT_EQ(fired, c.fired);
        EXPECT_FALSE(zone->playerScript);
    }
    // The log runs on through the three reloads, so this is the total over the rows, and it comes
    // from the first one.
    EXPECT_EQ(log().Count("OnPlayerDeath event invoked."), 1);
}

TEST_F(TriggerZonesTest, PlayerTriggerRemovesThePlayerAndPlaysItsTimeline) {
    GameObject& zoneObject = Zone("Cutscene", {kX + 3, 1}, {1, 2});
    auto* timeline = zoneObject.AddComponent<engine::TimelinePlayer>();
    timeline->playableAsset =
        engine().assets().Load<engine::TimelineAsset>("animations/showcase.timeline.json");
    // The zone refers to the timeline by handle and the component sits on the zone's own object,
    // so it survives the removal of the player and can go on playing.
    zoneObject.AddComponent<PlayerTriggerEvent>()->timeline = engine::HandleOf(timeline);
    Standing(combattest::kSmall);
    Press("rightArrow");
    // The removal is watched through the count of objects by name, as a reference to the player
    // would not outlive it.
    ASSERT_GT(StepsUntilTrue([&] { return Count("PimboSmall") == 0; }), 0);
    Release("rightArrow");
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TriggerZonesTest, PlayerTriggerWithoutATimelineWarnsAndStillRemovesThePlayer) {
    Zone("Cutscene", {kX, 1}, {1, 2}).AddComponent<PlayerTriggerEvent>();
    // The player appears within the zone's bounds, so contact comes in the first steps without a
    // walk. The missing timeline must not keep the removal from happening.
    Spawn({kX, 1.5f});
    Steps(5);
    EXPECT_EQ(Count("PimboSmall"), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "timeline"));
}

TEST_F(TriggerZonesTest, ImmediateActionItemWorksOnceOnThePlayersTouch) {
    GameObject& item = Zone("Lever", {kX + 3, 1}, {1, 2});
    item.AddComponent<engine::SpriteRenderer>();
    auto* source = item.AddComponent<engine::AudioSource>();
    source->clip = engine().assets().Load<engine::AudioClip>("sounds/coin.wav");
    auto* action = item.AddComponent<ImmediateActionItem>();
    int fired = 0;
    action->onAction.AddListener([&] { ++fired; });
    // A second player-tagged collider reporting in the same step finds the item taken.
    action->OnTriggerEnter2D(Toucher("Untagged", "Default"));
    // A collider without the player tag neither fires the action nor uses it up: the real player's
    // touch below still works.
    EXPECT_EQ(fired, 0);
    Standing(combattest::kSmall);
    Press("rightArrow");
    ASSERT_GT(StepsUntilTrue([&] { return fired > 0; }), 0);
    // The item is already taken, so this second report from a player-tagged collider must leave
    // the count at 1.
    action->OnTriggerEnter2D(Toucher("Player", "Player"));
    Release("rightArrow");
    EXPECT_EQ(fired, 1);
    // The item is hidden and made untouchable by switching off its sprite and box, not by
    // destroying it, because its audio source has to stay in the scene to play the sound.
    EXPECT_FALSE(item.GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(item.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(source->isPlaying());
}

// The barrier takes the whole enemy when only its child collider reaches in, and a body of no enemy on its
// own.
TEST_F(TriggerZonesTest, BarrierDestroyerRemovesTheNearestBodyOwnerOrTheColliderItself) {
    GameObject& barrier = Zone("Barrier", {kX, 10}, {1, 1});
    barrier.AddComponent<BarrierDestroyer>()->triggerLayers = engine::LayerMask(1u << Layer("Enemy"));

    // The walker has no collider of its own and stands 5 units away, so the barrier can learn of
    // it only through the child made below.
    GameObject& enemy = engine().CreateGameObject("Walker");
    enemy.SetTag("Enemy");
    enemy.SetLayer(Layer("Enemy"));
    enemy.transform().SetPosition(Vector2(kX + 5, 10));
    enemy.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* enemyBody = enemy.AddComponent<ObjectPhysics>();
    enemyBody->movement = ObjectPhysics::ObjectMovement::still;
    // A child collider reaching 5 units to the left, over the barrier.
    Mover("Reach", "Enemy", "Enemy", {kX, 10}, &enemy.transform());

    // The holder is a plain parent without ObjectPhysics. That is the difference from the walker:
    // here the barrier stops at the touching box and leaves the parent.
    GameObject& holder = engine().CreateGameObject("Holder");
    Mover("LooseBox", "Untagged", "Enemy", {kX, 10}, &holder.transform());
    // This box overlaps the barrier like the others, but its layer is not in triggerLayers, so it
    // stays.
    Mover("GroundBox", "Untagged", "Ground", {kX, 10});

    Steps(2);
    EXPECT_EQ(Count("Walker"), 0);
    EXPECT_EQ(Count("Reach"), 0);
    EXPECT_EQ(Count("LooseBox"), 0);
    EXPECT_EQ(Count("Holder"), 1);
    EXPECT_EQ(Count("GroundBox"), 1);
}

// A stay of requiredStayTime brings the object in; leaving before starts the count over on the next entry.
TEST_F(TriggerZonesTest, TimedSpawnRestartsItsCountOnANewEntryAndMovesTheObjectIn) {
    GameObject& zoneObject = Zone("Stay", {kX, 1}, {1, 1});
    GameObject& target = engine().CreateGameObject("Bridge");
    target.transform().SetPosition(Vector2(kX, 8));
    GameObject& goal = engine().CreateGameObject("BridgeGoal");
    goal.transform().SetPosition(Vector2(kX, 6));
    auto* spawn = zoneObject.AddComponent<TimedSpawnAndMoveObject>();
    spawn->targetObject = target.handle();
    spawn->destination = goal.handle();
    engine::Collider2D& player = Toucher("Player", "Player");
    // The target was created active; the component hides it in its first step, so that it can
    // appear later.
    Steps(1);
    EXPECT_FALSE(target.activeSelf());
    spawn->OnTriggerEnter2D(player);
    Steps(95);  // 1.9 s
    spawn->OnTriggerExit2D(player);
    EXPECT_EQ(spawn->stayTimer, 0.0f);
    // If the count went on from the first stay, 1.9 s plus 0.1 s would bring the object in after
    // some 5 steps. It is still hidden after 95 more, so the count did start over.
    spawn->OnTriggerEnter2D(player);
    Steps(95);
    EXPECT_FALSE(target.activeSelf());
    // Together 101 steps or 2.02 s since the second entry, just past the required stay.
    Steps(6);
    EXPECT_TRUE(target.activeSelf());
    // The component clears its own flag once the object is in, although no exit was reported, so
    // the same stay cannot trigger it again.
    EXPECT_FALSE(spawn->isPlayerInTrigger);
    EXPECT_TRUE(log().Contains("Object appears!"));
    // 2 units at 5 a second: in place after 20 steps, within the 0.1 it stops at.
    Steps(25);
    EXPECT_NEAR(target.transform().position().y, 6.0f, 0.1f);
    EXPECT_EQ(target.transform().position().x, kX);
}

TEST_F(TriggerZonesTest, TimedSpawnWithoutItsObjectsIsReportedAndDoesNothing) {
    auto* spawn = Zone("Stay", {kX, 1}, {1, 1}).AddComponent<TimedSpawnAndMoveObject>();
    // At 0.1 s the stay would be over after 5 steps, so the 10 steps below give it ample time to
    // act if it were going to.
    spawn->requiredStayTime = 0.1f;
    Steps(1);
    // The missing references are named together in one error as soon as the component starts,
    // before any contact.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "targetObject destination"));
    spawn->OnTriggerEnter2D(Toucher("Player", "Player"));
    Steps(10);
    EXPECT_FALSE(log().Contains("Object appears!"));
}
