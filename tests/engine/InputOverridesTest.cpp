/*
 * Exercises binding overrides on the content input asset: applied through an action, saved to and
 * loaded from JSON text, reported to listeners, and shown as display strings. The fixture loads
 * the asset into a new engine for each test, so no override carries over. Bindings are addressed
 * in three ways that must stay in step: by GUID through FindBinding, by index within one action,
 * and by index within the map's full list. The tests treat Jump's space binding as index 1 of the
 * action and entry 13 of the map.
 */
#include <gtest/gtest.h>

#include <set>

#include "InputTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputActionReader.hpp"

using namespace engine;
using namespace input_test;

namespace {

constexpr const char* kSpaceId = "4c6258a3-2038-452f-bdf7-c9aafc35cd65";  // Pimbomove/Jump on space
constexpr const char* kLeftId = "a7fc7f46-0518-4ae4-b2f4-d4fc9abc6ec2";   // the left part of Move's arrows

// Members initialise in declaration order, and each depends on one above it: the system comes from
// the engine, the asset from the system, and the references point into the asset that the
// shared_ptr keeps alive. Reordering them would read members that don't exist yet. The lookups are
// dereferenced unchecked, so the names must be present in the asset.
class Overrides : public ::testing::Test {
  protected:
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    std::shared_ptr<InputActionAsset> asset = input.LoadAsset("input/Pimbo.json");
    InputActionMap& move = *asset->FindActionMap("Pimbomove");
    InputAction& jump = *asset->FindAction("Pimbomove/Jump");
    InputAction& moveAction = *asset->FindAction("Move");
};

// Saved overrides find their binding by id, so an id that changes in the content would leave
// existing saved text pointing at nothing. The sizes are pinned as well because other tests use
// fixed positions such as 2 and 13 in the map's list.
TEST_F(Overrides, TheContentAssetKeepsItsFixedIds) {
    ASSERT_EQ(asset->maps().size(), 2u);
    EXPECT_EQ(asset->maps()[0]->name(), "Pimbomove");
    EXPECT_EQ(asset->maps()[1]->name(), "UI");
    EXPECT_EQ(move.bindings().size(), 29u);
    EXPECT_EQ(asset->maps()[1]->bindings().size(), 38u);
    EXPECT_EQ(asset->controlSchemes().size(), 5u);
    EXPECT_EQ(move.bindings()[13].id, kSpaceId);
    EXPECT_EQ(move.bindings()[13].path, "<Keyboard>/space");
    std::set<std::string> ids;
    for (const auto& map : asset->maps()) {
        for (const InputBinding& b : map->bindings()) {
            EXPECT_TRUE(InputActionReader::IsGuid(b.id)) << b.id;
            // The set is declared outside both loops, so an id shared between the two maps fails
            // just like a repeat within one map.
            EXPECT_TRUE(ids.insert(b.id).second) << b.id;
            // A composite is exempt from the path check; its parts are entries of their own in the
            // same list and do get checked.
            if (!b.isComposite) {
                EXPECT_TRUE(InputControl::Resolve(b.path)) << b.path;
            }
        }
    }
}

TEST_F(Overrides, TextRoundTripIsExact) {
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "");
    // Applied out of order; the text follows the binding list.
    ASSERT_TRUE(jump.ApplyBindingOverride(jump.FindBinding(kSpaceId), "<Keyboard>/x"));
    ASSERT_TRUE(moveAction.ApplyBindingOverride(moveAction.FindBinding(kLeftId), "<Keyboard>/a"));
    // Move's left part is entry 2 of the map and Jump's space binding is entry 13, so Move is
    // written first although Jump was overridden first. The comparison is exact, which also fixes
    // the field order and the map/action form of the name.
    const std::string golden =
        R"({"bindings":[{"action":"Pimbomove/Move","id":"a7fc7f46-0518-4ae4-b2f4-d4fc9abc6ec2","path":"<Keyboard>/a",)"
        R"("interactions":"","processors":""},{"action":"Pimbomove/Jump","id":"4c6258a3-2038-452f-bdf7-c9aafc35cd65",)"
        R"("path":"<Keyboard>/x","interactions":"","processors":""}]})";
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), golden);

    // A second engine loads its own copy of the asset, so the overrides found there can have come
    // from the text alone.
    Engine other{ContentConfig()};
    auto fresh = other.Module<InputSystem>().LoadAsset("input/Pimbo.json");
    fresh->LoadBindingOverridesFromJson(golden);
    EXPECT_EQ(fresh->SaveBindingOverridesAsJson(), golden);
    EXPECT_EQ(*fresh->FindActionMap("Pimbomove")->bindings()[13].overridePath, "<Keyboard>/x");
}

