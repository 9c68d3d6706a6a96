/*
 * Drives the animator and the timeline player through whole engine frames of 0.1 s, using
 * controller and timeline files from the fixtures folder. A probe component registers its fields
 * and methods by name, so clips can write to it and call it, and the tests read the results from
 * it. Parameter changes and Play calls are followed by a step before the new state is checked,
 * because they take effect during a frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

// Receives what the clips write and call.
class AnimProbe : public Component {
  public:
    float value = -1.0f;
    Vector3 scale{1, 1, 1};
    std::vector<int> jumps;
    int steps = 0;
    static void Reflect(TypeBuilder<AnimProbe>& t) {
        t.Field("value", &AnimProbe::value);
        t.Field("scale", &AnimProbe::scale);
        t.Method("OnJumpEvent", &AnimProbe::OnJumpEvent);
        t.Method("Step", &AnimProbe::Step);
    }
    void OnJumpEvent(int n) { jumps.push_back(n); }
    void Step() { ++steps; }
};

struct Rig {
    Engine engine{EngineConfig{PIMBO_FIXTURES_DIR, {}, true}};
    Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
    Rig() {
        engine.registry().Register<AnimProbe>("AnimProbe");
        GameObject& go = engine.CreateGameObject("Walker");
        probe = go.AddComponent<AnimProbe>();
        animator = go.AddComponent<Animator>();
        animator->SetController(engine.assets().Load<AnimatorController>("anim/walker.controller.json"));
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    void Step(int n = 1) { engine.RunFrames(n, kFrame); }
};

}  // namespace

TEST(Animator, BoolConditionsMoveBetweenStates) {
    Rig r;
    ASSERT_NE(r.animator->runtimeAnimatorController(), nullptr);
    // The first frame enters the start state, idle; the parameter changes below then have a state
    // to leave.
    r.Step();
    EXPECT_EQ(r.State(), "idle");
    r.animator->SetBool("isRunning", true);
    r.Step();
    EXPECT_EQ(r.State(), "run");
    EXPECT_FLOAT_EQ(r.probe->scale.x, 2.0f);  // one part of a vector field each, written together
    EXPECT_FLOAT_EQ(r.probe->scale.y, 3.0f);
    r.animator->SetBool("isRunning", false);
    r.Step();
    EXPECT_EQ(r.State(), "idle");
    r.animator->SetInteger("form", 2);
    r.Step();
    EXPECT_EQ(r.State(), "big");
}

TEST(Animator, TriggerStaysUntilATransitionUsesItAndExitTimeReturns) {
    Rig r;
    r.Step();
    r.animator->SetTrigger("jump");
    r.animator->SetTrigger("jump");  // set twice, used once
    r.Step();
    EXPECT_EQ(r.State(), "jump");
    r.Step();
    EXPECT_EQ(r.State(), "jump");  // consumed: no restart from any state
    // Below 1 the clip has not reached its end, so the return to idle is not due yet.
    EXPECT_LT(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // With the two steps above this makes six frames since the trigger, 0.6 s in all, which is
    // longer than the clip.
    r.Step(4);  // 0.5 s clip: back to idle after its end
    EXPECT_EQ(r.State(), "idle");
}

TEST(Animator, PlayTakesEffectAtTheNextUpdateAndReportsLength) {
    Rig r;
    r.Step();
    r.animator->Play("run");
    EXPECT_EQ(r.State(), "idle");  // the same frame still reports the previous state
    r.Step();
    EXPECT_EQ(r.State(), "run");
    EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    r.animator->SetFloat("walkSpeed", 2.0f);
    // Read without a step in between: the length follows the speed parameter at once, 0.5 s / 2 =
    // 0.25 s.
    EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
    r.animator->Play("run", 0, 0.5f);
    r.Step();
    // The frame that enters the state does not advance it. Otherwise 0.1 s of a 0.25 s length
    // would add 0.4 and give 0.9.
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST(Animator, EventsCallOperationsByNameAndMissingReceiversWarnOnce) {
    // Created before the rig, so a warning given while the controller loads would be counted too.
    LogCapture log;
    Rig r;
    r.Step();
    r.animator->SetTrigger("jump");
    r.Step(5);
    ASSERT_EQ(r.probe->jumps.size(), 1u);
    EXPECT_EQ(r.probe->jumps[0], 3);
    // The second jump calls the probe again, while the warning for the missing receiver stays at
    // one line.
    r.animator->SetTrigger("jump");
    r.Step(5);
    EXPECT_EQ(r.probe->jumps.size(), 2u);
    EXPECT_EQ(log.Count("NobodyHasThis"), 1);
}

TEST(Animator, LoopingEventsFireEveryPass) {
    Rig r;
    r.animator->SetBool("isRunning", true);  // stays in run
    r.animator->Play("run");
    r.Step(11);  // first update enters at 0, then 1.0 s of a 0.5 s loop
    // One call per pass: 1.0 s / 0.5 s = 2.
    EXPECT_EQ(r.probe->steps, 2);
}

TEST(Animator, UnknownParameterWarnsOnceAndChangesNothing) {
    LogCapture log;
    Rig r;
    // Three sets of the same unknown name must share one log line.
    for (int i = 0; i < 3; ++i) r.animator->SetBool("isSwimming", true);
    r.Step();
    EXPECT_EQ(log.Count("isSwimming"), 1);
    EXPECT_EQ(r.State(), "idle");
}

TEST(Animator, SwitchedOffOrTimeScaleZeroFreezes) {
    Rig r;
    r.Step(3);
    const float before = r.probe->value;
    r.animator->SetEnabled(false);
    r.Step(3);
    EXPECT_FLOAT_EQ(r.probe->value, before);
    // Enabled again while the time scale is zero, so the next three frames test the time scale
    // alone.
    r.animator->SetEnabled(true);
    r.engine.time().SetTimeScale(0.0f);
    r.animator->SetBool("isRunning", true);
    r.Step(3);
    // The condition for run already holds, but a frame with no elapsed time takes no transition.
    EXPECT_EQ(r.State(), "idle");
    EXPECT_FLOAT_EQ(r.probe->value, before);
    r.engine.time().SetTimeScale(1.0f);
    r.Step();
    // A larger value after one normal frame shows that the equal readings above came from the
    // freeze and not from a clip that had stopped changing.
    EXPECT_GT(r.probe->value, before);
}

TEST(Timeline, SignalsActivationAndTheStoppedEvent) {
    Engine e{EngineConfig{PIMBO_FIXTURES_DIR, {}, true}};
    e.registry().Register<AnimProbe>("AnimProbe");
    GameObject& door = e.CreateGameObject("Door");
    // Starts inactive, so finding it active at 0.3 s can only be the timeline's doing.
    door.SetActive(false);
    GameObject& listener = e.CreateGameObject("Listener");
    auto* probe = listener.AddComponent<AnimProbe>();
    auto* player = e.CreateGameObject("Director").AddComponent<TimelinePlayer>();
    // Bindings tie the names used in the timeline file to objects of this engine.
    player->bindings["Door"] = HandleOf(&door);
    player->bindings["Listener"] = HandleOf(&listener);
    int stops = 0;
    player->stopped.AddListener([&] { ++stops; });
    player->Play(e.assets().Load<TimelineAsset>("anim/cutscene.timeline.json"));
    ASSERT_DOUBLE_EQ(player->duration(), 1.0);
    e.RunFrames(3, kFrame);  // t = 0.3
    EXPECT_TRUE(door.activeSelf());
    EXPECT_TRUE(probe->jumps.empty());
    e.RunFrames(3, kFrame);  // t = 0.6
    ASSERT_EQ(probe->jumps.size(), 1u);
    EXPECT_EQ(probe->jumps[0], 7);
    e.RunFrames(2, kFrame);  // t = 0.8
    EXPECT_FALSE(door.activeSelf());
    EXPECT_TRUE(player->isPlaying());
    e.time().SetTimeScale(0.0f);
    // Ten frames would be a full second at normal scale, enough to run past the end.
    e.RunFrames(10, kFrame);
    EXPECT_TRUE(player->isPlaying());  // stands still at time scale 0
    e.time().SetTimeScale(1.0f);
    // From 0.8 s three more frames reach 1.1 s, past the duration of 1.0 s, and the stopped event
    // fires once.
    e.RunFrames(3, kFrame);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(stops, 1);
    player->Stop();  // not playing: no second event
    EXPECT_EQ(stops, 1);
    player->Play();
    player->Stop();
    // Stopping by hand during play raises the same event as reaching the end.
    EXPECT_EQ(stops, 2);
}
