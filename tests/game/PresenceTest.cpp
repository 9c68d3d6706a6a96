/*
 * Runs the presence manager through engine frames against a scripted chat client and checks what
 * it pushes, logs and closes. Tests set refusals, queued answers and failure flags in one shared
 * FakeClient; the fake backend and its connections read them and record pushes and counts there. A
 * push only parks its result callback, and a later RunCallbacks settles it, so the result arrives
 * after the push has returned. The rig installs the clock and the fake backend in its constructor,
 * before a test creates a manager.
 */
#include <deque>

#include "CoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/core/NullPresenceBackend.hpp"
#include "engine/core/Presence.hpp"
#include "game/ui/DiscordManager.hpp"

using namespace game;
using coretest::Rig;

namespace {

// What the fake chat client saw and how it answers; shared by the backend and its connections.
struct FakeClient {
    // While set, Connect throws a copy of this; the attempt still counts in connects.
    std::optional<engine::PresenceError> refuseConnect;
    // Holds pushes that are later refused too, so its size counts attempts, not acceptances.
    std::vector<engine::PresenceActivity> pushed;
    // Answers given to the next pushes, in order (Ok once they run out).
    std::deque<engine::PresenceResult> answers;
    // Read at each push, so a test can break the pipe in the middle of a game.
    bool pipeBroken = false;
    bool failCallbacks = false;
    int connects = 0;
    int closes = 0;
    std::vector<engine::PresenceConnection::ResultCallback> pending;
};

class FakeConnection : public engine::PresenceConnection {
  public:
    explicit FakeConnection(FakeClient& client) : client_(client) {}
    void RunCallbacks() override {
        // Thrown before pending is touched, so the waiting callbacks stay queued for a later call.
        if (client_.failCallbacks) throw std::runtime_error("socket read failed");
        // The list is taken over first because a callback may push again; that push then lands in
        // the emptied list and is answered by the next call, without disturbing this loop.
        auto pending = std::move(client_.pending);
        client_.pending.clear();
        for (auto& done : pending) {
            // Answers are used up one per callback: with {Refused, Refused} queued, the third
            // callback and those after it get Ok.
            const engine::PresenceResult answer =
                client_.answers.empty() ? engine::PresenceResult::Ok : client_.answers.front();
            if (!client_.answers.empty()) client_.answers.pop_front();
            done(answer);
        }
    }
    void UpdateActivity(const engine::PresenceActivity& activity, ResultCallback done) override {
        if (client_.pipeBroken)
            throw engine::PresenceError(engine::PresenceResult::ConnectionLost, "broken pipe");
        // Reached only with a whole pipe, so a push that throws leaves neither an activity nor a
        // callback behind.
        client_.pushed.push_back(activity);
        client_.pending.push_back(std::move(done));
    }
    void Close() override { ++client_.closes; }

  private:
    FakeClient& client_;
};

class FakeBackend : public engine::PresenceBackend {
  public:
    explicit FakeBackend(FakeClient& client) : client_(client) {}
    std::unique_ptr<engine::PresenceConnection> Connect(int64_t, bool) override {
        ++client_.connects;
        if (client_.refuseConnect) throw *client_.refuseConnect;
        return std::make_unique<FakeConnection>(client_);
    }

  private:
    FakeClient& client_;
};

// Outlives the engine, whose shutdown still closes the connection.
struct PresenceParts {
    FakeClient client;
    engine::ManualClock clock;
};

// Bases are destroyed in reverse order, so PresenceParts must be listed before Rig; swapped, the
// client and clock would be gone while the engine still uses them.
class PresenceRig : public PresenceParts, public Rig {
  public:
    PresenceRig() {
        DiscordManager::ResetStatics();
        engine().scenes().SetActiveScene("MainMenu");
        engine().SetClock(clock);
        // A fixed wall clock lets the start timestamp be compared to the millisecond.
        clock.SetWallClock(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000)));
        engine::Presence::Of(engine()).SetBackend(std::make_unique<FakeBackend>(client));
    }
    ~PresenceRig() { DiscordManager::ResetStatics(); }
    // Creates a new object on every call, so a second call in one test makes a second manager.
    DiscordManager& Manager() {
        return *engine().CreateGameObject("Presence").AddComponent<DiscordManager>();
    }
};

}  // namespace

TEST(PresenceTest, EachScreenShowsItsRowAndAnyOtherSceneTheDefaultEntry) {
    struct Case {
        const char* scene;
        const char* details;
        const char* state;
        const char* image;
        const char* text;
    };
    const Case cases[] = {
        {"MainMenu", "In the Main Menu", "The game started", "QOVRA_icon_512px", ""},
        {"CoinDoorsMaze", "Level: Coin Doors Maze", "Finding coins and opening doors!", "coindoorsmaze", ""},
        {"WUQ1-1", "Level: WUQ 1-1", "Feeling nostalgic with classic gameplay!", "world1-1", ""},
        {"LivesBadPimbo", "Lost a life", "", "QOVRA_icon_512px", ""},
        {"Showcase", "Playing", "", "QOVRA_icon_512px", "Brambletop"},
    };
    PresenceRig rig;
    DiscordManager& presence = rig.Manager();
    presence.smallImage = "small";
    rig.Frames(1);
    for (const Case& c : cases) {
        // Asks for the scene by name; the active scene stays MainMenu throughout the loop.
        const engine::PresenceActivity a = presence.ActivityFor(c.scene);
        EXPECT_EQ(a.details, c.details) << c.scene;
        EXPECT_EQ(a.state, c.state) << c.scene;
        EXPECT_EQ(a.largeImage, c.image) << c.scene;
        EXPECT_EQ(a.largeText, c.text) << c.scene;
        EXPECT_EQ(a.smallImage, "small");
        EXPECT_EQ(a.startTimestamp, 1700000000000) << "the time the game started";
    }
    EXPECT_EQ(DiscordManager::DefaultLevelSettings().size(), 15u);
}

