/*
 * Drives note, ZUV and donut blocks in a running engine and checks how they answer a player's
 * touch or weight. Touches on note and ZUV blocks are not simulated: a test builds a Collision2D
 * with Touch and hands it to OnCollisionEnter2D itself, while a donut block is driven by parenting
 * a rider to it. Frames of kStep then let timers, movement and deferred destruction take effect.
 * The block factories set fields after AddComponent, so a test runs at least one frame before it
 * relies on the block's start-up work.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BodyTestSupport.hpp"
#include "SoundTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/DonutBlock.hpp"
#include "game/level/HitFromBelow.hpp"
#include "game/level/NoteBlockController.hpp"
#include "game/level/ZUVBlock.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// An enemy that counts the knock-aways it is asked for.
class CountingEnemy : public EnemyAI {
  public:
    // Counts requests, repeats included, so a test can tell one knock-away pass over an enemy from
    // two.
    int knocks = 0;
    void KnockAway(bool direction, bool sound, std::optional<KnockAwayType> type = std::nullopt,
                   std::optional<engine::Vector2> v = std::nullopt) override {
        // Counted before the base runs, so a request counts whatever the base makes of it. Passing
        // it on keeps the real change of objectState, which the ZUV test reads.
        ++knocks;
        EnemyAI::KnockAway(direction, sound, type, v);
    }
};

class SpecialBlockTest : public gametest::BodyTest {
  protected:
    void Steps(int n) { engine().RunFrames(n, kStep); }

    GameObject& Player(Vector3 at) {
        // The player has no rigidbody and no collider, so it stays where it is put and causes no
        // contacts of its own between the calls a test makes.
        GameObject& go = engine().CreateGameObject("Pimbo");
        go.SetTag("Player");
        go.SetLayer(kPlayer);
        go.transform().SetPosition(at);
        return go;
    }
    // What a block sees when the player touches it: normal from the player toward the block.
    static engine::Collision2D Touch(GameObject& player, Vector2 normal, float impulse = 4.0f,
                                     float tangent = 0.0f) {
        // Only the other object and one contact are filled in. The contact point stays at the
        // origin wherever the player stands, so expectations rest on the normal, the impulses and
        // the two transforms.
        engine::Collision2D c;
        c.gameObject = &player;
        c.contacts.push_back({{0, 0}, normal, impulse, tangent, 0.0f});
        return c;
    }
    GameObject& Block(const std::string& name, Vector3 at) {
        GameObject& go = engine().CreateGameObject(name);
        go.SetLayer(kGround);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider2D>();
        return go;
    }
};

struct BelowCase {
    const char* name;
    const char* tag;
    Vector2 normal;
    float impulse;
    // Signed impulse along the contact surface. With normal (1, 0), a value of -2 counts as an
    // upward push.
    float tangent;
    float playerY;  // the block is at y 5
    bool hit;
};

}  // namespace

TEST_F(SpecialBlockTest, HitFromBelowNeedsAnUpwardPushFromAPlayerNotAbove) {
    GameObject& block = Block("Block", {0, 5, 0});
    // Neighbouring rows pin the limits. Height 5.0 still counts and 5.1 does not, so being level
    // with the block is allowed. A side normal fails with impulse 4 and no tangent, yet passes
    // with impulse 0 and tangent -2: the push is judged from both impulses, not from the normal
    // alone.
    for (const BelowCase& c : {
             BelowCase{"from below", "Player", {0, 1}, 4, 0, 4.0f, true},
             BelowCase{"level with it", "Player", {0, 1}, 4, 0, 5.0f, true},
             BelowCase{"above it", "Player", {0, 1}, 4, 0, 5.1f, false},
             BelowCase{"landed on", "Player", {0, -1}, 4, 0, 6.0f, false},
             BelowCase{"from the side", "Player", {1, 0}, 4, 0, 5.0f, false},
             BelowCase{"no impulse", "Player", {0, 1}, 0, 0, 4.0f, false},
             BelowCase{"side with a tangent push", "Player", {1, 0}, 0, -2, 4.0f, true},
             BelowCase{"not the player", "Enemy", {0, 1}, 4, 0, 4.0f, false},
         }) {
        GameObject& player = Player({0, c.playerY, 0});
        player.SetTag(c.tag);
        EXPECT_EQ(IsHitFromBelow(Touch(player, c.normal, c.impulse, c.tangent), block.transform()), c.hit)
            << c.name;
        engine().Destroy(player);
        // Destroy is carried out at the end of a frame, so one frame has to run before the next
        // row creates its own player.
        Steps(1);
    }
}

namespace {

// A camera that sees x in about [-8.9, 8.9] and y in [-5, 5].
class ZUVBlockTest : public SpecialBlockTest {
  protected:
    ZUVBlockTest() {
        GameObject& cam = engine().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
    ZUVBlock& Zuv(bool visible, bool all) {
        GameObject& go = Block("ZUVBlock", {0, 3, 0});
        auto* zuv = go.AddComponent<ZUVBlock>();
        zuv->changeVisibleEnemiesToKnockedAway = visible;
        zuv->changeAllEnemiesToKnockedAway = all;
        zuv->zuvblockSound = gametest::TestClip("zap");
        return *zuv;
    }
    CountingEnemy& Enemy(Vector2 at) { return Body<CountingEnemy>(at, {1, 1}, kEnemy, "Enemy"); }
};

}  // namespace

TEST_F(ZUVBlockTest, HitFromBelowKnocksAwayTheEnemiesItIsSetFor) {
    struct Case {
        bool visible, all;
        // The two flags act independently. With both set, the enemy in view is asked twice, once
        // for each flag, and the one out of view once.
        int onScreen, offScreen;  // knock-aways asked of each
    };
    for (const Case& c : {Case{true, false, 1, 0}, Case{false, true, 1, 1}, Case{true, true, 2, 1},
                          Case{false, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.visible) + std::to_string(c.all));
        ZUVBlock& zuv = Zuv(c.visible, c.all);
        // x 3 lies inside the camera's range of about 8.9 and x 40 far outside it, so the pair
        // separates the visible rule from the rule for all.
        CountingEnemy& near = Enemy({3, 0});
        CountingEnemy& far = Enemy({40, 0});
        GameObject& player = Player({0, 2, 0});
        Steps(1);
        auto& mixer = engine().Module<engine::AudioMixer>();
        const int voices = mixer.voiceCount();
        // Taken before the hit because the reference cannot tell whether its object still exists;
        // the handle turns false once the object is destroyed.
        engine::Handle<GameObject> block = zuv.gameObject().handle();
        zuv.OnCollisionEnter2D(Touch(player, {0, 1}));
        EXPECT_EQ(near.knocks, c.onScreen);
        EXPECT_EQ(far.knocks, c.offScreen);
        if (c.onScreen > 0) {
            EXPECT_EQ(near.objectState, ObjectPhysics::ObjectState::knockedAway);
        }
        EXPECT_EQ(mixer.voiceCount(), voices + 1);
        // Works once, and is gone at the end of the frame while its sound plays on.
        zuv.OnCollisionEnter2D(Touch(player, {0, 1}));
        // The block is still alive here, since its destruction waits for the end of the frame. A
        // second hit in that gap must not ask again.
        EXPECT_EQ(near.knocks, c.onScreen);
        Steps(1);
        EXPECT_FALSE(block);
        EXPECT_EQ(mixer.voiceCount(), voices + 1);
        engine().Destroy(near.gameObject());
        engine().Destroy(far.gameObject());
        engine().Destroy(player);
        Steps(1);
    }
}

TEST_F(ZUVBlockTest, TouchedFromTheSideOrAboveItStays) {
    ZUVBlock& zuv = Zuv(true, true);
    CountingEnemy& enemy = Enemy({3, 0});
    GameObject& player = Player({0, 4, 0});
    Steps(1);
    zuv.OnCollisionEnter2D(Touch(player, {0, -1}));
    // Now level with the block, a height that IsHitFromBelow accepts, so the sideways normal is
    // what has to rule this touch out.
    player.transform().SetPosition({-1, 3, 0});
    zuv.OnCollisionEnter2D(Touch(player, {1, 0}));
    // Gives a pending destruction the chance to happen; without this frame Find would still see a
    // block that was about to go.
    Steps(1);
    EXPECT_TRUE(engine().Find("ZUVBlock"));
    EXPECT_EQ(enemy.knocks, 0);
}

TEST_F(SpecialBlockTest, NoteChoiceWalksTheWeightsInOrder) {
    const std::vector<float> weights = {1, 1, 2};
    struct Case {
        float r;
        int index;
    };
    // The running sums of 1, 1, 2 are 1, 2 and 4, and the first sum that is not below r wins. So r
    // 1 gives index 0, 1.01 passes it and gives 1, and 2.5 gives 2. An r of 5 is beyond the total
    // and falls back to 0.
    for (const Case& c :
         {Case{0, 0}, Case{1, 0}, Case{1.01f, 1}, Case{2, 1}, Case{2.5f, 2}, Case{4, 2}, Case{5, 0}}) {
        EXPECT_EQ(NoteBlockController::ChooseNote(weights, c.r), c.index) << c.r;
    }
    // With all weights zero the first sum already reaches r. An empty list gives 0 as well, so a
    // result of 0 does not prove that such an entry exists.
    EXPECT_EQ(NoteBlockController::ChooseNote({0, 0, 0}, 0.0f), 0);
    EXPECT_EQ(NoteBlockController::ChooseNote({}, 0.0f), 0);
}

namespace {

class NoteBlockTest : public SpecialBlockTest {
  protected:
    NoteBlockController& Note(std::vector<float> weights, int notes = 3) {
        GameObject& go = Block("NoteBlock", {0, 5, 0});
        auto* source = go.AddComponent<engine::AudioSource>();
        // Keeps the source quiet until a touch, so isPlaying can show whether the block itself
        // started a sound.
        source->playOnAwake = false;
        auto* note = go.AddComponent<NoteBlockController>();
        for (int i = 0; i < notes; ++i)
            note->noteSounds.push_back(gametest::TestClip("note" + std::to_string(i)));
        note->noteSoundProbabilities = std::move(weights);
        return *note;
    }
};

}  // namespace

TEST_F(NoteBlockTest, PlaysTheThirdOfWeightsOneOneTwoAboutHalfTheTime) {
    // A fixed seed makes the 400 draws the same on every run. The tolerances are about four
    // standard deviations wide: 10 for a share of one half, 8.7 for one quarter.
    engine().random().Seed(7);
    NoteBlockController& note = Note({1, 1, 2});
    GameObject& player = Player({0, 6, 0});
    Steps(1);
    std::map<std::string, int> played;
    for (int i = 0; i < 400; ++i) {
        note.OnCollisionEnter2D(Touch(player, {0, -1}));
        ++played[note.GetComponent<engine::AudioSource>()->clip->name()];
        // 25 frames are 0.5 s, longer than the 0.4 s jump. A touch made during the jump would be
        // ignored, and the previous clip would be counted a second time.
        Steps(25);  // the jump is over
    }
    EXPECT_NEAR(played["note2"], 200, 40);
    EXPECT_NEAR(played["note0"], 100, 35);
    EXPECT_NEAR(played["note1"], 100, 35);
}

TEST_F(NoteBlockTest, ALandingPushesItDownAndABumpUpHalfAUnitAndBack) {
    for (const float playerY : {6.0f, 5.0f, 4.0f}) {
        SCOPED_TRACE(playerY);
        NoteBlockController& note = Note({1, 1, 1});
        GameObject& player = Player({0, playerY, 0});
        Steps(1);
        // The normal is the same for all three heights, so the direction of the jump has to come
        // from the player's y. A level player, at 5.0, counts as landing.
        note.OnCollisionEnter2D(Touch(player, {0, -1}));
        EXPECT_TRUE(note.isAnimating);
        float farthest = 0.0f;
        for (int i = 0; i < 10; ++i) {  // 0.2 s: out
            Steps(1);
            // Overwritten each frame, so after the loop it holds the offset at 0.2 s, the turning
            // point, and not a maximum. A jump restarted by the repeated touches would not be
            // there on time.
            farthest = note.transform().position().y - 5.0f;
            // A touch during the jump is ignored.
            note.OnCollisionEnter2D(Touch(player, {0, -1}));
        }
        EXPECT_NEAR(farthest, playerY >= 5.0f ? -0.5f : 0.5f, 1e-5f);
        Steps(12);  // 0.4 s in all, give or take the frame each half takes to notice its end
        EXPECT_FALSE(note.isAnimating);
        EXPECT_EQ(note.transform().position(), Vector3(0, 5, 0));
        engine().Destroy(note.gameObject());
        engine().Destroy(player);
        Steps(1);
    }
}

TEST_F(NoteBlockTest, BrokenNoteListsAreReportedAndTheBlockStaysSilentButStillJumps) {
    for (const int notes : {0, 2}) {
        SCOPED_TRACE(notes);
        // Made anew for each case and before the block, so the count covers this block's messages
        // alone.
        engine::LogCapture log;
        NoteBlockController& note = Note({1, 1, 1}, notes);
        GameObject& player = Player({0, 6, 0});
        // The lists are checked in the block's first frame, after Note has filled them in.
        Steps(1);
        EXPECT_EQ(log.Count(notes == 0 ? "noteSounds is empty" : "more weights than noteSounds"), 1);
        note.OnCollisionEnter2D(Touch(player, {0, -1}));
        EXPECT_FALSE(note.GetComponent<engine::AudioSource>()->isPlaying());
        EXPECT_TRUE(note.isAnimating);
        engine().Destroy(note.gameObject());
        engine().Destroy(player);
        Steps(30);
    }
}

namespace {

class DonutBlockTest : public SpecialBlockTest {
  protected:
    DonutBlockTest() {
        normal_ = Look("donut");
        dropped_ = Look("donut_shaking");
    }
    // Builds a sprite one unit wide, 16 pixels at 16 per unit. Each call gives a separate object,
    // which lets the tests compare looks by pointer.
    static std::shared_ptr<const engine::Sprite> Look(const std::string& name) {
        return std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>(16, 16),
                                                engine::Rect(0, 0, 16, 16), Vector2{0.5f, 0.5f}, 16.0f, name);
    }
    DonutBlock& Donut() {
        GameObject& go = Block("Donut", {0, 5, 0});
        go.SetTag("MovingPlatform");
        auto* body = go.AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);  // it falls at its own speed
        go.AddComponent<engine::Animator>();
        // Made before any rider, so it stays child 0, where Shown looks for the renderer.
        GameObject& look = engine().CreateGameObject("Look", &go.transform());
        look.AddComponent<engine::SpriteRenderer>();
        auto* donut = go.AddComponent<DonutBlock>();
        donut->normalSprite = normal_;
        donut->droppedSprite = dropped_;
        return *donut;
    }
    // The rider has no tag, collider or body. Being a child of the block is all that marks it as
    // standing there, so changing its parent is how a test steps on or off.
    GameObject& Ride(DonutBlock& donut) {
        GameObject& rider = engine().CreateGameObject("Rider", &donut.transform());
        rider.transform().SetLocalPosition({0, 1, 0});
        return rider;
    }
    const engine::Sprite* Shown(DonutBlock& d) {
        return d.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sprite.get();
    }
    engine::Rigidbody2D& Body(DonutBlock& d) { return *d.GetComponent<engine::Rigidbody2D>(); }

    std::shared_ptr<const engine::Sprite> normal_;
    std::shared_ptr<const engine::Sprite> dropped_;
};

}  // namespace

TEST_F(DonutBlockTest, ARiderMakesItShakeFallAndComeBack) {
    DonutBlock& donut = Donut();
    Steps(1);
    EXPECT_EQ(Body(donut).bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(donut.GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(Shown(donut), normal_.get());
    GameObject& rider = Ride(donut);
    Steps(1);
    EXPECT_TRUE(donut.isPlayerOn);
    EXPECT_TRUE(donut.GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(Shown(donut), dropped_.get());
    // With the frame above this makes 151, or 3.02 s, just past the 3 s the block holds.
    Steps(150);  // 3 s on it
    EXPECT_TRUE(donut.isDropping);
    EXPECT_EQ(Body(donut).bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(donut.GetComponent<engine::Animator>()->enabled());
    // Leaving now does not stop the fall. It does keep the block from dropping again as soon as it
    // is back.
    rider.transform().SetParent(nullptr);
    Steps(100);  // 2 s of the fall
    // The fall has a constant speed of 0.5 units per second, so 2 s take it from y 5 to 4.
    EXPECT_NEAR(donut.transform().position().y, 5.0f - 0.5f * 2.0f, 0.05f);
    Steps(52);  // the fall's 3 s, and a frame for each wait to notice its end
    EXPECT_FALSE(donut.isDropping);
    EXPECT_TRUE(donut.isRegenerating);
    EXPECT_EQ(Shown(donut), normal_.get());
    Steps(150);
    EXPECT_FALSE(donut.isRegenerating);
    EXPECT_EQ(donut.transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(Body(donut).bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(Body(donut).velocity(), Vector2::zero());
}

TEST_F(DonutBlockTest, LeavingEarlyResetsTheCount) {
    DonutBlock& donut = Donut();
    GameObject& rider = Ride(donut);
    Steps(100);
    // The tolerance covers about one frame of 0.02 s, depending on which frame first notices the
    // rider.
    EXPECT_NEAR(donut.timeOnBlock, 2.0f, 0.03f);
    rider.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(donut.timeOnBlock, 0.0f);
    rider.transform().SetParent(&donut.transform());
    // Another 2 s. Had the first 2 s been kept, the total of 4 s would be past the limit and the
    // block would be dropping.
    Steps(100);
    EXPECT_FALSE(donut.isDropping);
}

TEST_F(DonutBlockTest, ARiderStillOnItWhenItIsBackMakesItFallAgainAtOnce) {
    DonutBlock& donut = Donut();
    Ride(donut);
    Steps(151);
    ASSERT_TRUE(donut.isDropping);
    // 3 s of falling, 3 s of coming back, and three spare frames for the changes between stages.
    Steps(150 + 150 + 3);
    EXPECT_FALSE(donut.isRegenerating);
    // Two frames are far too few for a new 3 s wait, so a rider that never left gets no second
    // grace period.
    Steps(2);
    EXPECT_TRUE(donut.isDropping);
}

TEST_F(DonutBlockTest, DestructionOnlySaysSo) {
    engine::LogCapture log;
    DonutBlock& donut = Donut();
    Steps(1);
    // Called through the interface, the way code that knows only IDestructible would reach it.
    static_cast<IDestructible&>(donut).OnDestruction();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "It works!"));
    EXPECT_EQ(donut.transform().position(), Vector3(0, 5, 0));
}
