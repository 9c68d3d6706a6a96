/*
 * Checks the shipped input asset against tables written out here, then checks that simulated key
 * and button presses reach the right handlers. The fixture starts an engine on the real content
 * directory, loads the asset and wraps it in a Pimbo, which may be null, so the tests that use it
 * assert on it first. The structural tests walk actions, bindings, schemes and ids by position, so
 * a reordered asset fails as surely as a changed one. The behaviour tests press a control, run a
 * frame and read what a Recorder collected.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/player/Pimbo.hpp"

using namespace game;

namespace {

// Seconds per simulated frame, which is 50 frames a second.
constexpr float kDt = 0.02f;

// The rows of the gameplay map as the game defines them: action, binding name, path, group, kind.
struct Row {
    const char* action;
    // Empty for plain bindings. A composite carries its display name here, and a part carries the
    // direction it supplies.
    const char* name;
    // A control path for plain bindings and parts. On a composite row it names the kind of
    // composite instead.
    const char* path;
    // Control schemes the binding belongs to, separated by semicolons and compared literally, so
    // the leading semicolon on some rows matters.
    const char* groups;
    char kind;  // ' ' plain, 'C' composite, 'P' part of a composite
};

// The order is part of the check, because each row is compared with the binding at the same index.
// The parts of a composite follow its 'C' row directly. The actions come in a different order here
// than in the map's action list, where Run is second, so the two lists cannot share an index.
const Row kPimbomove[] = {
    {"Move", "", "<Gamepad>/leftStick", ";Gamepad", ' '},
    {"Move", "Arrow Keys", "Dpad", "", 'C'},
    {"Move", "left", "<Keyboard>/leftArrow", ";Keyboard&Mouse", 'P'},
    {"Move", "right", "<Keyboard>/rightArrow", ";Keyboard&Mouse", 'P'},
    {"Move", "up", "<Keyboard>/upArrow", "Keyboard&Mouse", 'P'},
    {"Move", "down", "<Keyboard>/downArrow", "Keyboard&Mouse", 'P'},
    {"Move", "", "<XRController>/{Primary2DAxis}", "XR", ' '},
    {"Move", "", "<Joystick>/stick", "Joystick", ' '},
    {"Move", "", "<Gamepad>/dpad", "Gamepad", ' '},
    {"Shoot", "", "<Keyboard>/shift", "Keyboard&Mouse", ' '},
    {"Shoot", "", "<Gamepad>/buttonWest", "Gamepad", ' '},
    {"Shoot", "", "<XRController>/{PrimaryAction}", "XR", ' '},
    {"Jump", "", "<Gamepad>/buttonSouth", "Gamepad", ' '},
    {"Jump", "", "<Keyboard>/space", "Keyboard&Mouse", ' '},
    {"Crouch", "Arrow Keys", "Dpad", "", 'C'},
    {"Crouch", "down", "<Keyboard>/downArrow", "Keyboard&Mouse", 'P'},
    {"Crouch", "", "<Gamepad>/dpad/down", "Gamepad", ' '},
    {"Crouch", "", "<Gamepad>/leftStick/down", "Gamepad", ' '},
    {"Run", "", "<Keyboard>/shift", "Keyboard&Mouse", ' '},
    {"Run", "", "<Gamepad>/buttonWest", "Gamepad", ' '},
    {"Spin", "", "<Keyboard>/z", "Keyboard&Mouse", ' '},
    {"Spin", "", "<Gamepad>/leftTrigger", "Gamepad", ' '},
    {"Use", "Arrow Keys", "Dpad", "", 'C'},
    {"Use", "up", "<Keyboard>/upArrow", "Keyboard&Mouse", 'P'},
    {"Use", "", "<Gamepad>/dpad/up", "Gamepad", ' '},
    {"Use", "", "<Gamepad>/leftStick/up", "Gamepad", ' '},
    {"Use", "", "<Gamepad>/leftShoulder", "Gamepad", ' '},
    {"ExtraAction", "", "<Gamepad>/buttonEast", "Gamepad", ' '},
    {"ExtraAction", "", "<Keyboard>/x", "Keyboard&Mouse", ' '},
};

// Every map, action and binding id in asset order; saved overrides name bindings by these.
const char* const kIds[] = {
    "3d2f32ca-3c59-47dc-9b65-80f8a9115d3c", "b0e211f9-65d4-404a-a784-169037c706f1",
    "939c85b5-5562-4aa9-9d8e-c70d4789fc22", "7018aa32-f9bb-4dd7-bbc6-e9d68b78efcf",
    "d38d8b50-d2f6-4464-a61a-348ba66acfb2", "445b1418-b9fd-406a-a9aa-f0f8cd3d1aed",
    "d27e6fd4-e67d-4651-8916-1a168585ec6e", "4301842c-12d5-4879-9d52-fab291a1e1ec",
    "7c31d870-d5e9-4cce-afdd-244e5c931625", "b0ca0f98-4f71-4c7b-8c40-17c8a0cb4cf4",
    "f542b151-8b20-499c-ab01-5a285822e2f2", "a7fc7f46-0518-4ae4-b2f4-d4fc9abc6ec2",
    "0e09283e-2949-4142-968b-72e56aa1e362", "0966a6b0-9004-4e00-b188-c089f4621a38",
    "4adf5a8e-e584-420c-92ba-395b83b66330", "743380a1-fcc0-4714-8f99-5946048fe04e",
    "b49d334b-36a7-4e59-8090-cffe897bbab7", "e32c602b-9964-423f-a5ed-659b8465d317",
    "6b83664b-e761-47f4-904f-1ed9ff269938", "7c80549c-3fdb-44d8-8458-a8940346dbf0",
    "24f3c1f0-3ef2-4fa0-99de-690c4a37ca88", "4cb7da9e-4adf-472c-bafb-b0e059fca14e",
    "4c6258a3-2038-452f-bdf7-c9aafc35cd65", "a0c425d2-0905-453d-a6ff-744edeaeb16c",
    "302de10c-f92d-4c97-a15f-c7acd5e29b32", "2c44a383-f0de-4c31-a774-bfe03b6943b6",
    "42f9be9a-e9d4-4c0e-8e56-ecaff3dc08d1", "74654626-396a-4201-a773-340f32347572",
    "e4cba701-1f57-4f01-9a27-24274afd006f", "5fd6206c-03d0-4b0a-8edb-4142c460c002",
    "79921176-14f6-458a-a858-ad4f156654f8", "addaedac-e7cd-40fc-8bd3-60ba434b8c48",
    "ca368145-d102-46ff-93df-3b00c044c2e3", "4d9dc65a-3386-49cc-800d-38d5b916f09c",
    "61928861-aa23-473d-ab3c-5e99c8db9f80", "26ecfd7f-27f0-4d43-9f7e-27b2a70bf8f4",
    "4cf1f923-0df9-49be-a97e-39ca1ce085f9", "d521c763-cae4-466e-942a-80b93ea80494",
    "365340dd-1839-40cc-8a38-70660a012773", "3fdf842f-9ddc-4ab2-a35b-099f349eb9c3",
    "591d96cd-cd5e-447a-8ac4-1559d3c4f7ba", "72c4eb71-522a-41e2-b7dc-08c78b19d5b0",
    "a705fcec-96f8-4daa-b6ae-1e98e5354f54", "eebe1e00-432d-40f1-8783-cdc6f0dd42d0",
    "20274858-4f93-481f-b647-982f6b9d9eba", "ce9c0ab8-727f-4e45-b55e-db9d758c2f84",
    "d8c2f59f-cc15-44db-b93f-003b9586fc48", "40052dfe-5d9f-40a1-acd7-7306dde93820",
    "7db552f6-460b-4a01-8da6-a386be13b5c0", "f62cc223-e6c7-465c-8a1c-e9e55bbd2c81",
    "3add4815-3767-4641-8e12-ddf6f57b9a58", "3e8a7df3-f7da-471a-b00b-83ab25536f41",
    "c4e20249-8a57-4cfc-ab56-2aed9221cbbe", "158a9810-e8c0-42fa-b59a-e4202f64c91b",
    "89b158be-248a-4d35-91dd-fb3d1254e46e", "e404f578-6c5f-4611-a2cf-21d29b758002",
    "c795dee4-b297-4b0b-9c38-a48ddd58b2e7", "90e4ace6-c6fc-41e4-86e9-51d8faa7b9b0",
    "e2182e98-1ce7-4869-8790-149ca33b0fe1", "0caa96c7-b34d-40ce-8955-eb581152589a",
    "2836290a-d086-4142-9198-40473f47d13b", "c57020e8-b127-4fc8-ac1b-05551d471d94",
    "c3bad094-0b25-40d5-9473-b96adf2ea321", "816d78b4-e37b-453a-88ed-6d047d6f15e4",
    "56c82318-40c6-4071-91ed-8be4b9c78d40", "664d8d5e-08cb-4e58-9f5e-aca5d46ab5cf",
    "44421a34-fdd6-465d-bd1e-cc07080e53c8", "46ff3296-ad4c-4963-8c2e-47fc09b75fcf",
    "bfd80b88-7647-416a-98ad-fb2a85d50c96", "f115f532-6dda-4aac-9622-3af60f8d59be",
    "9843e874-8a40-4603-b2e9-49cb3329b1cf", "30777941-93d9-42f2-9b54-1252d6c1214c",
    "dd8a9f22-ee82-4e29-9b8f-d0426fda787f", "3099fdf2-e71a-447d-907c-a8f0ace3ae9c",
    "d216418d-1594-4155-99db-31c381918795", "893a16cc-b25f-4ce4-88dc-486fba811a0b",
    "43884021-a11e-470e-b7e1-382b518d826c", "bf3d6230-f48c-4a14-a1a9-2c1a9fdf22c8",
    "d1849b28-4e16-4705-a3ba-c591d4c5c9cd", "9449de8a-60f0-43c0-a83c-1dcdf0477829",
    "78815139-b538-4a28-aea2-7e65ee867be6", "fc55e5ea-bf24-4e40-b232-1c7351e3c2e2",
    "5bf052cd-4898-4455-8aa6-4f8d385c1676", "c7869d9d-6e60-46ab-b597-8a475dab9ed4",
    "b3b442d3-bce4-48ff-a28f-d84173540e30", "41eb77d7-e06a-4641-8c38-8c6a24e9630d",
    "9bed1a86-66bc-4973-8b65-f7daeb2a3b9f",
};

// A function, so that the fixture can pass a filled-in config in the engine's member initializer.
// The directory comes from a macro that the build has to define.
engine::EngineConfig ContentConfig() {
    engine::EngineConfig config;
    config.contentDir = PIMBO_CONTENT_DIR;
    return config;
}

// Records which gameplay handlers ran, by action, performed callbacks only.
class Recorder : public Pimbo::IPimbomoveActions {
  public:
    // A set, because one press may perform several actions and their order does not matter.
    // Repeated callbacks for an action collapse into one entry.
    std::set<std::string> performed;
    // Counts callbacks of any phase, so zero shows that a recorder was never reached, not merely
    // that nothing was performed.
    int calls = 0;
    void OnMove(const engine::CallbackContext& c) override { Note("Move", c); }
    void OnRun(const engine::CallbackContext& c) override { Note("Run", c); }
    void OnShoot(const engine::CallbackContext& c) override { Note("Shoot", c); }
    void OnJump(const engine::CallbackContext& c) override { Note("Jump", c); }
    void OnCrouch(const engine::CallbackContext& c) override { Note("Crouch", c); }
    void OnSpin(const engine::CallbackContext& c) override { Note("Spin", c); }
    void OnUse(const engine::CallbackContext& c) override { Note("Use", c); }
    void OnExtraAction(const engine::CallbackContext& c) override { Note("ExtraAction", c); }

  private:
    void Note(const char* action, const engine::CallbackContext& c) {
        // Counted before the phase is looked at, so started and canceled callbacks raise the
        // number without adding a name.
        ++calls;
        if (c.performed()) performed.insert(action);
    }
};

class PimboActionsTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The log capture comes first so
    // that it is already listening while the engine starts and the asset loads, and the engine
    // outlives both the input reference and the wrapper.
    engine::LogCapture log;
    engine::Engine e{ContentConfig()};
    engine::InputSystem& input = e.Module<engine::InputSystem>();
    // Wrap returns null when the asset lacks what it needs, which is why tests check this pointer
    // before using it.
    std::unique_ptr<Pimbo> pimbo = Pimbo::Wrap(input.LoadAsset(Pimbo::AssetPath));
};

}  // namespace

TEST_F(PimboActionsTest, TheGameplayMapHasItsActionsAndBindingsInOrder) {
    ASSERT_NE(pimbo, nullptr);
    engine::InputActionMap& map = pimbo->Pimbomove().Get();
    struct Action {
        const char* name;
        engine::InputActionType type;
        const char* control;
        bool initialStateCheck;
    };
    using T = engine::InputActionType;
    // Move is the one action that delivers a value, a two-axis vector. The others are buttons.
    // Move and Run are the two with the initial state check switched on.
    const Action actions[] = {
        {"Move", T::Value, "Vector2", true},    {"Run", T::Button, "Button", true},
        {"Shoot", T::Button, "Button", false},  {"Jump", T::Button, "Button", false},
        {"Crouch", T::Button, "Button", false}, {"Spin", T::Button, "Button", false},
        {"Use", T::Button, "Button", false},    {"ExtraAction", T::Button, "Button", false}};
    // Fatal on a mismatch, because the loop below indexes the map's actions by the length of the
    // expected table.
    ASSERT_EQ(map.actions().size(), std::size(actions));
    for (size_t i = 0; i < std::size(actions); ++i) {
        const engine::InputAction& a = *map.actions()[i];
        EXPECT_EQ(a.name(), actions[i].name);
        EXPECT_EQ(a.type(), actions[i].type) << a.name();
        EXPECT_EQ(a.expectedControlType(), actions[i].control) << a.name();
        EXPECT_EQ(a.initialStateCheck(), actions[i].initialStateCheck) << a.name();
    }
    ASSERT_EQ(map.bindings().size(), std::size(kPimbomove));
    for (size_t i = 0; i < std::size(kPimbomove); ++i) {
        const engine::InputBinding& b = map.bindings()[i];
        const Row& r = kPimbomove[i];
        // The row index is printed on failure, since action names repeat and would not identify
        // the row.
        EXPECT_EQ(b.action, r.action) << i;
        EXPECT_EQ(b.name, r.name) << i;
        EXPECT_EQ(b.path, r.path) << i;
        EXPECT_EQ(b.groups, r.groups) << i;
        // Both flags are checked on each row, so a plain row has to have neither set and a
        // composite cannot also be a part.
        EXPECT_EQ(b.isComposite, r.kind == 'C') << i;
        EXPECT_EQ(b.isPartOfComposite, r.kind == 'P') << i;
    }
}

TEST_F(PimboActionsTest, TheMenuMapAndTheSchemesAreThere) {
    ASSERT_NE(pimbo, nullptr);
    const char* const names[] = {"Navigate",
                                 "Submit",
                                 "Cancel",
                                 "Point",
                                 "Click",
                                 "ScrollWheel",
                                 "MiddleClick",
                                 "RightClick",
                                 "TrackedDevicePosition",
                                 "TrackedDeviceOrientation"};
    engine::InputActionMap& ui = pimbo->UI().Get();
    ASSERT_EQ(ui.actions().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(ui.actions()[i]->name(), names[i]);
    // Compares addresses: the accessor has to hand out the very action stored last in the map, not
    // a lookalike. A typed accessor tied to the wrong name would be caught here.
    EXPECT_EQ(&pimbo->UI().TrackedDeviceOrientation(), ui.actions()[9].get());
    EXPECT_EQ(ui.bindings().size(), 38u);
    // The first binding is a composite, and the next two both supply its up direction, one from
    // each gamepad stick. One direction of a composite can therefore have several sources.
    EXPECT_EQ(ui.bindings()[0].path, "2DVector");
    EXPECT_EQ(ui.bindings()[1].path, "<Gamepad>/leftStick/up");
    EXPECT_EQ(ui.bindings()[2].path, "<Gamepad>/rightStick/up");
    // A single binding can serve several schemes at once, listed in one string.
    EXPECT_EQ(ui.bindings()[24].groups, "Keyboard&Mouse;Gamepad;Touch;Joystick;XR");

    struct Scheme {
        // A reference, so the table looks at the wrapper's own scheme objects instead of copies.
        const engine::InputControlScheme& scheme;
        const char* name;
        const char* device;
    };
    const Scheme schemes[] = {{pimbo->KeyboardMouseScheme(), "Keyboard&Mouse", "<Keyboard>"},
                              {pimbo->GamepadScheme(), "Gamepad", "<Gamepad>"},
                              {pimbo->TouchScheme(), "Touch", "<Touchscreen>"},
                              {pimbo->JoystickScheme(), "Joystick", "<Joystick>"},
                              {pimbo->XRScheme(), "XR", "<XRController>"}};
    for (const Scheme& s : schemes) {
        EXPECT_EQ(s.scheme.name, s.name);
        // The binding group is the text that bindings list in their groups, so it has to equal the
        // scheme name for the two to match up.
        EXPECT_EQ(s.scheme.bindingGroup, s.name);
        // Fatal when empty, because the first device is read next.
        ASSERT_FALSE(s.scheme.devices.empty());
        EXPECT_EQ(s.scheme.devices[0].devicePath, s.device);
        EXPECT_FALSE(s.scheme.devices[0].isOptional);
    }
    // Keyboard&Mouse is the scheme checked for a second device. The first is required and the
    // second optional, so the scheme can be used with the first alone.
    ASSERT_EQ(pimbo->KeyboardMouseScheme().devices.size(), 2u);
    EXPECT_TRUE(pimbo->KeyboardMouseScheme().devices[1].isOptional);
}

TEST_F(PimboActionsTest, EveryIdIsUniqueAndUnchanged) {
    ASSERT_NE(pimbo, nullptr);
    std::vector<std::string> ids;
    // Collects in the order kIds is written in: a map's own id, then its actions, then its
    // bindings, before moving on to the next map.
    for (const auto& map : pimbo->asset().maps()) {
        ids.push_back(map->id());
        for (const auto& a : map->actions()) ids.push_back(a->id());
        for (const auto& b : map->bindings()) ids.push_back(b.id);
    }
    // The expected total is 87. The gameplay map gives 1 + 8 actions + 29 bindings = 38, and the
    // menu map gives 1 + 10 + 38 = 49. A new binding needs its id inserted in kIds at the matching
    // position, not appended.
    ASSERT_EQ(ids.size(), std::size(kIds));
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], kIds[i]) << i;
    // A set drops repeats, so equal sizes mean no id occurs twice. This guards against a duplicate
    // copied into both the asset and the table.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(PimboActionsTest, EachInputPerformsItsActions) {
    ASSERT_NE(pimbo, nullptr);
    Recorder recorder;
    // The recorder is passed as a plain pointer, so it has to stay alive while input is being
    // processed.
    pimbo->Pimbomove().SetCallbacks(&recorder);
    pimbo->Pimbomove().Enable();
    struct Case {
        const char* control;
        std::set<std::string> actions;
    };
    // Several controls feed two actions on purpose. Shift gives Run and Shoot, and the down arrow
    // is a part of both the Move and the Crouch composites.
    const Case cases[] = {
        {"<Keyboard>/downArrow", {"Move", "Crouch"}},
        {"<Keyboard>/upArrow", {"Move", "Use"}},
        {"<Keyboard>/leftArrow", {"Move"}},
        {"<Keyboard>/shift", {"Run", "Shoot"}},
        {"<Keyboard>/space", {"Jump"}},
        {"<Keyboard>/z", {"Spin"}},
        {"<Keyboard>/x", {"ExtraAction"}},
        {"<Gamepad>/buttonWest", {"Run", "Shoot"}},
        {"<Gamepad>/buttonSouth", {"Jump"}},
        {"<Gamepad>/buttonEast", {"ExtraAction"}},
        {"<Gamepad>/leftTrigger", {"Spin"}},
        {"<Gamepad>/leftShoulder", {"Use"}},
        {"<Gamepad>/dpad/down", {"Move", "Crouch"}},
        {"<Gamepad>/leftStick/up", {"Move", "Use"}},
    };
    for (const Case& c : cases) {
        // Cleared at the start of a case, so anything recorded while the previous control was
        // released does not count.
        recorder.performed.clear();
        // Press reports failure for a control it cannot find, so a mistyped path stops the test
        // here instead of showing up as a missing action.
        ASSERT_TRUE(input.Press(c.control)) << c.control;
        e.Frame(kDt);
        // The whole set is compared, so an extra action fails the case just as a missing one does.
        EXPECT_EQ(recorder.performed, c.actions) << c.control;
        input.Release(c.control);
        // The release needs a frame of its own. Without it the control would still be held in the
        // next case, where an action such as Move might not be performed afresh.
        e.Frame(kDt);
    }
}

TEST_F(PimboActionsTest, SetCallbacksKeepsOnlyTheLatestHandlers) {
    ASSERT_NE(pimbo, nullptr);
    Recorder a;
    Recorder b;
    pimbo->Pimbomove().Enable();
    pimbo->Pimbomove().SetCallbacks(&a);
    // Replaces the first recorder instead of adding a second one, so the press below must reach b
    // alone.
    pimbo->Pimbomove().SetCallbacks(&b);
    input.Press("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.performed, std::set<std::string>{"Jump"});
    input.Release("<Keyboard>/space");
    e.Frame(kDt);
    // Taken after the release has been processed, because a release may bring callbacks of its own
    // and they belong to the earlier press.
    const int bCalls = b.calls;
    // Null detaches the current handlers. The map stays enabled, so the unchanged count below is
    // due to the detached handlers and not to a disabled map.
    pimbo->Pimbomove().SetCallbacks(nullptr);
    input.Press("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, bCalls);
}

TEST_F(PimboActionsTest, ASetWithoutTheGameplayMapIsRefusedWithALogLine) {
    auto bare = std::make_shared<engine::InputActionAsset>("Bare");
    // The menu map alone is not enough, so Wrap has to refuse the set, and its error has to name
    // the map it missed.
    bare->AddMap("UI");
    EXPECT_EQ(Pimbo::Wrap(bare), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pimbomove"));
    // A null asset, such as a failed load, gives a null wrapper as well.
    EXPECT_EQ(Pimbo::Wrap(nullptr), nullptr);
}
