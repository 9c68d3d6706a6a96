/*
 * Checks how bumpable blocks answer hits from below, ground pounds and shells, and what becomes of
 * the items they hold. A test places a block through Block(), which fills it, zeroes the
 * activation counter, adds a listener and runs a first frame. It then either drives the player
 * with key presses or calls the block's entry points directly. Effects due within the same call
 * are read at once, while bumps, rising items and removals are read after a number of frames.
 * Those counts assume 0.02 s a frame, so a change to the step or to a block's timing means
 * recounting them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/HitFromBelow.hpp"
#include "game/level/PowerUp.hpp"
#include "game/level/QuestionBlock.hpp"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using itemtest::ItemTest;

namespace {

constexpr const char* kQuestion = "templates/blocks/QuestionBlock.json";
constexpr const char* kBrick = "templates/blocks/Brick.json";
constexpr const char* kInvisible = "templates/blocks/InvisibleBlock.json";
constexpr const char* kGrubbin = "templates/enemies/Grubbin.json";
constexpr float kBlockY = 3.5f;  // bottom at 3, well above a standing player's head

class BlocksTest : public ItemTest {
  protected:
    // A block over the fixture floor holding the named item templates, after its first frame.
    QuestionBlock& Block(const char* path, const std::vector<std::string>& contents = {}, float x = kX) {
        QuestionBlock& block = Make<QuestionBlock>(path, {x, kBlockY});
        // The contents go in before the block's first frame, so anything it works out on that
        // frame already sees them.
        for (const std::string& c : contents)
            block.spawnableItems.push_back(
                engine().assets().Load<engine::Template>("templates/items/" + c + ".json"));
        // Zeroed per block, so a test that builds a block in a loop starts each round at 0. Blocks
        // in one scene share the counter: after two calls, an activation of either block adds to
        // it.
        activations_ = 0;
        block.onBlockActivated.AddListener([this] { ++activations_; });
        Steps(1);
        return block;
    }
    // The player's hit from below as the block receives it.
    void HitFromBelow(QuestionBlock& block, PimboMovement& player) {
        // Skips the physics step and hands over one contact with an upward normal and an impulse
        // of 5. The player still has to be placed below the block, because the hit test also
        // compares positions.
        block.OnCollisionEnter2D(Contact(player, {0, 1}, 5.0f));
    }
    // A sleeping walker whose box rests on the block's top (the walker's own box stops short of its feet).
    EnemyAI& OnTop(const QuestionBlock& block) {
        const Vector3 p = block.transform().position();
        EnemyAI& enemy = Enemy(kGrubbin, {p.x, p.y + 0.95f}, false);
        Steps(1);
        return enemy;
    }
    static float Y(const engine::Component& c) { return c.transform().position().y; }
    static const engine::Sprite* Look(const QuestionBlock& block) {
        return block.GetComponent<engine::SpriteRenderer>()->sprite.get();
    }
    // Number of onBlockActivated events since the last Block() call.
    int activations_ = 0;
};

}  // namespace

// Each row changes one aspect of a hit, so a failing row names the condition that broke. Direction
// of push, presence of a push and relative height all have to agree before a contact counts.
TEST_F(BlocksTest, AHitFromBelowIsAPlayerPushingUpFromUnderneath) {
    PimboMovement& player = Standing(combattest::kSmall);
    const float y = player.transform().position().y;
    engine::GameObject& above = engine().CreateGameObject("Above");
    above.transform().SetPosition({kX, y + 3, 0});
    engine::GameObject& below = engine().CreateGameObject("Below");
    below.transform().SetPosition({kX, y - 1, 0});
    struct Case {
        const char* what;
        Vector2 normal;
        float impulse;
        float tangentImpulse;
        engine::GameObject* block;
        bool hit;
    };
    // The sliding row has a sideways normal and no normal impulse, yet counts, because its tangent
    // impulse of -3 supplies the upward push. The last row repeats the contact of the first but
    // uses the block under the player, so height alone turns it down.
    const Case cases[] = {
        {"from below", {0, 1}, 5, 0, &above, true},
        {"from the side", {1, 0}, 5, 0, &above, false},
        {"from above", {0, -1}, 5, 0, &above, false},
        {"no push", {0, 1}, 0, 0, &above, false},
        {"sliding along its underside", {1, 0}, 0, -3, &above, true},
        {"standing on it", {0, 1}, 5, 0, &below, false},
    };
    for (const Case& c : cases) {
        engine::Collision2D collision = Contact(player, c.normal, c.impulse);
        collision.contacts[0].tangentImpulse = c.tangentImpulse;
        EXPECT_EQ(IsHitFromBelow(collision, c.block->transform()), c.hit) << c.what;
    }
    // Same contact and block as the accepted first row; with the tag gone, the answer has to flip.
    player.gameObject().SetTag("Untagged");
    EXPECT_FALSE(IsHitFromBelow(Contact(player, {0, 1}, 5), above.transform())) << "not a player";
}

TEST_F(BlocksTest, JumpingIntoAQuestionBlockPopsItsCoinAndLandingOnOneDoesNot) {
    QuestionBlock& hit = Block(kQuestion, {"BlockCoin"});
    // Eight units to the side, out of reach of the jump under the first block, so it stays unused
    // until the player is moved onto it.
    QuestionBlock& landed = Block(kQuestion, {"BlockCoin"}, kX + 8);
    PimboMovement& player = Standing(combattest::kSmall);
    Press("space");
    // The key is held for 10 frames (0.2 s), then 60 more (1.2 s) let the jump reach the block,
    // the bump finish and the coin score.
    Steps(10);
    Release("space");
    Steps(60);
    EXPECT_FALSE(hit.canBounce);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Look(hit), hit.emptyBlockSprite.get());
    EXPECT_FALSE(hit.GetComponent<engine::Animator>()->enabled());

    // Dropped from 2 units above the second block's centre, so the contact comes from above. The
    // coin total has to stay at the 1 earned from the first block.
    player.transform().SetPosition({kX + 8, kBlockY + 2, 0});
    Steps(60);
    EXPECT_TRUE(landed.canBounce);
    EXPECT_EQ(Coins(), 1);
}

TEST_F(BlocksTest, ABumpRisesAndFallsBackExactlyToRest) {
    QuestionBlock& block = Block(kBrick);
    float top = kBlockY;
    block.QuestionBlockBounce();
    block.QuestionBlockBounce();  // an empty brick bumped again while it moves runs a second bump
    // 30 frames are 0.6 s, enough for both bumps to end. The highest position is sampled after
    // each frame because the peak itself is not kept anywhere.
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        top = std::max(top, Y(block));
    }
    // The fall starts in the frame that reaches the top, so the highest frame seen is one step short of it.
    EXPECT_GE(top, kBlockY + block.bounceHeight - block.bounceSpeed * kStep);
    EXPECT_EQ(block.transform().position(), Vector3(kX, kBlockY, 0));
    EXPECT_TRUE(block.canBounce);
    EXPECT_NE(Look(block), block.emptyBlockSprite.get()) << "an empty brick keeps its look";
}

TEST_F(BlocksTest, CoinsLeaveAtOnceAndAllOfThemScore) {
    QuestionBlock& block = Block(kQuestion, {"BlockCoin", "BlockCoin", "BlockCoin"});
    block.QuestionBlockBounce();
    // Read before any frame has run: coins are created inside the bounce call, unlike other items,
    // which wait for the bump to end.
    EXPECT_EQ(Count("BlockCoin"), 3) << "on the bump's first frame";
    engine::GameObject* coin = Live("BlockCoin");
    ASSERT_NE(coin, nullptr);
    // The coin is a sibling of the block rather than its child, so the block's own movement does
    // not carry it along.
    EXPECT_EQ(coin->transform().parent(), block.transform().parent());
    Steps(60);
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Count("BlockCoin"), 0) << "removed when their sound has played";
    block.QuestionBlockBounce();
    EXPECT_EQ(Count("BlockCoin"), 0) << "a used block gives nothing more";
}

TEST_F(BlocksTest, AnItemRisesBehindTheBlockOnceTheBumpEndsAndWakesAtTheTop) {
    QuestionBlock& block = Block(kQuestion, {"GrowItem"});
    block.QuestionBlockBounce();
    // Five frames (0.1 s) fall inside the bump; ten more take it past the end, when the item has
    // been created but has barely begun to rise.
    Steps(5);
    EXPECT_EQ(Live("GrowItem"), nullptr) << "not while the block moves";
    Steps(10);
    engine::GameObject* go = Live("GrowItem");
    ASSERT_NE(go, nullptr);
    PowerUp& item = *go->GetComponent<PowerUp>();
    auto& renderer = *go->GetComponent<engine::SpriteRenderer>();
    auto& box = *go->GetComponent<engine::BoxCollider2D>();
    // While rising, the item is tagged, its behaviour is off, it is drawn behind the block and it
    // cannot be touched. The collider comes back first, part way up; tag and drawing order are
    // restored at the top.
    EXPECT_TRUE(go->CompareTag("RisingItem"));
    EXPECT_FALSE(item.enabled());
    EXPECT_EQ(renderer.sortingOrder, -1);
    EXPECT_FALSE(box.enabled());
    const float startY = Y(item);
    Steps(15);  // 0.3 s into the rise
    EXPECT_TRUE(box.enabled());
    EXPECT_GT(Y(item), startY);
    Steps(40);
    EXPECT_TRUE(go->CompareTag("Untagged"));
    EXPECT_EQ(renderer.sortingOrder, 0);
    EXPECT_GE(Y(item), kBlockY + block.itemMoveHeight);
    EXPECT_EQ(Look(block), block.emptyBlockSprite.get());
}

TEST_F(BlocksTest, AShortRiseStillLeavesTheItemTouchable) {
    QuestionBlock& block = Block(kQuestion, {"GrowItem"});
    // At speed 10 the rise takes 5 frames, so it ends before the collider would be switched on
    // part way. The end of the rise therefore has to enable the collider itself, or the item could
    // not be picked up.
    block.itemMoveSpeed = 10.0f;  // 0.1 s, shorter than the collider's wait
    block.QuestionBlockBounce();
    Steps(30);
    engine::GameObject* go = Live("GrowItem");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->CompareTag("RisingItem"));
    EXPECT_TRUE(go->GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(BlocksTest, StoppingTheRiseLeavesTheItemAsItWas) {
    QuestionBlock& block = Block(kQuestion, {"GrowItem"});
    block.QuestionBlockBounce();
    Steps(20);
    // Called 20 frames after the bump began, when the item is out but not yet at its full height.
    // The later checks show that stopping skips the finishing work too: the tag stays and the
    // behaviour remains off.
    block.StopRiseUp();
    Steps(60);
    engine::GameObject* go = Live("GrowItem");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->CompareTag("RisingItem"));
    EXPECT_FALSE(go->GetComponent<PowerUp>()->enabled());
    EXPECT_LT(Y(*go->GetComponent<PowerUp>()), kBlockY + block.itemMoveHeight);
}

TEST_F(BlocksTest, AUsedQuestionBlockOnlyFiresItsEventList) {
    PimboMovement& player = Standing(combattest::kSmall);
    QuestionBlock& block = Block(kQuestion, {"BlockCoin"});
    HitFromBelow(block, player);
    Steps(40);
    EXPECT_EQ(activations_, 1);
    // The block is already used, so this hit raises the event count to 2 while the coin total
    // stays at 1 and the block ends at its rest position.
    HitFromBelow(block, player);
    Steps(40);
    EXPECT_EQ(activations_, 2);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(block.transform().position(), Vector3(kX, kBlockY, 0));
}

TEST_F(BlocksTest, ABrickBumpsForASmallFormAndBreaksForABigOneKnockingAwayWhatStandsOnIt) {
    struct Case {
        const char* form;
        bool breaks;
    };
    for (const Case c : {Case{combattest::kSmall, false}, Case{combattest::kBig, true}}) {
        Reload();
        // Both rounds expect a score of exactly 100, so points from the first must not carry over
        // into the second.
        GlobalVariables::RestoreDefaults();
        PimboMovement& player = Standing(c.form);
        QuestionBlock& block = Block(kBrick);
        EnemyAI& enemy = OnTop(block);
        // A handle can be tested after the brick is destroyed, whereas the reference would dangle.
        // For the same reason canBounce is read before the long wait.
        engine::Handle<QuestionBlock> handle = engine::HandleOf(&block);
        HitFromBelow(block, player);
        // Checked with no frame in between: the enemy is knocked away and scored within the hit
        // call itself, whether the brick bumps or breaks.
        EXPECT_EQ(enemy.objectState, ObjectPhysics::ObjectState::knockedAway) << c.form;
        EXPECT_EQ(Score(), 100) << c.form;
        EXPECT_EQ(activations_, 1) << c.form;
        EXPECT_EQ(Count("BrickPiece"), c.breaks ? 4 : 0) << c.form;
        EXPECT_TRUE(block.canBounce) << c.form;
        Steps(110);
        EXPECT_EQ(static_cast<bool>(handle), !c.breaks) << c.form;
    }
}

TEST_F(BlocksTest, BreakingHappensOnceWithFourFlyingPieces) {
    QuestionBlock& block = Block(kBrick);
    BreakableBlocks& breakable = *block.GetComponent<BreakableBlocks>();
    int breaks = 0;
    breakable.OnBreak.AddListener([&] { ++breaks; });
    breakable.Break();
    // The second call finds the brick already broken, so it adds neither an event nor another four
    // pieces.
    breakable.Break();
    EXPECT_EQ(breaks, 1);
    std::vector<Vector2> velocities;
    for (const auto& go : engine().objects())
        if (go->name() == "BrickPiece")
            velocities.push_back(go->GetComponent<engine::Rigidbody2D>()->velocity());
    // The comparison depends on order, so it also fixes the order in which pieces are created:
    // left then right at 16 upwards, then left then right at 10.
    EXPECT_EQ(velocities, (std::vector<Vector2>{{-4, 16}, {4, 16}, {-4, 10}, {4, 10}}));
    // The broken block still exists here, hidden and without collision; its removal comes later.
    EXPECT_FALSE(block.GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(block.GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(BlocksTest, ABrickWithContentsBumpsOnceForAnyFormAndTakesTheUsedLook) {
    PimboMovement& player = Standing(combattest::kBig);
    QuestionBlock& block = Block(kBrick, {"BlockCoin"});
    HitFromBelow(block, player);
    Steps(60);
    EXPECT_EQ(Count("BrickPiece"), 0);
    EXPECT_FALSE(block.canBounce);
    EXPECT_EQ(Look(block), block.emptyBlockSprite.get());
    EXPECT_EQ(Coins(), 1);
    // For a big form an empty brick would break, but contents rule that out even once they are
    // spent. The second hit fires the event and nothing else.
    HitFromBelow(block, player);
    EXPECT_EQ(activations_, 2);
    EXPECT_EQ(Count("BlockCoin"), 0);
}

TEST_F(BlocksTest, AGroundPoundBumpsOrBreaksWithoutDefeatingOrFiring) {
    struct Case {
        const char* block;
        const char* form;
        bool breaks;
    };
    const Case cases[] = {{kBrick, combattest::kSmall, false},
                          {kBrick, combattest::kBig, true},
                          {kQuestion, combattest::kBig, false}};
    for (const Case& c : cases) {
        Reload();
        PimboMovement& player = Standing(c.form);
        QuestionBlock& block = Block(c.block);
        EnemyAI& enemy = OnTop(block);
        // Unlike a hit from below, this path leaves the enemy on top alone and does not fire the
        // event, hence the 0 activations in all three rows.
        block.OnGroundPound(player);
        Steps(2);
        EXPECT_EQ(Count("BrickPiece"), c.breaks ? 4 : 0) << c.block << " " << c.form;
        // A broken brick does not bump, so the height is compared only for blocks that survive.
        // Two frames in, a bump is still above its rest height.
        if (!c.breaks) {
            EXPECT_GT(Y(block), kBlockY) << c.block << " " << c.form << " bumps";
        }
        EXPECT_NE(enemy.objectState, ObjectPhysics::ObjectState::knockedAway);
        EXPECT_EQ(activations_, 0);
    }
}

TEST_F(BlocksTest, AShellBreaksAnEmptyBrickAndBumpsAQuestionBlockOnce) {
    QuestionBlock& brick = Block(kBrick);
    brick.Activate();
    EXPECT_EQ(Count("BrickPiece"), 4);
    QuestionBlock& question = Block(kQuestion, {"BlockCoin"}, kX + 5);
    question.Activate();
    EXPECT_EQ(Count("BlockCoin"), 1);
    // Waits until the first coin has gone, so a count of 0 after the second activation proves that
    // no new one appeared.
    Steps(60);
    question.Activate();
    EXPECT_EQ(Count("BlockCoin"), 0);
}

TEST_F(BlocksTest, AnInvisibleBlockShowsItselfOnItsFirstBumpAndTurnsSolid) {
    QuestionBlock& block = Block(kInvisible, {"BlockCoin"});
    auto& renderer = *block.GetComponent<engine::SpriteRenderer>();
    auto& effector = *block.GetComponent<engine::PlatformEffector2D>();
    EXPECT_FALSE(renderer.enabled());
    EXPECT_NE(block.gameObject().layer(), 3);
    block.QuestionBlockBounce();
    EXPECT_FALSE(block.isInvisible);
    EXPECT_TRUE(renderer.enabled());
    EXPECT_FALSE(effector.useOneWay());
    EXPECT_EQ(block.gameObject().layer(), 3);
}

TEST_F(BlocksTest, APlayerTaggedObjectWithoutThePlayerComponentIsReportedAtABrick) {
    PimboMovement& player = Standing(combattest::kSmall);
    QuestionBlock& block = Block(kBrick);
    engine::GameObject& sensor = engine().CreateGameObject("Sensor");
    sensor.SetTag("Player");
    sensor.transform().SetPosition(player.transform().position());
    engine::Collision2D collision = Contact(player, {0, 1}, 5);
    // The contact data stay valid and the sensor sits where the player stands, so the hit passes
    // the from-below test and fails only when the player component is looked up. The block then
    // logs an error and stays at rest without firing.
    collision.gameObject = &sensor;
    block.OnCollisionEnter2D(collision);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no PimboMovement"));
    EXPECT_EQ(Y(block), kBlockY);
    EXPECT_EQ(activations_, 0);
}

TEST_F(BlocksTest, ABigFormsGroundPoundLandingOnABrickBreaksIt) {
    QuestionBlock& block = Block(kBrick);
    engine::Handle<QuestionBlock> handle = engine::HandleOf(&block);
    PimboMovement& player = Spawn({kX, kBlockY + 6}, combattest::kBig);
    Steps(3);
    Press("downArrow");
    Steps(1);
    Release("downArrow");
    // Stops at the first pieces or after 100 frames (2 s), so a pound that misses fails the checks
    // below instead of looping forever.
    for (int i = 0; i < 100 && Count("BrickPiece") == 0; ++i) Steps(1);
    EXPECT_TRUE(player.groundPoundLanded);
    EXPECT_EQ(Count("BrickPiece"), 4);
    Steps(110);
    EXPECT_FALSE(handle);
}

// Points are given per collider found on the block, not per enemy: two colliders at 100 each give
// 200, where the single-collider enemy in the brick test gives 100.
TEST_F(BlocksTest, AnEnemyWithTwoCollidersOnTheBlockScoresForEach) {
    PimboMovement& player = Standing(combattest::kSmall);
    QuestionBlock& block = Block(kBrick);
    EnemyAI& enemy = OnTop(block);
    auto* second = enemy.gameObject().AddComponent<engine::BoxCollider2D>();
    second->SetSize({0.5f, 0.5f});
    second->SetIsTrigger(true);
    second->SetOffset({0.0f, -0.2f});
    Steps(1);
    HitFromBelow(block, player);
    EXPECT_EQ(enemy.objectState, ObjectPhysics::ObjectState::knockedAway);
    EXPECT_EQ(Score(), 200);
}
