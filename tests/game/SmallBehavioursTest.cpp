/*
 * Exercises small level components one at a time: each test builds its own rig, steps it frame by
 * frame and compares the state with worked-out values. Where fields must be in place first, the
 * object comes from Dormant, is configured and only then activated. Objects that may be destroyed
 * are watched through handles, which test false once the object is gone. Frames steps at 60 a
 * second, while the bubble tests pass their own 0.02 s. DoNotDestroy::instance is static and
 * outlives a rig, so the tests using it reset it before and after.
 */
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.hpp"
#include "RandomTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/level/AnimatedSprite.hpp"
#include "game/level/BubbleBehavior.hpp"
#include "game/level/DestroyOffScreen.hpp"
#include "game/level/DoNotDestroy.hpp"
#include "game/level/HorizontalImpulseOnRise.hpp"
#include "game/level/LockChildRotation.hpp"
#include "game/level/ObjectFade.hpp"
#include "game/level/PlayAudioAfterDelay.hpp"
#include "game/level/RandomActivator.hpp"
#include "game/level/ResetBounceHeight.hpp"
#include "game/level/ScrollingCloud.hpp"
#include "game/level/StarCollector.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/level/WOSRenderTextureSetup.hpp"
#include "game/level/explosion.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using coretest::Rig;
using engine::Vector3;

namespace {

using gametest::Draws;

// An object made inactive, so its fields can be set before its creation hooks run.
engine::GameObject& Dormant(Rig& rig, const std::string& name) {
    // A new object starts active, so it is switched off before any component is added. The caller
    // must finish with SetActive(true), or the component under test stays asleep.
    engine::GameObject& go = rig.engine().CreateGameObject(name);
    go.SetActive(false);
    return go;
}

}  // namespace