TEST_F(Overrides, LoadingRemovesExistingOverridesFirst) {
    jump.ApplyBindingOverride(1, "<Keyboard>/x");
    asset->LoadBindingOverridesFromJson("");
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "");
    jump.ApplyBindingOverride(1, "<Keyboard>/x");
    // Jump's override is in place and this text names Move's left part alone. Entry 13 must
    // therefore lose its override while entry 2 gains one: loading replaces the whole set and does
    // not merge. The entry also shows that interactions and processors may be left out.
    asset->LoadBindingOverridesFromJson(
        R"({"bindings":[{"action":"Pimbomove/Move","id":"a7fc7f46-0518-4ae4-b2f4-d4fc9abc6ec2","path":"<Keyboard>/a"}]})");
    EXPECT_FALSE(move.bindings()[13].hasOverride());
    EXPECT_EQ(*move.bindings()[2].overridePath, "<Keyboard>/a");
}

TEST_F(Overrides, BadEntriesAreSkippedWithALogLine) {
    LogCapture log;
    // Five entries, four of them bad: an id that matches no binding, a path that names no key, an
    // object without a path, and a bare number. The last two share one message, hence the count of
    // 2 below. The good entry stands last to prove that a bad one does not end the loop.
    asset->LoadBindingOverridesFromJson(
        R"({"bindings":[{"id":"00000000-0000-0000-0000-000000000000","path":"<Keyboard>/a"},)"
        R"({"id":"4c6258a3-2038-452f-bdf7-c9aafc35cd65","path":"<Keyboard>/notAKey"},)"
        R"({"id":"4c6258a3-2038-452f-bdf7-c9aafc35cd65"}, 7,)"
        R"({"id":"a7fc7f46-0518-4ae4-b2f4-d4fc9abc6ec2","path":"<Keyboard>/a"}]})");
    EXPECT_TRUE(log.Contains("no binding with id '00000000-0000-0000-0000-000000000000'"));
    EXPECT_TRUE(log.Contains("'<Keyboard>/notAKey'"));
    EXPECT_EQ(log.Count("needs a string id and path"), 2);
    EXPECT_FALSE(move.bindings()[13].hasOverride());
    EXPECT_TRUE(move.bindings()[2].hasOverride());
    log.Clear();
    // Three ways for the text as a whole to be unusable: not JSON, an array at the top, and
    // bindings given as an object. The first pass starts with Move's override still in place from
    // the list above, so it also shows that a failed load removes what was there.
    for (const char* junk : {"not json", "[1,2]", R"({"bindings":{}})"}) {
        asset->LoadBindingOverridesFromJson(junk);
        EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "") << junk;
    }
    EXPECT_EQ(log.Count("no override applied"), 3);
}

