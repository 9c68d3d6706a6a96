/*
 * Checks what being seen by the camera does to bodies and enemies: when a knocked-away body is
 * removed, when a waiting enemy wakes up, and how a sprite is drawn while sinking. The fixture
 * supplies a camera and a block sprite; a test adds the sprite to a body, runs whole frames so
 * that visibility is worked out, and moves the camera to bring things into or out of view. Objects
 * that may be destroyed on the way are watched through handles, which turn false once the object
 * is gone. The knock sound is checked here as well, by counting the mixer's voices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BodyTestSupport.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyChildOnScreenDetect.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gametest::BodyTest;
using State = ObjectPhysics::ObjectState;
using KnockType = ObjectPhysics::KnockAwayType;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Bodies and enemies with sprites under a camera that sees x in about [-8.9, 8.9] and y in [-5, 5].
class VisibilityTest : public BodyTest {
  protected:
    VisibilityTest() {
        GameObject& cam = engine().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera_ = cam.AddComponent<engine::Camera>();
        // 16 pixels at 16 pixels per unit make a block one unit wide, with its pivot in the
        // middle, so it reaches 0.5 to each side of the object's position.
        sprite_ =
            std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>(16, 16),
                                             engine::Rect(0, 0, 16, 16), Vector2{0.5f, 0.5f}, 16.0f, "block");
    }
    engine::SpriteRenderer& Sprite(GameObject& go) {
        auto* r = go.AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite_;
        return *r;
    }
    // Moving the camera changes what is visible without touching the bodies, so a change in them
    // comes from visibility alone.
    void LookAt(float x) { camera_->transform().SetPosition({x, 0, -10}); }
    void Frames(int n) { engine().RunFrames(n, kFrame); }

    engine::Camera* camera_ = nullptr;
    std::shared_ptr<const engine::Sprite> sprite_;
};

}  // namespace

TEST_F(VisibilityTest, KnockedAwayBodyFadesOutInItsTimeEvenWhileSeen) {
    ObjectPhysics& body = Body({0, 0});
    engine::SpriteRenderer& sprite = Sprite(body.gameObject());
    body.KnockAwayDissapearTime = 0.5f;
    body.knockAwayType = KnockType::animation;  // stays in place, in view
    engine::Handle<GameObject> handle = body.gameObject().handle();
    Frames(1);
    body.KnockAway(true, false);
    // 15 frames are 0.25 s, half of the 0.5 s fade, so the alpha has come down to about 0.5. The
    // 17 frames after that bring the total to 32, or 0.53 s, just past the end.
    Frames(15);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
    EXPECT_TRUE(sprite.isVisible());
    Frames(17);
    EXPECT_FALSE(handle);
}

TEST_F(VisibilityTest, KnockedAwayBodyWithoutAFadeGoesOnlyWhenItLeavesTheScreen) {
    ObjectPhysics& body = Body({0, 0});
    Sprite(body.gameObject());
    body.knockAwayType = KnockType::animation;
    engine::Handle<GameObject> handle = body.gameObject().handle();
    Frames(1);
    body.KnockAway(true, false);
    // Two seconds in view show that, with no fade time set, time alone does not remove the body.
    Frames(120);
    ASSERT_TRUE(handle);
    // The view now spans about 31 to 49, which leaves the body at x 0 far outside.
    LookAt(40.0f);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(VisibilityTest, FlyingKnockedAwayBodyIsRemovedOnceItFallsOutOfView) {
    ObjectPhysics& body = Body({0, 0});
    engine::SpriteRenderer& sprite = Sprite(body.gameObject());
    engine::Handle<GameObject> handle = body.gameObject().handle();
    Frames(1);
    body.KnockAway(false, false);
    EXPECT_TRUE(sprite.flipY);  // the default look: upside down
    int frames = 0;
    // The limit of 300 frames, five seconds, ends the loop if the body is never removed.
    while (handle && frames < 300) {
        const float y = Pos(body).y;
        Frames(1);
        ++frames;
        // The frame just run may have destroyed the body, so the handle is asked again before its
        // position is read. Adding 0.5 gives the sprite's top edge: while the body exists, that
        // edge must not be below the bottom of the view at -5.
        if (handle) {
            EXPECT_GE(Pos(body).y + 0.5f, -5.0f) << "still there below the view, from " << y;
        }
    }
    EXPECT_FALSE(handle);
}

TEST_F(VisibilityTest, SecondKnockAwayPlaysNoSecondSound) {
    ObjectPhysics& body = Body({0, 0});
    Sprite(body.gameObject());
    auto* audio = body.gameObject().AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    body.knockAwaySound =
        std::make_shared<engine::AudioClip>("knock", 8000, 1, std::vector<float>(8000, 0.1f));
    auto& mixer = engine().Module<engine::AudioMixer>();
    Frames(1);
    // Voices are counted relative to this number. No frame runs between the two knocks, so the
    // first sound cannot end in between and hide a second one.
    const int before = mixer.voiceCount();
    body.KnockAway(true, true);
    EXPECT_EQ(mixer.voiceCount(), before + 1);
    body.KnockAway(false, true);
    EXPECT_EQ(mixer.voiceCount(), before + 1);
}

TEST_F(VisibilityTest, EnemyPlacedOffScreenNeitherMovesNorHurtsUntilFirstSeen) {
    Floor(-20.0f, 60.0f);
    auto& enemy = Body<EnemyAI>({30, 0.5f}, {1, 1}, kEnemy, "Walker");
    enemy.gameObject().SetTag("Enemy");
    Sprite(enemy.gameObject());
    int hurt = 0;
    enemy.onPlayerDamaged.AddListener([&](GameObject*) { ++hurt; });
    // A player standing in its way, also off screen.
    GameObject& player = engine().CreateGameObject("Pimbo");
    player.SetTag("Player");
    player.SetLayer(kPlayer);
    player.transform().SetPosition({29.2f, 0.5f, 0});
    // Without gravity, and with its movement switched off below, the player stays where it is put,
    // 0.8 from the enemy's centre.
    player.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    player.AddComponent<engine::BoxCollider2D>();
    player.AddComponent<PimboMovement>()->SetEnabled(false);

    Frames(60);
    // The enemy waits by being disabled, which is why neither its position nor the damage count
    // changes in a whole second.
    EXPECT_FALSE(enemy.enabled());
    EXPECT_FALSE(enemy.appeared);
    EXPECT_EQ(Pos(enemy), Vector3(30, 0.5f, 0));
    EXPECT_EQ(hurt, 0);

    // The player has done its part and would otherwise stand in the way of the walk that follows.
    engine().Destroy(player);
    LookAt(30.0f);
    Frames(1);
    EXPECT_TRUE(enemy.IsVisible());
    EXPECT_TRUE(enemy.enabled());
    // Being seen once is enough: out of view again, the enemy stays enabled and walks more than
    // one unit to the left within a second.
    LookAt(0.0f);
    Frames(60);
    EXPECT_FALSE(enemy.IsVisible());
    EXPECT_TRUE(enemy.enabled());
    EXPECT_LT(Pos(enemy).x, 29.0f);  // it kept walking off screen
}

TEST_F(VisibilityTest, ChildRendererForwardsItsVisibilityToTheEnemy) {
    Floor(-20.0f, 60.0f);
    auto& enemy = Body<EnemyAI>({30, 0.5f}, {1, 1}, kEnemy, "Walker");
    // The enemy has no renderer of its own here, so it can learn that it is on screen only through
    // the component on this child.
    GameObject& look = engine().CreateGameObject("Look", &enemy.transform());
    look.transform().SetLocalPosition({0, 0, 0});
    Sprite(look);
    look.AddComponent<EnemyChildOnScreenDetect>();
    Frames(10);
    EXPECT_FALSE(enemy.enabled());
    LookAt(30.0f);
    Frames(1);
    EXPECT_TRUE(enemy.enabled());
    EXPECT_TRUE(enemy.IsVisible());
    LookAt(0.0f);
    Frames(1);
    EXPECT_FALSE(enemy.IsVisible());
}

TEST_F(VisibilityTest, ForwarderWithNoEnemyAboveItSaysSoAndDoesNothing) {
    engine::LogCapture log;
    GameObject& look = engine().CreateGameObject("Stray");
    Sprite(look);
    look.AddComponent<EnemyChildOnScreenDetect>();
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stray"));
}

TEST_F(VisibilityTest, SinkingBodyIsDrawnOnlyOutsideMasks) {
    Box("Lava", {0.0f, -2.0f}, {20.0f, 2.0f}, kLava, "Untagged", true);
    ObjectPhysics& body = Body({0, 0});
    engine::SpriteRenderer& sprite = Sprite(body.gameObject());
    // The lava's top is at y -1 and the body starts above it, so it has to fall in first. The loop
    // ends as soon as it sinks, or after two seconds.
    for (int i = 0; i < 120 && body.objectState != State::onLava; ++i) Frames(1);
    ASSERT_EQ(body.objectState, State::onLava);
    EXPECT_EQ(sprite.maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
}
