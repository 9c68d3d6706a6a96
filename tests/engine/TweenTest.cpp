/*
 * Runs tweens on a UI object in frames of known length and checks the values at chosen frames. A
 * call on the runner makes a tween, chained setters shape it, and the engine's frames then advance
 * it, so the setters may follow the creation as long as no frame runs between. The tests cover the
 * choice of clock, easing, delays, loops, callbacks and cancelling, and what happens when a target
 * cannot be tweened or goes away.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

using namespace engine;

namespace {

// Ten frames make a second, so in a linear 1 s tween the frame number reads as tenths of the way.
constexpr float Frame = 0.1f;

// The base class builds the engine and canvas before the members below are set up from them, and
// the runner reference stays bound to this scene's own engine.
struct TweenScene : UiTestScene {
    TweenRunner& tweens = TweenRunner::Of(engine);
    GameObject& item = Element("Item", {0, 0}, {100, 100});
    void Run(int frames) { engine.RunFrames(frames, Frame); }
};

}  // namespace

TEST(Tween, ScaledAndUnscaledTimeTable) {
    // expectedX is ten times the seconds passed on the chosen clock, held at 10 once the tween has
    // ended. For example, 5 frames at scale 0.5 give 0.25 s and 2.5, but 0.5 s and 5 when the
    // scale is ignored.
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frames;
        float expectedX;
    };
    // Linear move of x from 0 to 10 over 1 s in frames of 0.1 s.
    const Case cases[] = {
        {1.0f, false, 5, 5.0f}, {0.5f, false, 5, 2.5f},   {0.0f, false, 5, 0.0f},   {0.0f, true, 5, 5.0f},
        {0.5f, true, 5, 5.0f},  {1.0f, false, 10, 10.0f}, {1.0f, false, 30, 10.0f}, {1.0f, true, 7, 7.0f},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the time scale and finished tweens of one case out of
        // the next.
        TweenScene s;
        s.engine.time().SetTimeScale(c.timeScale);
        s.tweens.MoveLocal(s.item, {10, 0, 0}, 1.0f).SetIgnoreTimeScale(c.ignoreTimeScale);
        s.Run(c.frames);
        EXPECT_NEAR(s.item.transform().localPosition().x, c.expectedX, 1e-3f)
            << "scale " << c.timeScale << " unscaled " << c.ignoreTimeScale << " frames " << c.frames;
    }
}

TEST(Tween, TargetsAndEases) {
    TweenScene s;
    auto& rt = *s.item.GetComponent<RectTransform>();
    // These three tweens share one object but drive different properties, so they run side by side
    // and none replaces another.
    s.tweens.MoveAnchored(s.item, {100, 50}, 1.0f).SetEase(EaseType::EaseOutQuad);
    s.tweens.Size(s.item, {200, 300}, 1.0f).SetEase(EaseType::EaseInOutQuad);
    s.tweens.Scale(s.item, {3, 3, 1}, 1.0f);
    s.Run(5);
    EXPECT_NEAR(rt.anchoredPosition().x, 75.0f, 1e-3f);  // 1 - (1 - 0.5)^2 = 0.75
    EXPECT_NEAR(rt.sizeDelta().y, 200.0f, 1e-3f);        // half way at the middle
    // Linear from 1 to 3, so half way is 2.
    EXPECT_NEAR(s.item.transform().localScale().x, 2.0f, 1e-3f);
    s.Run(5);
    EXPECT_NEAR(rt.anchoredPosition().y, 50.0f, 1e-4f);
    EXPECT_NEAR(rt.sizeDelta().x, 200.0f, 1e-4f);
    EXPECT_FALSE(s.tweens.IsTweening(s.item));

    // Move aims at a world position, here the screen's lower-left corner, while MoveLocal measures
    // from the parent.
    s.tweens.Move(s.item, {0, 0, 0}, 0.5f);
    s.Run(5);
    EXPECT_NEAR(s.item.transform().position().x, 0.0f, 1e-3f);
}

TEST(Tween, EaseEndpointsAndNames) {
    // Relies on the ease values running from 0 without gaps and on EaseInOutBack being the last.
    // An ease added after it would not be tested until this bound is moved.
    for (int i = 0; i <= static_cast<int>(EaseType::EaseInOutBack); ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_NEAR(Ease::Evaluate(type, 0.0f), 0.0f, 1e-5f) << Ease::Name(type);
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f), 1.0f, 1e-5f) << Ease::Name(type);
        EaseType parsed = EaseType::Linear;
        EXPECT_TRUE(Ease::Parse(Ease::Name(type), parsed));
        EXPECT_EQ(parsed, type);
    }
    // Eased values may leave the range 0 to 1 between the end points, so clamping them would
    // flatten this curve.
    EXPECT_LT(Ease::Evaluate(EaseType::EaseInBack, 0.2f), 0.0f);  // it pulls back first
    EaseType e = EaseType::EaseOutQuad;
    EXPECT_TRUE(Ease::Parse("EASEOUTCUBIC", e));
    EXPECT_EQ(e, EaseType::EaseOutCubic);
}

TEST(Tween, UnknownEaseNameInSceneDataWarnsAndRunsLinear) {
    // Starts on something other than Linear, so that the fallback shows as a change.
    EaseType e = EaseType::EaseOutQuad;
    LoadContext ctx;
    LogCapture capture;
    // The read still succeeds on an unknown name: the old value is replaced with Linear instead of
    // being kept.
    EXPECT_TRUE(FieldCodec<EaseType>::Read(nlohmann::json("bounceTwice"), e, ctx));
    EXPECT_EQ(e, EaseType::Linear);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown ease type 'bounceTwice'"));
    EXPECT_TRUE(FieldCodec<EaseType>::Read(nlohmann::json("easeInOutQuad"), e, ctx));
    EXPECT_EQ(e, EaseType::EaseInOutQuad);
}

TEST(Tween, DelayedTweenTakesItsStartValueWhenItStarts) {
    TweenScene s;
    // The button pop: up over 0.1 s, and back over 0.1 s after 0.1 s, both made at once.
    s.tweens.Scale(s.item, {1.5f, 1.5f, 1}, 0.1f).SetIgnoreTimeScale();
    // Its start value must be read when the delay is over, at 1.5. Read now, it would be 1, and
    // the scale would jump from 1.5 to 1 with no way back in between.
    s.tweens.Scale(s.item, {1, 1, 1}, 0.1f).SetDelay(0.1f).SetIgnoreTimeScale();
    s.engine.time().SetTimeScale(0.0f);
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        s.engine.Frame(0.05f);
        scales.push_back(s.item.transform().localScale().x);
    }
    // Two frames of 0.05 s for each leg: up through 1.25 to 1.5, then down the same way.
    const std::vector<float> expected{1.25f, 1.5f, 1.25f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-3f) << "frame " << i + 1;
    EXPECT_FALSE(s.tweens.IsTweening(s.item));
}

TEST(Tween, PingPongOnceGoesThereAndBack) {
    TweenScene s;
    s.item.transform().SetLocalScale({1, 1, 1});
    int completed = 0;
    // One ping-pong is a full trip of two 0.5 s legs. Completion is reported once, back at the
    // start after 1 s, and not at the turn.
    s.tweens.Scale(s.item, {0.6f, 0.6f, 0.7f}, 0.5f)
        .SetEase(EaseType::EaseInOutQuad)
        .SetLoopPingPong(1)
        .SetOnComplete([&] { ++completed; });
    s.Run(5);
    EXPECT_NEAR(s.item.transform().localScale().x, 0.6f, 1e-3f);
    EXPECT_EQ(completed, 0);
    s.Run(5);
    EXPECT_NEAR(s.item.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    s.Run(5);
    EXPECT_EQ(completed, 1);

    s.tweens.MoveLocal(s.item, {10, 0, 0}, 0.5f).SetLoopPingPong(0);  // until cancelled
    s.Run(27);
    // 2.7 s are five legs of 0.5 s and 0.2 s of the sixth, which heads back from 10: 10 - 10 * 0.4
    // = 6.
    EXPECT_NEAR(s.item.transform().localPosition().x, 6.0f, 1e-3f);
    EXPECT_TRUE(s.tweens.IsTweening(s.item));
}

TEST(Tween, StartAndCompleteCallbacksInOrder) {
    TweenScene s;
    std::vector<std::string> log;
    s.tweens.MoveLocal(s.item, {1, 0, 0}, 0.2f)
        .SetDelay(0.3f)
        .SetOnStart([&] { log.push_back("start " + std::to_string(s.engine.time().frameCount())); })
        .SetOnComplete([&] { log.push_back("done " + std::to_string(s.engine.time().frameCount())); });
    // The number the next frame will carry. The 0.3 s delay ends in the third frame from here and
    // the 0.2 s move in the fifth, hence the offsets 2 and 4.
    const int64_t first = s.engine.time().frameCount() + 1;
    s.Run(6);
    EXPECT_EQ(log, (std::vector<std::string>{"start " + std::to_string(first + 2),
                                             "done " + std::to_string(first + 4)}));
}

TEST(Tween, CancelOneObjectOrAllWithoutCompletion) {
    TweenScene s;
    GameObject& other = s.Element("Other", {0, 0}, {10, 10});
    int completed = 0;
    s.tweens.MoveLocal(s.item, {10, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
    // Still waiting for its delay when Cancel comes at 0.3 s, so Cancel must reach tweens that
    // have not started; otherwise this one would complete later and raise the count.
    s.tweens.Scale(s.item, {2, 2, 2}, 1.0f).SetDelay(0.5f).SetOnComplete([&] { ++completed; });
    s.tweens.MoveLocal(other, {10, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
    s.Run(3);
    EXPECT_TRUE(s.tweens.IsTweening(s.item));
    s.tweens.Cancel(s.item);
    EXPECT_FALSE(s.tweens.IsTweening(s.item));
    EXPECT_TRUE(s.tweens.IsTweening(other));
    const float stoppedAt = s.item.transform().localPosition().x;
    s.Run(20);
    EXPECT_NEAR(s.item.transform().localPosition().x, stoppedAt, 1e-6f);
    // The one completion is the other object's; cancelled tweens report none.
    EXPECT_EQ(completed, 1);
    s.tweens.MoveLocal(other, {0, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
    // Cancelled before its first frame, so neither its movement nor its callback ever runs.
    s.tweens.CancelAll();
    s.Run(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s.tweens.activeCount(), 0);
}

TEST(Tween, CallbacksMayStartAndCancelTweensAndRemovedTargetsDropOut) {
    TweenScene s;
    // A completion that starts the next leg, and a start that cancels another object's tween.
    GameObject& other = s.Element("Other", {0, 0}, {10, 10});
    s.tweens.MoveLocal(other, {5, 0, 0}, 1.0f);
    // Both callbacks change the set of tweens while the runner is working through it, so the
    // runner must cope with entries that are added or removed in the middle of its pass.
    s.tweens.MoveLocal(s.item, {1, 0, 0}, 0.2f)
        .SetOnStart([&] { s.tweens.Cancel(other); })
        .SetOnComplete([&] {
            s.tweens.MoveLocal(s.item, {1, 1, 0}, 0.2f);
        });
    s.Run(2);
    EXPECT_FALSE(s.tweens.IsTweening(other));
    // The first leg ended in the second frame, so this is the leg made by its completion.
    EXPECT_TRUE(s.tweens.IsTweening(s.item));
    s.Run(2);
    EXPECT_NEAR(s.item.transform().localPosition().y, 1.0f, 1e-4f);

    s.tweens.MoveLocal(s.item, {9, 9, 0}, 1.0f);
    // The tween is still under way, so the runner has to notice that the target is gone and drop
    // the entry instead of writing to it.
    s.engine.Destroy(s.item);
    s.Run(3);
    EXPECT_EQ(s.tweens.activeCount(), 0);
}

TEST(Tween, SizeOfAnObjectWithoutRectangleIsDroppedWithAWarning) {
    Engine e;
    GameObject& plain = e.CreateGameObject("Plain");
    LogCapture capture;
    // The call itself accepts the object; the tween is checked for being dropped after one frame.
    TweenRunner::Of(e).Size(plain, {10, 10}, 1.0f);
    e.Frame(0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Plain"));
    EXPECT_FALSE(TweenRunner::Of(e).IsTweening(plain));
}