TEST_F(Overrides, AnOverrideDrivesTheActionAndRemovalRestoresIt) {
    move.Enable();
    const int index = jump.FindBinding(kSpaceId);
    // The override replaces the path and does not add to it: with x in force, holding space must
    // leave Jump unpressed.
    jump.ApplyBindingOverride(index, "<Keyboard>/x");
    input.Press("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_FALSE(jump.IsPressed());
    input.Press("<Keyboard>/x");
    e.Frame(kDt);
    EXPECT_TRUE(jump.WasPressedThisFrame());
    // Back to space, which is held: the action follows at once.
    EXPECT_TRUE(jump.RemoveBindingOverride(index));
    EXPECT_TRUE(jump.IsPressed());
    // Once the override is gone x no longer feeds Jump, so letting go of it must not end the press
    // that space is holding.
    input.Release("<Keyboard>/x");
    e.Frame(kDt);
    EXPECT_TRUE(jump.IsPressed());
}

TEST_F(Overrides, BoundControlsChangedNamesWhatChanged) {
    std::vector<std::string> seen;
    int key = 0;
    // The address of key only identifies the listener, so that the same pointer can remove it
    // later.
    input.AddActionChangeListener(&key, [&](const InputActionChange& c) {
        // The most specific target is named: the action if one is set, then the map, and the asset
        // only when neither is.
        seen.push_back(c.action ? "action " + c.action->name()
                       : c.map  ? "map " + c.map->name()
                                : "asset " + c.asset->name());
        EXPECT_TRUE(c.Concerns(jump) || c.action != nullptr);
    });
    jump.ApplyBindingOverride(1, "<Keyboard>/x");
    jump.RemoveBindingOverride(1);
    // Jump's override was already removed by the call before, yet the map is still reported as
    // changed. The asset load after it behaves the same way, so a listener can't take a
    // notification as proof that a path differs.
    move.RemoveAllBindingOverrides();
    asset->LoadBindingOverridesFromJson("");
    input.RemoveActionChangeListener(&key);
    // Made after the listener is removed, so five calls follow the subscription's first use but
    // only four entries are expected.
    jump.ApplyBindingOverride(1, "<Keyboard>/x");
    EXPECT_EQ(seen, (std::vector<std::string>{"action Jump", "action Jump", "map Pimbomove", "asset Pimbo"}));
}

TEST_F(Overrides, DisplayStrings) {
    std::string layout, path;
    const int space = jump.FindBinding(kSpaceId);
    EXPECT_EQ(jump.GetBindingDisplayString(space, DisplayStringOptions::None, &layout, &path), "Space");
    EXPECT_EQ(layout, "Keyboard");
    EXPECT_EQ(path, "space");
    EXPECT_EQ(jump.GetBindingDisplayString(0), "A");
    // The gamepad's south button has a short name, A, which is the default; this option asks for
    // the long one.
    EXPECT_EQ(jump.GetBindingDisplayString(0, DisplayStringOptions::DontUseShortDisplayNames),
              "Button South");
    EXPECT_EQ(jump.GetBindingDisplayString(space, DisplayStringOptions::DontOmitDevice), "Space [Keyboard]");
    jump.ApplyBindingOverride(space, "<Keyboard>/leftShift");
    EXPECT_EQ(jump.GetBindingDisplayString(space), "Left Shift");
    EXPECT_EQ(jump.GetBindingDisplayString(space, DisplayStringOptions::IgnoreBindingOverrides), "Space");
    // Index 1 is the composite, whose text is built from its parts in binding order, joined with
    // slashes.
    EXPECT_EQ(moveAction.GetBindingDisplayString(1), "Left Arrow/Right Arrow/Up Arrow/Down Arrow");
    InputAction& crouch = *asset->FindAction("Crouch");
    EXPECT_EQ(crouch.GetBindingDisplayString(2), "D-Pad Down");
    EXPECT_EQ(asset->FindAction("UI/Submit")->GetBindingDisplayString(0), "Submit");
}

TEST_F(Overrides, AnOverrideThatDoesNotResolveIsRefused) {
    LogCapture log;
    // Refusals in turn: a path without a device, an empty path, an index past Jump's bindings, and
    // a composite. Each returns false, and the save at the end shows that none left a trace.
    EXPECT_FALSE(jump.ApplyBindingOverride(1, "space"));
    EXPECT_FALSE(jump.ApplyBindingOverride(1, ""));
    EXPECT_FALSE(jump.ApplyBindingOverride(7, "<Keyboard>/x"));
    EXPECT_FALSE(moveAction.ApplyBindingOverride(1, "<Keyboard>/x"));  // the composite itself
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "");
}

}  // namespace

namespace {

TEST(InputContent, TheActionSetAndButtonTableLoadWithoutComplaint) {
    // Capturing starts before the engine is built, so lines logged during its construction are
    // checked too. A single line at a level other than Info fails the test.
    LogCapture log;
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    ASSERT_TRUE(input.LoadAsset("input/Pimbo.json"));
    for (const char* name : {"Pause", "Select", "Horizontal", "Vertical"})
        EXPECT_TRUE(input.buttons().Has(name)) << name;
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