TEST(PresenceTest, TheActivityIsPushedWhenTheScreenChangesNotEveryFrame) {
    PresenceRig rig;
    rig.Manager();
    rig.Frames(10);
    // Nine of the ten frames push nothing, because the scene has not changed.
    ASSERT_EQ(rig.client.pushed.size(), 1u);
    EXPECT_EQ(rig.client.pushed[0].details, "In the Main Menu");
    rig.engine().scenes().SetActiveScene("SelectLevel");
    rig.Frames(5);
    ASSERT_EQ(rig.client.pushed.size(), 2u);
    EXPECT_EQ(rig.client.pushed[1].details, "Selecting a level");
    // The scene change goes over the connection that is already open.
    EXPECT_EQ(rig.client.connects, 1);
}

TEST(PresenceTest, WithoutAChatClientPresenceStaysOffWithOneInformationLine) {
    PresenceRig rig;
    // Replaces the rig's fake before the manager exists, so its first connection attempt already
    // meets this backend.
    engine::Presence::Of(rig.engine()).SetBackend(std::make_unique<engine::NullPresenceBackend>());
    engine::LogCapture log;
    DiscordManager& presence = rig.Manager();
    rig.Frames(30);
    EXPECT_FALSE(presence.connected());
    EXPECT_EQ(log.Count("Failed to initialize Discord"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Failed to initialize Discord: no chat client"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(PresenceTest, ARefusedHandshakeIsAWarningAndNothingIsPushed) {
    PresenceRig rig;
    rig.client.refuseConnect = engine::PresenceError(engine::PresenceResult::Refused, "unknown application");
    engine::LogCapture log;
    DiscordManager& presence = rig.Manager();
    rig.Frames(10);
    EXPECT_FALSE(presence.connected());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to initialize Discord: unknown application"));
    EXPECT_TRUE(rig.client.pushed.empty());
}

TEST(PresenceTest, ARefusedPushIsSaidOnceAndSentAgainUntilTaken) {
    PresenceRig rig;
    // Each refusal leads to another push: two refused plus one answered Ok by default makes three,
    // though the failure is logged once.
    rig.client.answers = {engine::PresenceResult::Refused, engine::PresenceResult::Refused};
    engine::LogCapture log;
    rig.Manager();
    rig.Frames(10);
    EXPECT_EQ(log.Count("Failed connecting to Discord!"), 1);
    EXPECT_EQ(rig.client.pushed.size(), 3u) << "two refused, the third taken, then no more";
}

TEST(PresenceTest, ABrokenPipeMidGameRemovesThePresenceAndTheGameGoesOn) {
    PresenceRig rig;
    engine::LogCapture log;
    // A handle, since the component is removed during the test and a reference would dangle.
    engine::Handle<DiscordManager> presence = rig.Manager().handle<DiscordManager>();
    rig.Frames(3);
    ASSERT_EQ(rig.client.pushed.size(), 1u);
    rig.client.pipeBroken = true;
    rig.engine().scenes().SetActiveScene("WUQ1-1");
    rig.Frames(3);
    EXPECT_FALSE(presence) << "removed, as after any failed push";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error updating Discord status: broken pipe"));
    // More frames show that the error does not repeat once the manager is gone.
    rig.Frames(3);
    EXPECT_EQ(log.Count("Error updating Discord status"), 1);
}

TEST(PresenceTest, CallbackFailuresAreWarningsAndDisposalHappensOnDisable) {
    PresenceRig rig;
    engine::LogCapture log;
    DiscordManager& presence = rig.Manager();
    rig.Frames(2);
    rig.client.failCallbacks = true;
    rig.Frames(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Error running Discord callbacks: socket read failed"));
    // Unlike a failed push, a failed callback run keeps the connection.
    EXPECT_TRUE(presence.connected());
    presence.SetEnabled(false);
    EXPECT_FALSE(presence.connected());
    EXPECT_EQ(rig.client.closes, 1);
    EXPECT_TRUE(log.Contains("Discord disposed successfully."));
}

TEST(PresenceTest, TheFirstPresenceIsKeptAcrossScenesAndALaterCopyRemovesItself) {
    PresenceRig rig;
    DiscordManager& first = rig.Manager();
    rig.Frames(1);
    EXPECT_TRUE(rig.engine().IsPersistent(first.gameObject()));
    // Tracks the game object, so the check below proves that the whole copy goes and not just its
    // component.
    engine::Handle<engine::GameObject> second = rig.engine().CreateGameObject("Copy").handle();
    second->AddComponent<DiscordManager>();
    rig.Frames(1);
    EXPECT_FALSE(second);
    // Still one connect: the copy removed itself without opening a connection.
    EXPECT_EQ(rig.client.connects, 1);
}
