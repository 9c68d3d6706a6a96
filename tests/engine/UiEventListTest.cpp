/*
 * Wires UI events to a component that records its calls, then checks which calls run, in what
 * order and with which arguments. An event list holds two kinds of entry: calls named in scene
 * data, counted as persistent, and listeners added in code. Scene calls find their method by name
 * through reflection, and they survive the removal of all listeners. The remaining tests cover
 * lists that change during an invoke and targets that no longer exist.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

using namespace engine;

namespace {

// Writes each call with its argument into one shared list, so that a test can check order and
// values together.
class Receiver : public Component {
  public:
    std::vector<std::string> calls;
    // Scene data can reach a method only by a name listed here.
    static void Reflect(TypeBuilder<Receiver>& t) {
        t.Method("Ping", &Receiver::Ping);
        t.Method("SetLevel", &Receiver::SetLevel);
        t.Method("SetVolume", &Receiver::SetVolume);
        t.Method("Greet", &Receiver::Greet);
    }
    void Ping() { calls.push_back("Ping"); }
    void SetLevel(int v) { calls.push_back("SetLevel " + std::to_string(v)); }
    // to_string prints six decimals for a float, hence the expected "SetVolume 0.500000".
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void Greet(std::string s) { calls.push_back("Greet " + s); }
};

// An entry with "arg" passes that fixed value; one without it passes the event's own value, as
// Volume and Mute do. "type" may be left out, as for SetLevel. Panel starts inactive so that
// switching it on can be seen.
const char* Scene = R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
    {"id": 2, "name": "Target", "components": [{"type": "Receiver"}]},
    {"id": 3, "name": "Panel", "active": false},
    {"id": 4, "name": "Play", "parent": 1, "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": 2, "type": "Receiver", "method": "Ping"},
        {"target": 2, "method": "SetLevel", "arg": 4},
        {"target": 3, "type": "GameObject", "method": "SetActive", "arg": true}]}}]},
    {"id": 5, "name": "Volume", "parent": 1, "components": [{"type": "Slider", "fields": {"onValueChanged": [
        {"target": 2, "method": "SetVolume"}]}}]},
    {"id": 6, "name": "Mute", "parent": 1, "components": [{"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
        {"target": 3, "type": "GameObject", "method": "SetActive"}]}}]},
    {"id": 7, "name": "Link", "parent": 1, "components": [{"type": "Button"}]}
]})";

struct WiredScene {
    Engine engine;
    Receiver* receiver = nullptr;
    WiredScene() {
        // Must come before the build, which looks up the component type by this name.
        engine.registry().Register<Receiver>("Receiver");
        SceneLoader::Build(engine, nlohmann::json::parse(Scene), "inline", nullptr);
        receiver = engine.Find("Target")->GetComponent<Receiver>();
    }
    template <class T>
    T& Get(const std::string& name) {
        // The name must belong to an active object that has a T: Find gives null for an inactive
        // one, and nothing is checked here.
        return *engine.Find(name)->GetComponent<T>();
    }
};

}  // namespace

TEST(UiEventLists, SceneWiredCallsRunWithStaticOrDynamicArguments) {
    WiredScene s;
    s.Get<Button>("Play").onClick.Invoke();
    EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"Ping", "SetLevel 4"}));
    // Find skips inactive objects, so a result proves that the third call switched Panel on.
    EXPECT_TRUE(s.engine.Find("Panel"));
    s.Get<Slider>("Volume").SetValue(0.5f);
    EXPECT_EQ(s.receiver->calls.back(), "SetVolume 0.500000");
    s.Get<Toggle>("Mute").SetIsOn(false);  // same value: nothing runs
    EXPECT_TRUE(s.engine.Find("Panel"));
    s.Get<Toggle>("Mute").SetIsOn(true);
    s.Get<Toggle>("Mute").SetIsOn(false);
    // The toggle's new value is passed on: true keeps Panel active, then false switches it off.
    EXPECT_EQ(s.engine.Find("Panel"), nullptr);
}

TEST(UiEventLists, RemoveAllListenersKeepsTheSceneCallsAndTheirCount) {
    WiredScene s;
    Button& play = s.Get<Button>("Play");
    Button& link = s.Get<Button>("Link");
    EXPECT_EQ(play.onClick.GetPersistentEventCount(), 3);
    EXPECT_EQ(link.onClick.GetPersistentEventCount(), 0);
    int added = 0;
    play.onClick.AddListener([&] { ++added; });
    const int id = play.onClick.AddListener([&] { added += 10; });
    // The id removes just this listener; had it stayed, the invoke would add 11 and not 1.
    play.onClick.RemoveListener(id);
    play.onClick.Invoke();
    EXPECT_EQ(added, 1);
    play.onClick.RemoveAllListeners();
    play.onClick.Invoke();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(play.onClick.GetPersistentEventCount(), 3);
    // Two invokes with two recorded calls each. The third scene call goes to Panel and leaves no
    // record.
    EXPECT_EQ(s.receiver->calls.size(), 4u);  // the scene calls ran both times
}

TEST(UiEventLists, ListenersAddedDuringAnInvokeRunFromTheNextOne) {
    EventList<> list;
    int inner = 0;
    // The list grows while it is being run, so the running pass must neither lose its place nor
    // reach the new entry. The second invoke runs the first inner listener and adds another that
    // waits, which gives 1 and not 2.
    list.AddListener([&] { list.AddListener([&] { ++inner; }); });
    list.Invoke();
    EXPECT_EQ(inner, 0);
    list.Invoke();
    EXPECT_EQ(inner, 1);
}

TEST(UiEventLists, ListenerOfARemovedComponentIsDropped) {
    UiTestScene ui;
    auto& button = ui.Widget<Button>("B", {0, 0});
    GameObject& owner = ui.engine.CreateGameObject("Owner");
    // Added directly in code, so no registered type name is needed.
    auto* receiver = owner.AddComponent<Receiver>();
    int calls = 0;
    // life() ties the listener to the component. The lambda holds a plain pointer, which would
    // dangle if the listener could run after the removal.
    button.onClick.AddListener(receiver->life(), [&calls, receiver] {
        receiver->Ping();
        ++calls;
    });
    button.onClick.Invoke();
    ui.engine.Destroy(owner);
    ui.Step();
    button.onClick.Invoke();  // would call into a removed component
    EXPECT_EQ(calls, 1);
    // The dead entry has left the list and is not merely skipped.
    EXPECT_EQ(button.onClick.listenerCount(), 0);
}

TEST(UiEventLists, MissingTargetOrOperationIsLoggedNotThrown) {
    WiredScene s;
    // Starts after the scene is built, so only messages from the steps below are caught.
    LogCapture capture;
    s.engine.Destroy(*s.engine.Find("Target"));
    s.engine.Frame(1.0f / 60.0f);
    s.Get<Button>("Play").onClick.Invoke();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "target object is missing"));
    const auto bad = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "T"},
        {"id": 2, "name": "B", "components": [{"type": "Button", "fields": {"onClick": [{"target": 1, "method": "Nope"}]}}]}]})");
    SceneLoader::Build(s.engine, bad, "inline", nullptr);
    s.engine.Find("B")->GetComponent<Button>()->onClick.Invoke();
    // A method that cannot be found is logged as an error with its name, while a missing target is
    // only a warning.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Nope'"));
}
