/*
 * Checks calls that are scheduled on a component by method name: when they run, how they repeat,
 * and what cancels or refuses them. InvokeWorld sets up an engine with one Caller, and its Frames
 * steps the clock by 0.02 s at a time. The called methods append their name and the frame number
 * to the engine's trace, so a single comparison covers both the order and the timing. Due times
 * are in scaled time, and a call runs in the first frame whose time has reached them.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"

using enginetest::TestWorld;
using enginetest::Tracer;
using Trace = std::vector<std::string>;

namespace {

// Counts calls by name and notes the frame of each.
class Caller : public engine::Component {
  public:
    int calls = 0;
    bool cancelInside = false;
    static void Reflect(engine::TypeBuilder<Caller>& t) {
        // These strings are the names that Invoke looks up. "Jump" is not among them, which makes
        // it the unknown operation in the refused cases below.
        t.Method("Tick", &Caller::Tick);
        t.Method("Other", &Caller::Other);
    }
    void Tick() {
        ++calls;
        enginetest::TraceOf(engine()).push_back("Tick@" + std::to_string(engine().time().frameCount()));
        // With no name given, this drops every pending call of the component, including the
        // repeating one that is running now.
        if (cancelInside) CancelInvoke();
    }
    void Other() {
        enginetest::TraceOf(engine()).push_back("Other@" + std::to_string(engine().time().frameCount()));
    }
};

struct InvokeWorld : TestWorld {
    InvokeWorld() : TestWorld("invokes") {
        engine.registry().Register<Caller>("Caller");
        object = &engine.CreateGameObject("Caller");
        caller = object->AddComponent<Caller>();
    }
    engine::GameObject* object;
    Caller* caller;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
};

TEST(CallsByName, DelayedCallRunsOnceWhenItsScaledTimeHasPassed) {
    InvokeWorld w;
    // Time reads 0.02, 0.04 and 0.06 after the first three frames, so 0.05 is first passed in
    // frame 3. The two further frames would show a second run.
    w.caller->Invoke("Tick", 0.05f);
    EXPECT_TRUE(w.caller->IsInvoking("Tick"));
    w.Frames(5);
    EXPECT_EQ(w.trace(), (Trace{"Tick@3"}));
    EXPECT_FALSE(w.caller->IsInvoking());
}

TEST(CallsByName, RepeatingCallFirstAfterItsDelayThenEveryPeriod) {
    InvokeWorld w;
    // Each due time builds on the previous due time, not on the frame that served it: 0, 0.045,
    // 0.09 and 0.135 are reached in frames 1, 3, 5 and 7. Counting from the run at 0.02 would give
    // 0.065 and move the second call to frame 4.
    w.caller->InvokeRepeating("Tick", 0.0f, 0.045f);
    w.Frames(7);
    EXPECT_EQ(w.trace(), (Trace{"Tick@1", "Tick@3", "Tick@5", "Tick@7"}));
}

TEST(CallsByName, SeveralCallsOfOneNameCoexistAndCancelByNameEndsThemAll) {
    InvokeWorld w;
    w.caller->Invoke("Tick", 0.01f);
    w.caller->Invoke("Tick", 0.03f);
    w.caller->Invoke("Other", 0.03f);
    EXPECT_EQ(w.engine.invokes().PendingCount(*w.caller, "Tick"), 2);
    // One frame reaches 0.02, which serves the call due at 0.01 and leaves the one due at 0.03 for
    // the cancel.
    w.Frames(1);
    EXPECT_EQ(w.engine.invokes().PendingCount(*w.caller, "Tick"), 1);
    w.caller->CancelInvoke("Tick");
    EXPECT_EQ(w.engine.invokes().PendingCount(*w.caller, "Tick"), 0);
    EXPECT_FALSE(w.caller->IsInvoking("Tick"));
    EXPECT_TRUE(w.caller->IsInvoking("Other"));
    w.Frames(3);
    EXPECT_EQ(w.trace(), (Trace{"Tick@1", "Other@2"}));
}

TEST(CallsByName, CancelAllFromInsideARepeatingCall) {
    InvokeWorld w;
    w.caller->cancelInside = true;
    w.caller->InvokeRepeating("Tick", 0.0f, 0.02f);
    w.caller->Invoke("Other", 0.1f);
    // Other would be due at 0.1, in frame 5, so ten frames are enough to show that it was
    // cancelled along with Tick.
    w.Frames(10);
    EXPECT_EQ(w.trace(), (Trace{"Tick@1"}));
}

TEST(CallsByName, RunOnSwitchedOffComponentsAndInactiveObjects) {
    InvokeWorld w;
    w.caller->Invoke("Tick", 0.0f);
    w.caller->SetEnabled(false);
    w.Frames(1);
    w.caller->Invoke("Tick", 0.0f);
    w.object->SetActive(false);
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"Tick@1", "Tick@2"}));
}

TEST(CallsByName, EndWhenTheirObjectIsRemoved) {
    InvokeWorld w;
    w.caller->InvokeRepeating("Tick", 0.0f, 0.02f);
    w.Frames(1);
    // The component goes away with its object, so from here on the test reads only the trace and
    // no longer touches w.caller.
    w.engine.Destroy(*w.object);
    w.Frames(3);
    // The frame of the removal still runs its calls.
    EXPECT_EQ(w.trace(), (Trace{"Tick@1", "Tick@2"}));
}

TEST(CallsByName, CanBeScheduledOnAnotherComponent) {
    InvokeWorld w;
    engine::GameObject& door = w.engine.CreateGameObject("Door");
    auto* other = door.AddComponent<Caller>();
    other->Invoke("Other", 0.0f);
    w.Frames(1);
    EXPECT_EQ(other->IsInvoking(), false);
    EXPECT_EQ(w.trace(), (Trace{"Other@1"}));
}

TEST(CallsByName, NoBurstAfterALongFrame) {
    InvokeWorld w;
    // Calls are due at 0.02, 0.04 and so on. The frame to 0.3 makes one call and skips the missed
    // ones; the next is due at 0.32, so time 0.31 brings nothing and 0.325 brings the second call.
    w.caller->InvokeRepeating("Tick", 0.02f, 0.02f);
    w.engine.Frame(0.3f);  // fifteen periods in one frame
    EXPECT_EQ(w.caller->calls, 1);
    w.engine.Frame(0.01f);
    EXPECT_EQ(w.caller->calls, 1);
    w.engine.Frame(0.015f);
    EXPECT_EQ(w.caller->calls, 2);
}

TEST(CallsByName, StandStillAtTimeScaleZero) {
    InvokeWorld w;
    w.caller->Invoke("Tick", 0.01f);
    w.engine.time().SetTimeScale(0.0f);
    // Frames at scale zero add no scaled time, so the call stays pending rather than being
    // dropped. The first frame at scale 1 adds 0.02 and passes its 0.01 delay.
    w.Frames(10);
    EXPECT_EQ(w.caller->calls, 0);
    w.engine.time().SetTimeScale(1.0f);
    w.Frames(1);
    EXPECT_EQ(w.caller->calls, 1);
}

struct RefusedCase {
    const char* name;
    const char* method;
    bool repeating;
    float period;
    const char* logLine;
};

class RefusedCall : public testing::TestWithParam<RefusedCase> {};

// A refused call must leave no trace but the log line: nothing is pending right after the request,
// and three frames later the counter is still zero.
TEST_P(RefusedCall, IsLoggedAndNothingIsScheduled) {
    const RefusedCase& c = GetParam();
    InvokeWorld w;
    engine::LogCapture log;
    if (c.repeating)
        w.caller->InvokeRepeating(c.method, 0.0f, c.period);
    else
        w.caller->Invoke(c.method, 0.0f);
    EXPECT_FALSE(w.caller->IsInvoking());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine)) << log.Lines().size();
    w.Frames(3);
    EXPECT_EQ(w.caller->calls, 0);
}

// The tiny period of 1e-5 is refused with the same message as zero, although it is above 0. The
// last argument names each case, and GoogleTest needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedCall,
    testing::Values(RefusedCase{"UnknownOperation", "Jump", false, 0.0f,
                                "Cannot call 'Jump' by name on Caller (Caller): no such operation"},
                    RefusedCase{"ZeroPeriod", "Tick", true, 0.0f,
                                "Repeating call 'Tick' on Caller (Caller) refused: period must be above 0"},
                    RefusedCase{"TinyPeriod", "Tick", true, 1e-5f,
                                "Repeating call 'Tick' on Caller (Caller) refused: period must be above 0"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(CallsByName, ZeroDelayCallOnANewObjectRunsAfterItsFirstFrameHook) {
    InvokeWorld w;
    w.Frames(1);
    engine::GameObject& fresh = w.engine.CreateGameObject("Fresh");
    auto* tracer = fresh.AddComponent<Tracer>("f");
    tracer->traceUpdates = false;
    // The delay is already over, yet the call waits for the next frame, where Start comes first. A
    // method called by name can therefore rely on what Start has set up.
    tracer->Invoke("Ping", 0.0f);
    w.Frames(2);
    EXPECT_EQ(w.trace(), (Trace{"f.Awake", "f.OnEnable", "f.Start", "f.Ping"}));
}

TEST(CallsByName, AFirstFrameHookDueInTheSameFrameRunsFirst) {
    InvokeWorld w;
    struct Starter : engine::Component {
        void Start() override { enginetest::TraceOf(engine()).push_back("Start"); }
    };
    engine::GameObject& fresh = w.engine.CreateGameObject("Fresh");
    // Starter is added before the tracer, and their Start calls run in that order. Both come
    // before the ping, so the wait covers other components' hooks too.
    fresh.AddComponent<Starter>();
    w.engine.registry().Register<Starter>("Starter");
    auto* tracer = fresh.AddComponent<Tracer>("t");
    tracer->traceUpdates = false;
    tracer->Invoke("Ping", 0.0f);
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"t.Awake", "t.OnEnable", "Start", "t.Start", "t.Ping"}));
}

}  // namespace