// Frame shown after each tick of 1/6 s ("P" pauses, "R" resumes, "S" stops before that tick).
TEST(SmallBehavioursTest, AnimatedSpriteFrameSequences) {
    struct Case {
        const char* name;
        bool loop;
        std::string ops;         // one character per tick: '.', 'P', 'R' or 'S'
        std::vector<int> shown;  // sprite index shown after each tick
    };
    // In the stop row the sprite falls back to 0, yet resuming goes on to 2, the one after the 1
    // reached before the stop: the shown sprite is reset, the place in the sequence is not. The
    // pause row keeps showing 1 and also goes on to 2.
    const Case cases[] = {
        {"loop", true, "......", {1, 2, 3, 0, 1, 2}},
        {"once", false, "......", {1, 2, 3, 3, 3, 3}},
        {"pause, resume", true, ".P.R..", {1, 1, 1, 2, 3, 0}},
        {"stop, resume", true, ".S.R..", {1, 0, 0, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        Rig rig;
        engine::GameObject& go = Dormant(rig, "Sparkle");
        auto* renderer = go.AddComponent<engine::SpriteRenderer>();
        auto* frames = go.AddComponent<AnimatedSprite>();
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        for (int i = 0; i < 4; ++i) sprites.push_back(coretest::TestSprite());
        frames->sprites = sprites;
        frames->loop = c.loop;
        renderer->sprite = sprites[0];
        go.SetActive(true);
        std::vector<int> shown;
        for (const char op : c.ops) {
            if (op == 'P') frames->PauseAnimation();
            if (op == 'R') frames->ResumeAnimation();
            if (op == 'S') frames->StopAnimation();
            // An operation comes before the ten frames of its own tick, so a 'P' in second place
            // already holds that tick and the index stays 1 instead of moving to 2.
            rig.Frames(10);  // 1/6 s
            int index = -1;
            for (int i = 0; i < 4; ++i)
                if (renderer->sprite == sprites[static_cast<size_t>(i)]) index = i;
            shown.push_back(index);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // A run without looping ends on the last index, 3, and must also cancel its repeating call
        // rather than keep ticking unseen.
        if (!c.loop) {
            EXPECT_EQ(frames->frame, 3) << c.name;
            EXPECT_FALSE(frames->IsInvoking()) << c.name;
        }
    }
}

// The one slot shared by every kept object: {slot empty, slot alive, slot's object removed} x the three
// settings.
TEST(SmallBehavioursTest, DoNotDestroySettingsAgainstTheSharedSlot) {
    using Action = DoNotDestroy::DuplicateAction;
    enum class Slot { Empty, Alive, Removed };
    struct Case {
        Slot slot;
        Action action;
        bool newSurvives, oldSurvives;
        bool newInSlot;
    };
    // None leaves the slot alone, so old and new live side by side. Against a live holder,
    // DestroyExisting swaps in the new object and DestroyMyself gives way to the old one. Without
    // a live holder both simply take the slot, and a removed object counts as no holder.
    const Case cases[] = {
        {Slot::Empty, Action::None, true, false, false},
        {Slot::Empty, Action::DestroyExisting, true, false, true},
        {Slot::Empty, Action::DestroyMyself, true, false, true},
        {Slot::Alive, Action::None, true, true, false},
        {Slot::Alive, Action::DestroyExisting, true, false, true},
        {Slot::Alive, Action::DestroyMyself, false, true, false},
        {Slot::Removed, Action::DestroyMyself, true, false, true},
        {Slot::Removed, Action::DestroyExisting, true, false, true},
    };
    for (const Case& c : cases) {
        Rig rig;
        DoNotDestroy::instance.reset();
        engine::Handle<engine::GameObject> old;
        if (c.slot != Slot::Empty) {
            engine::GameObject& first = Dormant(rig, "First");
            first.AddComponent<DoNotDestroy>();
            first.SetActive(true);
            old = first.handle();
            if (c.slot == Slot::Removed) rig.engine().Destroy(first);
            rig.Frames(1);
        }
        engine::GameObject& second = Dormant(rig, "Second");
        auto* keeper = second.AddComponent<DoNotDestroy>();
        keeper->duplicateAction = c.action;
        second.SetActive(true);
        const engine::Handle<engine::GameObject> added = second.handle();
        rig.Frames(1);
        const std::string name =
            std::to_string(static_cast<int>(c.slot)) + "/" + std::to_string(static_cast<int>(c.action));
        EXPECT_EQ(static_cast<bool>(added), c.newSurvives) << name;
        EXPECT_EQ(static_cast<bool>(old), c.oldSurvives) << name;
        // keeper is a raw pointer that dangles once its object is destroyed, so the handle is
        // tested first and the short circuit skips the comparison.
        EXPECT_EQ(added && DoNotDestroy::instance.get() == keeper, c.newInSlot) << name;
        if (c.newSurvives) {
            EXPECT_EQ(rig.engine().IsPersistent(*added), c.action != Action::None) << name;
        }
    }
    DoNotDestroy::instance.reset();
}

// The Keeper of the first load is carried across and must win over the copy brought by the second.
// Both have the same name, so the handle tells which one survived.
TEST(SmallBehavioursTest, AKeptObjectOutlivesItsSceneAndItsNextCopyGoes) {
    engine::LogCapture quiet;
    Rig rig;
    DoNotDestroy::instance.reset();
    ASSERT_TRUE(rig.engine().LoadSceneNow("KeepAlive"));
    engine::GameObject* first = rig.engine().Find("Keeper");
    ASSERT_NE(first, nullptr);
    const engine::Handle<engine::GameObject> kept = first->handle();
    rig.engine().LoadScene("KeepAlive");
    rig.Frames(2);
    int keepers = 0;
    for (const auto& go : rig.engine().objects())
        if (go->name() == "Keeper") ++keepers;
    EXPECT_EQ(keepers, 1);
    EXPECT_TRUE(kept) << "the first copy stays, the new one goes";
    EXPECT_NE(rig.engine().Find("SceneObject"), nullptr);
    DoNotDestroy::instance.reset();
}

// Bubbles need the game's layers (the water's).
TEST(SmallBehavioursTest, ABubbleOutOfTheWaterBurstsOnItsSecondPhysicsStep) {
    // Declared ahead of the rig so that it is in place while the rig is built and, as locals are
    // destroyed in reverse order, until the rig is gone.
    engine::LogCapture quiet;
    Rig rig(PIMBO_CONTENT_DIR);
    engine::GameObject& go = rig.engine().CreateGameObject("Bubble");
    go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    go.AddComponent<BubbleBehavior>();
    const engine::Handle<engine::GameObject> bubble = go.handle();
    // Single frames of 0.02 s keep the two physics steps apart: the bubble must survive the first
    // although no water touches it, and be gone after the second.
    rig.engine().RunFrames(1, 0.02f);
    EXPECT_TRUE(bubble);
    rig.engine().RunFrames(1, 0.02f);
    EXPECT_FALSE(bubble);
}

TEST(SmallBehavioursTest, ABubbleInTheWaterRisesThenFadesAndGoes) {
    engine::LogCapture quiet;
    Rig rig(PIMBO_CONTENT_DIR);
    engine::GameObject& water = rig.engine().CreateGameObject("Water");
    water.SetLayer(rig.engine().layers().NameToLayer("Water"));
    // The 10 by 10 trigger is centred on the bubble's start and reaches 5 units up. The bubble
    // climbs about a quarter unit a second, so it stays inside for the whole test.
    water.AddComponent<engine::BoxCollider2D>()->SetSize({10, 10});
    water.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    engine::GameObject& go = rig.engine().CreateGameObject("Bubble");
    go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* look = go.AddComponent<engine::SpriteRenderer>();
    auto* bubble = go.AddComponent<BubbleBehavior>();
    const engine::Handle<engine::GameObject> alive = go.handle();
    rig.engine().RunFrames(50, 0.02f);  // 1 s
    ASSERT_TRUE(alive);
    EXPECT_TRUE(bubble->inWater);
    EXPECT_NEAR(go.transform().position().y, 0.25f, 0.01f);
    EXPECT_FALSE(bubble->fading);
    // 78 steps make 1.56 s, 96 make 1.92 s and 106 make 2.12 s. The fade therefore has to start
    // between 1 s and 1.56 s, and the object has to go between 1.92 s and 2.12 s.
    rig.engine().RunFrames(28, 0.02f);  // 1.56 s
    EXPECT_TRUE(bubble->fading);
    EXPECT_LT(look->color.a, 1.0f);
    rig.engine().RunFrames(18, 0.02f);
    ASSERT_TRUE(alive) << "still fading";
    rig.engine().RunFrames(10, 0.02f);
    EXPECT_FALSE(alive) << "gone about half a second after the fade began";
}

TEST(SmallBehavioursTest, ScrollingCloudsWrapWithTheirOvershoot) {
    struct Case {
        float speed, reset, start;
        float past;  // how far past the reset point the frame's move takes the cloud (negative: not there)
        bool wraps;
    };
    // Both directions are tried on each side of the reset point. Going left with 0.1 to spare, the
    // move ends at -20.1 and the cloud lands at -20.1 + 20 + 20 = 19.9, not at 20. With -0.1 it
    // ends at -19.9 and is left there.
    const Case cases[] = {{-0.5f, -20, 20, 0.1f, true},
                          {-0.5f, -20, 20, -0.1f, false},
                          {0.5f, 20, -20, 0.1f, true},
                          {0.5f, 20, -20, -0.1f, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.Frames(1);
        const float step = c.speed * rig.engine().time().deltaTime();
        const float direction = c.speed < 0 ? -1.0f : 1.0f;
        // Placed so that this frame's move ends `past` beyond the reset point.
        const float x = c.reset + direction * c.past - step;
        engine::GameObject& go = Dormant(rig, "Cloud");
        go.transform().SetPosition({x, 4, 0});
        auto* cloud = go.AddComponent<ScrollingCloud>();
        cloud->moveSpeed = c.speed;
        cloud->resetPosition = c.reset;
        cloud->startPosition = c.start;
        go.SetActive(true);
        rig.Frames(1);
        const float moved = c.reset + direction * c.past;
        const float expected = c.wraps ? moved - c.reset + c.start : moved;
        EXPECT_NEAR(go.transform().position().x, expected, 1e-4f) << c.speed << " past " << c.past;
        EXPECT_FLOAT_EQ(go.transform().position().y, 4.0f);
    }
}

TEST(SmallBehavioursTest, StarCollectorSpreadsItsStarsWithDrawnScaleAndSpeed) {
    engine::LogCapture quiet;
    Rig rig;
    // Scale draw 0 (r = 0.5), speed draw 1 (d = +0.5).
    rig.engine().random().SetSource(std::make_unique<Draws>(std::vector<float>{0.0f, 1.0f}));
    engine::GameObject& go = Dormant(rig, "Collector");
    // Away from the origin, so a direction taken from the star's world position instead of its
    // spawn offset would not come out as straight up.
    go.transform().SetPosition({2, 3, 0});
    auto* collector = go.AddComponent<StarCollector>();
    collector->particle = rig.engine().assets().Load<engine::Template>("core/star.json");
    collector->spawnPositions = {{0, 1, 0}};
    go.SetActive(true);
    rig.Frames(1);
    const std::vector<StarMoveOutward*> stars = rig.engine().FindObjectsOfType<StarMoveOutward>();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->direction, (Vector3{0, 1, 0})) << "straight up";
    EXPECT_FLOAT_EQ(stars[0]->speed, 2.5f);
    EXPECT_EQ(stars[0]->transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));

    // A random direction from two draws of [-1, 1]; a zero pair gives no direction.
    Rig other;
    // A draw of 0.5 lands in the middle of [-1, 1], so both direction parts are 0. The other two
    // draws serve scale and speed, where the middle value leaves the speed at 2. As all four are
    // equal, their order does not matter here.
    other.engine().random().SetSource(std::make_unique<Draws>(std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    engine::GameObject& random = Dormant(other, "Collector");
    auto* spread = random.AddComponent<StarCollector>();
    spread->particle = other.engine().assets().Load<engine::Template>("core/star.json");
    spread->spawnPositions = {{1, 0, 0}};
    spread->randomizeDirection = true;
    random.SetActive(true);
    other.Frames(1);
    const std::vector<StarMoveOutward*> still = other.engine().FindObjectsOfType<StarMoveOutward>();
    ASSERT_EQ(still.size(), 1u);
    // The zero vector also shows that the spawn offset (1, 0, 0) is not used as a fallback when
    // the direction is random.
    EXPECT_EQ(still[0]->direction, Vector3::zero());
    EXPECT_FLOAT_EQ(still[0]->speed, 2.0f);
}

TEST(SmallBehavioursTest, StarCollectorWithoutAStarOnItsParticleSaysSo) {
    engine::LogCapture log;
    Rig rig;
    engine::GameObject& go = Dormant(rig, "Collector");
    auto* collector = go.AddComponent<StarCollector>();
    collector->particle = rig.engine().assets().Load<engine::Template>("templates/held_item.json");
    collector->spawnPositions = {{0, 1, 0}};
    go.SetActive(true);
    rig.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StarMoveOutward script missing on particle."));
}

TEST(SmallBehavioursTest, RandomActivatorKeepsItsObjectOnlyBelowTheProbability) {
    struct Case {
        float probability, draw;
        bool active;
    };
    // The draw must be strictly below the probability. At 0 even the lowest draw, 0, fails, so the
    // object goes off; at 1 a draw of exactly 1 still switches it off, as 0.5 does against 0.5.
    const Case cases[] = {{0.0f, 0.0f, false},
                          {1.0f, 1.0f, false},
                          {1.0f, 0.99f, true},
                          {0.5f, 0.49f, true},
                          {0.5f, 0.5f, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.engine().random().SetSource(std::make_unique<Draws>(std::vector<float>{c.draw}));
        engine::GameObject& go = Dormant(rig, "Maybe");
        go.AddComponent<RandomActivator>()->activationProbability = c.probability;
        go.SetActive(true);
        rig.Frames(1);
        EXPECT_EQ(go.activeSelf(), c.active) << c.probability << " / " << c.draw;
    }
}

TEST(SmallBehavioursTest, HorizontalImpulseOnRiseWaitsForTheRiseAndKeepsAMagnitude) {
    engine::LogCapture log;
    Rig rig;
    engine::GameObject& zone = rig.engine().CreateGameObject("Zone");
    auto* push = zone.AddComponent<HorizontalImpulseOnRise>();
    engine::GameObject& walker = rig.engine().CreateGameObject("Walker");
    auto* collider = walker.AddComponent<engine::BoxCollider2D>();
    auto* body = walker.AddComponent<ObjectPhysics>();
    // Disabled so that the walker's own movement code leaves the velocity alone and a change can
    // only come from the push.
    body->SetEnabled(false);
    body->velocity = {-3.0f, -1.0f};
    rig.Frames(1);
    // The handler is called directly, without a physics overlap, and only once. The push therefore
    // has to remember the walker through the falling frames until its y velocity turns positive.
    push->OnTriggerEnter2D(*collider);
    rig.Frames(3);
    EXPECT_FLOAT_EQ(body->velocity.x, -3.0f) << "not while falling";
    body->velocity.y = 2.0f;
    rig.Frames(2);
    EXPECT_FLOAT_EQ(body->velocity.x, 1.0f);
    EXPECT_TRUE(log.Contains("Horizontal impulse applied while rising!"));
}

TEST(SmallBehavioursTest, ObjectFadeWaitsThenFadesToClearAndStays) {
    Rig rig;
    engine::GameObject& go = Dormant(rig, "Sign");
    auto* look = go.AddComponent<engine::SpriteRenderer>();
    look->color = {1, 0.5f, 0.5f, 1};
    auto* fade = go.AddComponent<ObjectFade>();
    fade->delayBeforeFade = 1.0f;
    fade->fadeDuration = 1.0f;
    go.SetActive(true);
    // 55 frames are 0.92 s, just inside the 1 s delay. 35 more make 1.5 s, half way through the
    // fade, hence alpha 0.5 with a tolerance of three frames' worth. The last 40 pass the end at 2
    // s.
    rig.Frames(55);
    EXPECT_FLOAT_EQ(look->color.a, 1.0f);
    rig.Frames(35);  // 0.5 s into the fade
    EXPECT_NEAR(look->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(look->color.g, 0.5f);
    rig.Frames(40);
    EXPECT_FLOAT_EQ(look->color.a, 0.0f);
    // Fading out changes the look only: the object is neither switched off nor destroyed.
    EXPECT_TRUE(go.activeSelf());
}

TEST(SmallBehavioursTest, AnExplosionWithoutASoundGoesAtOnceAndSaysSo) {
    engine::LogCapture log;
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Boom");
    go.AddComponent<explosion>();
    const engine::Handle<engine::GameObject> boom = go.handle();
    rig.Frames(1);
    EXPECT_FALSE(boom);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no audio source with a clip"));
}

TEST(SmallBehavioursTest, ALockedChildDoesNotTurnWithItsParent) {
    Rig rig;
    engine::GameObject& parent = rig.engine().CreateGameObject("Wheel");
    engine::GameObject& child = rig.engine().CreateGameObject("Seat", &parent.transform());
    child.AddComponent<LockChildRotation>();
    parent.transform().SetRotation(engine::Quaternion::Euler(0, 0, 40));
    rig.Frames(1);
    // eulerAngles is the world rotation. Left alone the child would read 40; staying at 0 means
    // its local rotation has to cancel the parent's with -40.
    EXPECT_NEAR(child.transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST(SmallBehavioursTest, PlayAudioAfterDelayPlaysItsSourceOnTime) {
    Rig rig;
    engine::GameObject& go = Dormant(rig, "Chime");
    auto* source = go.AddComponent<engine::AudioSource>();
    // Left on, the source could start by itself at activation, and the first check would fail.
    source->playOnAwake = false;
    // 1000 samples at 100 a second last 10 s, so a clip started by the delay is still playing when
    // the second check looks at it.
    source->clip = std::make_shared<engine::AudioClip>("chime", 100, 1, std::vector<float>(1000, 0.1f));
    go.AddComponent<PlayAudioAfterDelay>();
    go.SetActive(true);
    // The two checks bracket the component's default delay, which must run out between 1.17 s and
    // 1.3 s.
    rig.Frames(70);  // 1.17 s
    EXPECT_FALSE(source->isPlaying());
    rig.Frames(8);  // 1.3 s
    EXPECT_TRUE(source->isPlaying());
}

TEST(SmallBehavioursTest, ResetBounceHeightStopsARisingWalkersBounce) {
    // The limit is strict: at 2 the bounce height drops to 0, while at exactly 1 it keeps its 3.
    for (const float vy : {2.0f, 1.0f}) {
        Rig rig;
        engine::GameObject& go = rig.engine().CreateGameObject("Walker");
        auto* walker = go.AddComponent<Grubbin>();
        walker->SetEnabled(false);
        walker->bounceHeight = 3.0f;
        walker->velocity.y = vy;
        go.AddComponent<ResetBounceHeight>();
        rig.Frames(1);
        EXPECT_FLOAT_EQ(walker->bounceHeight, vy > 1.0f ? 0.0f : 3.0f) << vy;
    }
}

TEST(SmallBehavioursTest, ASecondCameraDrawsIntoAScreenSizedTextureTheImagesShow) {
    Rig rig;
    rig.engine().display().SetSize(640, 360);
    engine::GameObject& cam = rig.engine().CreateGameObject("SecondCamera");
    auto* camera = cam.AddComponent<engine::Camera>();
    engine::GameObject& a = rig.engine().CreateGameObject("ImageA");
    engine::GameObject& b = rig.engine().CreateGameObject("ImageB");
    engine::GameObject& go = Dormant(rig, "Setup");
    auto* setup = go.AddComponent<WOSRenderTextureSetup>();
    setup->cam = engine::HandleOf(camera);
    setup->rawImages = {engine::HandleOf(a.AddComponent<engine::RawImage>()),
                        engine::HandleOf(b.AddComponent<engine::RawImage>())};
    go.SetActive(true);
    rig.Frames(1);
    ASSERT_NE(setup->rt, nullptr);
    EXPECT_EQ(setup->rt->width(), 640);
    EXPECT_EQ(setup->rt->height(), 360);
    EXPECT_TRUE(setup->rt->IsCreated());
    // The camera and both images must share the one texture, not hold textures of their own that
    // merely have the same size.
    EXPECT_EQ(camera->targetTexture, setup->rt);
    EXPECT_EQ(setup->rawImages[0]->texture, setup->rt);
    EXPECT_EQ(setup->rawImages[1]->texture, setup->rt);
}

TEST(SmallBehavioursTest, DestroyOffScreenGoesWhenItLeavesTheView) {
    Rig rig;
    engine::GameObject& cam = rig.engine().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    engine::GameObject& go = rig.engine().CreateGameObject("Shot");
    go.AddComponent<engine::SpriteRenderer>()->sprite = coretest::TestSprite();
    go.AddComponent<DestroyOffScreen>();
    const engine::Handle<engine::GameObject> shot = go.handle();
    // The shot first spends two frames in view, which shows it is not destroyed there. Only then
    // is it moved to x = 100, far outside.
    rig.Frames(2);
    ASSERT_TRUE(shot);
    go.transform().SetPosition({100, 0, 0});
    rig.Frames(2);
    EXPECT_FALSE(shot);
}

TEST(SmallBehavioursTest, APausedObjectHoldsItsFrameAnimationAndResumesIt) {
    engine::LogCapture quiet;
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& go = Dormant(rig, "Enemy");
    go.AddComponent<ObjectPhysics>();
    go.AddComponent<engine::SpriteRenderer>();
    auto* frames = go.AddComponent<AnimatedSprite>();
    frames->sprites = {coretest::TestSprite(), coretest::TestSprite(), coretest::TestSprite()};
    go.AddComponent<PauseableObject>();
    go.SetActive(true);
    // 12 frames are 0.2 s: past the first tick at 1/6 s but short of the second at 1/3 s.
    rig.Frames(12);  // one tick
    ASSERT_EQ(frames->frame, 1);
    gm.PausePauseableObjects();
    EXPECT_FALSE(frames->isAnimating);
    // Half a second would bring about three more ticks if the animation still ran.
    rig.Frames(30);
    EXPECT_EQ(frames->frame, 1);
    gm.ResumePauseableObjects();
    // Ten frames hold one tick, so the index moves from 1 to exactly 2; a sequence started over
    // would not be there yet.
    rig.Frames(10);
    EXPECT_EQ(frames->frame, 2) << "goes on from the frame it held";
}
