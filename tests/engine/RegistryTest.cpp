/*
 * Checks how component types described by Reflect are filled from scene data and called by name. A
 * test world names the layers and registers the types, a scene is written as JSON and loaded, and
 * the test then looks at the fields or raises the events. The operations of the Board type write a
 * line to the engine's trace, so comparing the trace shows which calls ran, in what order and with
 * what arguments.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

using enginetest::TestWorld;
using Trace = std::vector<std::string>;

namespace {

enum class Mood { calm, angry };

}  // namespace

// Gives the texts that scene data may use for each value. The specialisation belongs to the engine
// namespace, so the unnamed namespace is closed before it and opened again after it.
template <>
struct engine::EnumNames<Mood> {
    static constexpr std::pair<const char*, Mood> values[] = {{"calm", Mood::calm}, {"angry", Mood::angry}};
};

namespace {

struct Stats {
    int lives = 3;
    std::string scene;
    // A nested record lists its members in the same way as a component, so "stats": {"lives": 5}
    // can set one member and leave the other alone.
    static void Reflect(engine::FieldSet<Stats>& s) {
        s.Field("lives", &Stats::lives).Field("scene", &Stats::scene);
    }
};

class Board : public engine::Component {
  public:
    Mood mood = Mood::calm;
    Stats stats;
    std::vector<int> numbers;
    engine::LayerMask mask;
    engine::Handle<engine::GameObject> target;
    engine::EventList<> onHit;
    engine::EventList<float> onValue;

    // The texts are the names used by scene data and CallMethod. The five operations between them
    // take a string, an int, a float, nothing and a component, so the different kinds of argument
    // are covered.
    static void Reflect(engine::TypeBuilder<Board>& t) {
        t.Field("mood", &Board::mood)
            .Field("stats", &Board::stats)
            .Field("numbers", &Board::numbers)
            .Field("mask", &Board::mask)
            .Field("target", &Board::target)
            .Field("onHit", &Board::onHit)
            .Field("onValue", &Board::onValue);
        t.Method("Say", &Board::Say).Method("Count", &Board::Count).Method("Height", &Board::Height);
        t.Method("Peek", &Board::Peek).Method("Take", &Board::Take);
    }
    void Note(const std::string& s) { enginetest::TraceOf(engine()).push_back(s); }
    void Say(const std::string& s) { Note("Say " + s); }
    void Count(int n) { Note("Count " + std::to_string(n)); }
    // Goes through the engine's own formatting, which writes 1.5 as "1.5" and a whole 2 as "2";
    // std::to_string would add zeros.
    void Height(float h) { enginetest::TraceOf(engine()).push_back("Height " + engine::Format::Float(h)); }
    void Peek() const { enginetest::TraceOf(engine()).push_back("Peek"); }
    void Take(Board* other) { Note(std::string("Take ") + (other ? other->gameObject().name() : "none")); }
};

// Points at boards by reference, for the forms of component references.
class Pointer : public engine::Component {
  public:
    engine::Handle<Board> first;
    engine::Handle<Board> second;
    static void Reflect(engine::TypeBuilder<Pointer>& t) {
        t.Field("first", &Pointer::first).Field("second", &Pointer::second);
    }
};

// Layers and types are set up before a scene is loaded, because scene data refers to both by name.
struct RegistryWorld : TestWorld {
    RegistryWorld() : TestWorld("registry") {
        engine.layers().SetName(3, "Ground");
        engine.layers().SetName(7, "Enemy");
        engine.registry().Register<Board>("Board");
        engine.registry().Register<Pointer>("Pointer");
    }
};

TEST(Registry, FieldsOfEveryKindFromSceneData) {
    RegistryWorld w;
    // Object 1 refers to object 2, which stands later in the list, so its references can be
    // resolved only once both objects exist.
    w.WriteScene("S", R"({"objects": [
        {"id": 1, "name": "Board", "components": [{"type": "Board", "fields": {
            "mood": "angry", "stats": {"lives": 5}, "numbers": [1, 2, 3], "mask": ["Ground", "Enemy"], "target": 2,
            "onHit": [{"target": 2, "type": "Board", "method": "Say", "arg": "hello"},
                      {"target": 2, "method": "Count", "arg": 4}],
            "onValue": [{"target": 2, "method": "Height"}]}}]},
        {"id": 2, "name": "Other", "components": [{"type": "Board"}]}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("S"));
    Board* board = w.engine.Find("Board")->GetComponent<Board>();
    EXPECT_EQ(board->mood, Mood::angry);
    EXPECT_EQ(board->stats.lives, 5);
    EXPECT_EQ(board->stats.scene, "");  // a missing member keeps its default
    EXPECT_EQ(board->numbers, (std::vector<int>{1, 2, 3}));
    // Each layer name sets the bit of its number: Ground is 3 and Enemy is 7, so the mask is 8 +
    // 128 = 136.
    EXPECT_EQ(board->mask.value, (1u << 3) | (1u << 7));
    EXPECT_EQ(board->target.get(), w.engine.Find("Other"));
    EXPECT_EQ(board->onHit.GetPersistentEventCount(), 2);
    board->onHit.Invoke();
    board->onValue.Invoke(1.5f);  // a call without its own argument takes the raised one
    // The two calls of onHit run in the order in which the scene lists them.
    EXPECT_EQ(w.trace(), (Trace{"Say hello", "Count 4", "Height 1.5"}));
}

TEST(Registry, ComponentReferenceByIndexPicksOneOfSeveralOfAKind) {
    struct Case {
        const char* second;
        int expected;  // which board of object 2 is chosen; -1: none (the reference fails and stays empty)
    };
    // With two boards on the object, 0 and 1 are the valid indexes. Leaving the index out picks
    // the first board, while 2 and -1 are out of range and leave the reference empty.
    for (const Case c :
         {Case{"{\"id\": 2, \"index\": 1}", 1}, Case{"{\"id\": 2, \"index\": 0}", 0}, Case{"{\"id\": 2}", 0},
          Case{"{\"id\": 2, \"index\": 2}", -1}, Case{"{\"id\": 2, \"index\": -1}", -1}}) {
        RegistryWorld w;
        w.WriteScene("S", std::string(R"({"objects": [
            {"id": 1, "name": "P", "components": [{"type": "Pointer", "fields": {"first": 2, "second": )") +
                              c.second + R"(}}]},
            {"id": 2, "name": "Boards", "components": [{"type": "Board"}, {"type": "Board"}]}]})");
        engine::LogCapture log;
        // A reference that cannot be resolved does not make the scene fail to load.
        ASSERT_TRUE(w.engine.LoadSceneNow("S")) << c.second;
        const Pointer* p = w.engine.Find("P")->GetComponent<Pointer>();
        const auto boards = w.engine.Find("Boards")->GetComponents<Board>();
        // The plain form, a bare id, also gives the first board, and it must do so even when the
        // other reference fails.
        EXPECT_EQ(p->first.get(), boards[0]) << c.second;
        EXPECT_EQ(p->second.get(), c.expected < 0 ? nullptr : boards[static_cast<size_t>(c.expected)])
            << c.second;
    }
}

TEST(Registry, RemoveAllListenersKeepsTheSceneCalls) {
    RegistryWorld w;
    w.WriteScene("S", R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "Board", "fields": {
        "onHit": [{"target": 1, "method": "Peek"}]}}]}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("S"));
    Board* board = w.engine.Find("B")->GetComponent<Board>();
    board->onHit.AddListener([&] { w.trace().push_back("listener"); });
    board->onHit.Invoke();
    board->onHit.RemoveAllListeners();
    board->onHit.Invoke();
    // The first Invoke runs the scene's call and then the added listener; after the removal, the
    // scene's call alone is left.
    EXPECT_EQ(w.trace(), (Trace{"Peek", "listener", "Peek"}));
}

TEST(Registry, OperationsByNameWithArgumentsAndUnknownNamesLogged) {
    RegistryWorld w;
    engine::GameObject& a = w.engine.CreateGameObject("A");
    engine::GameObject& b = w.engine.CreateGameObject("B");
    Board* board = a.AddComponent<Board>();
    b.AddComponent<Board>();
    EXPECT_TRUE(board->CallMethod("Count", 7));
    EXPECT_TRUE(board->CallMethod("Height", 2));  // numbers convert
    // What is passed is the game object, although Take expects a Board; the call finds the board
    // that was added to B above.
    EXPECT_TRUE(board->CallMethod("Take", &b));   // an object gives its component
    EXPECT_TRUE(board->CallMethod("Peek"));
    engine::LogCapture log;
    // An unknown name returns false and logs an error, and it adds nothing to the trace compared
    // below.
    EXPECT_FALSE(board->CallMethod("Fly"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No operation 'Fly' on type Board"));
    EXPECT_EQ(w.trace(), (Trace{"Count 7", "Height 2", "Take B", "Peek"}));
    // Registration works out the argument kind from the operation's parameter, here a pointer to a
    // component.
    EXPECT_EQ(w.engine.registry().FindMethod(*w.engine.registry().Find("Board"), "Take")->argKind,
              engine::ArgKind::Component);
}

TEST(Registry, TextFormOfAComponent) {
    RegistryWorld w;
    engine::GameObject& a = w.engine.CreateGameObject("Target Canvas");
    // The text is the object's name followed by the type's registered name in brackets.
    EXPECT_EQ(a.AddComponent<Board>()->ToString(), "Target Canvas (Board)");
    EXPECT_EQ(engine::ToString(nullptr), "");
}

}  // namespace
