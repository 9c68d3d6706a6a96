/*
 * Tests coroutines run by components: when they begin, in which phase and frame they resume, and
 * what ends them. StartCoroutine runs a body up to its first wait; Frames then drives the engine
 * and puts "--" in the trace ahead of each frame. Routine bodies stamp most notes with the frame
 * count, so one comparison of the trace shows both the order of steps and the frame each fell in.
 * Routines, hooks and frame marks share that trace, so a test that wants only a later part clears
 * it first.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"

using engine::Routine;
using engine::Wait;
using enginetest::TestWorld;
using Trace = std::vector<std::string>;

namespace {

// Notes its per-frame hooks (when asked) and runs small routines that note when they resume.
class Worker : public engine::Component {
  public:
    // Off by default, so that traces hold routine notes alone unless a test wants to see the
    // phases.
    bool traceHooks = false;
    // Read by the conditions in UntilFlag and WhileFlag; tests change it between frames.
    bool flag = false;

    void Note(const std::string& s) { enginetest::TraceOf(engine()).push_back(s); }
    // Joins the tag and the current frame count, so "end" in the second frame gives "end@2".
    // Before the first frame the count is 0.
    std::string Stamp(const std::string& tag) {
        return tag + "@" + std::to_string(engine().time().frameCount());
    }

    void FixedUpdate() override {
        if (traceHooks) Note("FixedUpdate");
    }
    void Update() override {
        if (traceHooks) Note("Update");
    }
    void LateUpdate() override {
        if (traceHooks) Note("LateUpdate");
    }

    // Notes "begin" ahead of the wait, so it appears during StartCoroutine itself; "end" shows the
    // frame in which the chosen clock ran out.
    Routine Seconds(float s, bool real) {
        Note(Stamp("begin"));
        if (real)
            co_await Wait::RealSeconds(s);
        else
            co_await Wait::Seconds(s);
        Note(Stamp("end"));
    }
    Routine NextFrame() {
        co_await Wait::NextFrame();
        Note(Stamp("next"));
    }
    Routine EndOfFrame() {
        co_await Wait::EndOfFrame();
        Note(Stamp("endOfFrame"));
    }
    Routine FixedStep() {
        co_await Wait::FixedStep();
        Note(Stamp("fixed"));
    }
    Routine UntilFlag() {
        // The condition is kept and called in later frames through the captured this, so the
        // routine must not outlive its Worker.
        co_await Wait::Until([this] { return flag; });
        Note(Stamp("until"));
    }
    Routine WhileFlag() {
        co_await Wait::While([this] { return flag; });
        Note(Stamp("while"));
    }
    // The tag is taken by value so that the coroutine keeps its own copy. A reference to the
    // caller's temporary string would dangle after the first wait. The loop has no exit, so it
    // ends only by being stopped.
    Routine Loop(std::string tag) {
        for (;;) {
            Note(Stamp(tag));
            co_await Wait::NextFrame();
        }
    }
    // Two waits put the end two frames after the beginning, which leaves a test room to stop the
    // routine halfway.
    Routine Child() {
        Note(Stamp("child.begin"));
        co_await Wait::NextFrame();
        co_await Wait::NextFrame();
        Note(Stamp("child.end"));
    }
    // Awaiting Child starts it at once and holds this body until Child has finished.
    Routine Parent() {
        Note(Stamp("parent.begin"));
        co_await Child();
        Note(Stamp("parent.end"));
    }
};

// Builds the object and its Worker before a frame has run, so routines started straight away are
// stamped @0.
struct RoutineWorld : TestWorld {
    RoutineWorld() : TestWorld("routines") {
        object = &engine.CreateGameObject("Worker");
        worker = object->AddComponent<Worker>();
    }
    // Neither pointer owns anything: both dangle once the object has been removed at the end of a
    // frame.
    engine::GameObject* object;
    Worker* worker;
};

TEST(Routines, StartRunsUpToTheFirstWaitAndEveryWaitSuspendsToALaterFrame) {
    RoutineWorld w;
    w.Frames(1);
    // A wait of zero seconds still suspends. The body does not run through to "end" here but
    // resumes in the next frame.
    w.worker->StartCoroutine(w.worker->Seconds(0.0f, false));
    EXPECT_EQ(w.trace(), (Trace{"--", "begin@1"}));
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"--", "begin@1", "--", "end@2"}));
}

// One run of Seconds: which clock it waits on, the time scale, the wait, the number of frames to
// drive and the full trace, with one "--" for each frame.
struct SecondsCase {
    const char* name;
    bool real;
    float timeScale;
    float seconds;
    int frames;
    Trace expected;
};

class RoutineSeconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(RoutineSeconds, ResumesOnItsClock) {
    const SecondsCase& c = GetParam();
    RoutineWorld w;
    // Set before the routine starts, so that the whole wait is measured at this scale.
    w.engine.time().SetTimeScale(c.timeScale);
    w.worker->StartCoroutine(w.worker->Seconds(c.seconds, c.real));
    w.Frames(c.frames);
    EXPECT_EQ(w.trace(), c.expected);
}

// With frames of 0.02 seconds, 0.05 is passed in the third frame (0.06). At half speed a frame
// adds 0.01, so 0.045 is passed in the fifth. At scale 0 the scaled wait makes no progress, while
// the real one still ends in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineSeconds,
    testing::Values(
        SecondsCase{"Scaled", false, 1.0f, 0.05f, 4, {"begin@0", "--", "--", "--", "end@3", "--"}},
        SecondsCase{"ScaledAtHalfSpeed",
                    false,
                    0.5f,
                    0.045f,
                    6,
                    {"begin@0", "--", "--", "--", "--", "--", "end@5", "--"}},
        SecondsCase{"ScaledStandsStillAtScaleZero",
                    false,
                    0.0f,
                    0.05f,
                    10,
                    {"begin@0", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--"}},
        SecondsCase{
            "RealRunsAtScaleZero", true, 0.0f, 0.05f, 4, {"begin@0", "--", "--", "--", "end@3", "--"}}),
    [](const testing::TestParamInfo<SecondsCase>& info) { return std::string(info.param.name); });

TEST(Routines, EachWaitResumesInItsPhase) {
    RoutineWorld w;
    w.worker->traceHooks = true;
    // Gets the first frame over with; its hook notes are then cleared so that only frame 2 is
    // compared.
    w.Frames(1);
    w.trace().clear();
    // Started in a different order from the one they resume in, so the expected trace shows that
    // the phase decides, not the order of starting.
    w.worker->StartCoroutine(w.worker->NextFrame());
    w.worker->StartCoroutine(w.worker->EndOfFrame());
    w.worker->StartCoroutine(w.worker->FixedStep());
    w.Frames(1);
    // End of frame comes in the frame it was asked in, after the after-frame hooks.
    EXPECT_EQ(w.trace(),
              (Trace{"--", "FixedUpdate", "fixed@2", "Update", "next@2", "LateUpdate", "endOfFrame@2"}));
}

TEST(Routines, EndOfFrameAskedAtTheEndOfAFrameWaitsForTheNextOne) {
    RoutineWorld w;
    struct Twice : engine::Component {
        Routine Run() {
            co_await Wait::EndOfFrame();
            enginetest::TraceOf(engine()).push_back("first@" + std::to_string(engine().time().frameCount()));
            // Asked from within the end-of-frame phase. It must not be served in that same phase,
            // or a loop of such waits would keep the frame from finishing.
            co_await Wait::EndOfFrame();
            enginetest::TraceOf(engine()).push_back("second@" + std::to_string(engine().time().frameCount()));
        }
    };
    auto* t = w.object->AddComponent<Twice>();
    t->StartCoroutine(t->Run());
    w.Frames(2);
    EXPECT_EQ(w.trace(), (Trace{"--", "first@1", "--", "second@2"}));
}

TEST(Routines, UntilAndWhileTestTheirConditionEachFrame) {
    RoutineWorld w;
    // WhileFlag is held through frames 1 and 2 and goes on in frame 3, after the flag drops.
    // UntilFlag, started before frame 3, finds the flag false there and goes on in frame 4.
    w.worker->flag = true;
    w.worker->StartCoroutine(w.worker->WhileFlag());
    w.Frames(2);
    w.worker->flag = false;
    w.worker->StartCoroutine(w.worker->UntilFlag());
    w.Frames(1);
    w.worker->flag = true;
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"--", "--", "--", "while@3", "--", "until@4"}));
}

TEST(Routines, NestedRoutineIsWaitedForAndTheCallerGoesOnInTheSameFrame) {
    RoutineWorld w;
    w.worker->StartCoroutine(w.worker->Parent());
    // Child ends in frame 2 and Parent goes on in that frame, without losing one to the hand-over.
    // The third frame shows that nothing more follows.
    w.Frames(3);
    EXPECT_EQ(w.trace(),
              (Trace{"parent.begin@0", "child.begin@0", "--", "--", "child.end@2", "parent.end@2", "--"}));
}

TEST(Routines, StopOneByNameOrAll) {
    RoutineWorld w;
    const engine::RoutineId a = w.worker->StartCoroutine(w.worker->Loop("a"));
    // Two routines may share a name, and stopping by that name ends both.
    w.worker->StartCoroutine(w.worker->Loop("b"), "shooting");
    w.worker->StartCoroutine(w.worker->Loop("c"), "shooting");
    w.worker->StartCoroutine(w.worker->Loop("d"));
    // Drops the @0 notes that the four loops made while being started.
    w.trace().clear();
    w.worker->StopCoroutine(a);
    EXPECT_FALSE(w.worker->IsRoutineRunning(a));
    w.Frames(1);
    w.worker->StopCoroutine("shooting");
    w.Frames(1);
    w.worker->StopAllCoroutines();
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"--", "b@1", "c@1", "d@1", "--", "d@2", "--"}));
    EXPECT_EQ(w.engine.routines().count(), 0u);
}

TEST(Routines, StoppingANestedRoutineStopsItsCaller) {
    RoutineWorld w;
    w.worker->StartCoroutine(w.worker->Parent(), "trip");
    w.Frames(1);
    // The name was given to Parent, yet Child, which is halfway through its waits, stops too:
    // neither end is noted and the count falls to zero.
    w.worker->StopCoroutine("trip");
    w.Frames(3);
    EXPECT_EQ(w.trace(), (Trace{"parent.begin@0", "child.begin@0", "--", "--", "--", "--"}));
    EXPECT_EQ(w.engine.routines().count(), 0u);
}

TEST(Routines, SwitchingTheComponentOffKeepsThemRunning) {
    RoutineWorld w;
    w.worker->StartCoroutine(w.worker->Loop("x"));
    // Disabling the component is not enough to stop its routines; deactivating its object is, as
    // the next test shows.
    w.worker->SetEnabled(false);
    w.Frames(2);
    EXPECT_EQ(w.trace(), (Trace{"x@0", "--", "x@1", "--", "x@2"}));
}

TEST(Routines, DeactivationStopsThemForGood) {
    RoutineWorld w;
    w.worker->StartCoroutine(w.worker->Loop("x"));
    w.Frames(1);
    w.object->SetActive(false);
    w.Frames(1);
    // Reactivation does not revive the loop: there is no x@3 in the trace.
    w.object->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"x@0", "--", "x@1", "--", "--"}));
}

TEST(Routines, RemovalStopsThemAtTheEndOfTheFrame) {
    RoutineWorld w;
    w.worker->StartCoroutine(w.worker->Loop("x"));
    w.engine.Destroy(*w.object);
    w.Frames(2);
    // The removal waits for the end of the frame, so the routine still runs in that frame.
    EXPECT_EQ(w.trace(), (Trace{"x@0", "--", "x@1", "--"}));
    EXPECT_EQ(w.engine.routines().count(), 0u);
}

TEST(Routines, StartedOnAnotherComponentTheyEndWithIt) {
    RoutineWorld w;
    engine::LogCapture log;
    engine::GameObject& flag = w.engine.CreateGameObject("Flag");
    auto* other = flag.AddComponent<Worker>();
    other->StartCoroutine(w.worker->Loop("x"));
    w.Frames(1);
    flag.SetActive(false);  // the owner's deactivation stops it, though the caller stays
    w.Frames(1);
    // Refused because flag is inactive. The body does not run even to its first wait, so no y
    // appears in the trace.
    other->StartCoroutine(w.worker->Loop("y"));
    flag.SetActive(true);
    other->StartCoroutine(w.worker->Loop("z"));
    // The removal waits for the end of the next frame, so z still notes frame 3 and is gone in the
    // one after.
    w.engine.Destroy(flag);
    w.Frames(2);
    EXPECT_EQ(w.trace(), (Trace{"x@0", "--", "x@1", "--", "z@2", "--", "z@3", "--"}));
}

TEST(Routines, StartedOnAnotherComponentTheyAlsoEndWithTheComponentTheyBelongTo) {
    RoutineWorld w;
    engine::GameObject& flag = w.engine.CreateGameObject("Flag");
    auto* other = flag.AddComponent<Worker>();
    // The body belongs to worker but is started on other. Removing either one has to end it; here
    // the body's own component goes while other lives on.
    const engine::RoutineId id = other->StartCoroutine(w.worker->Loop("x"));
    w.engine.Destroy(*w.object);  // the body would touch a removed component: it ends with it
    w.Frames(3);
    EXPECT_EQ(w.trace(), (Trace{"x@0", "--", "x@1", "--", "--"}));
    EXPECT_FALSE(other->IsRoutineRunning(id));
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    RoutineWorld w;
    engine::LogCapture log;
    w.object->SetActive(false);
    // An id of 0 means the start was refused. Loop notes its tag before its first wait, so the
    // empty trace shows that the body did not begin.
    EXPECT_EQ(w.worker->StartCoroutine(w.worker->Loop("x")), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Routine cannot start on Worker (Worker): its object is inactive"));
    EXPECT_TRUE(w.trace().empty());
}

TEST(Routines, CanStartOnASwitchedOffComponent) {
    RoutineWorld w;
    w.worker->SetEnabled(false);
    EXPECT_NE(w.worker->StartCoroutine(w.worker->NextFrame()), 0u);
    w.Frames(1);
    EXPECT_EQ(w.trace(), (Trace{"--", "next@1"}));
}

TEST(Routines, AReusedWaitWorksEachTime) {
    RoutineWorld w;
    struct Poller : engine::Component {
        Routine Run() {
            // One wait object is awaited twice and must count afresh each time. At 0.02 seconds a
            // frame, 0.03 takes two frames, giving polls in frames 2 and 4; a kept deadline would
            // let the second through in frame 3.
            const auto delay = Wait::Seconds(0.03f);
            for (int i = 0; i < 2; ++i) {
                co_await delay;
                enginetest::TraceOf(engine()).push_back("poll@" +
                                                        std::to_string(engine().time().frameCount()));
            }
        }
    };
    auto* p = w.object->AddComponent<Poller>();
    p->StartCoroutine(p->Run());
    w.Frames(4);
    EXPECT_EQ(w.trace(), (Trace{"--", "--", "poll@2", "--", "--", "poll@4"}));
}

}  // namespace
