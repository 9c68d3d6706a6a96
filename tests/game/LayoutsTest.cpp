/*
 * Checks how named layouts are read from preference text, edited through the rebind menu and
 * written back. LayoutMap keeps their order and LayoutStore turns them into JSON and back, while
 * LayoutRig opens the menu, enters names and reads what is on disk. The layouts and the current
 * name are globals that the menu, the start-up and the tests share. A second rig built from the
 * first one's preference text plays the part of a relaunch.
 */
#include "OptionsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/BindingOverrides.hpp"
#include "game/ui/LayoutMap.hpp"
#include "game/ui/LayoutStore.hpp"
#include "game/ui/StartupThings.hpp"

using namespace game;
using optionstest::LayoutRig;

namespace {

// Compared character by character, so the order of members and the way numbers are written count.
// A new stored member or a changed default opacity has to be repeated here.
constexpr const char* FreshDefault =
    R"({"DEFAULT":{"rebindJSON":"","mobileData":{"buttonPressedOpacity":0.38,"buttonUnpressedOpacity":0.38,"buttonData":{}}}})";

}  // namespace

TEST(LayoutsTest, FirstOpeningStoresAFreshDefaultInTheFile) {
    LayoutRig rig;
    engine::LogCapture log;
    // With nothing stored, the start-up only logs; the default layout is created by the opening
    // that follows.
    StartupThings::RunStartup(rig.engine());
    EXPECT_TRUE(
        log.Contains("No saved layouts found. Default layout will be created when rebind menu is opened"));
    rig.Open();
    EXPECT_EQ(rig.StoredOnDisk("rebindLayouts"), FreshDefault);
    EXPECT_EQ(rig.StoredOnDisk("currentLayout"), "DEFAULT");
    EXPECT_EQ(rig.Listed(), std::vector<std::string>{"DEFAULT"});
    EXPECT_FLOAT_EQ(rig.pressed->value(), 0.38f);
}

TEST(LayoutsTest, StoredTextReadsBackAndWritesTheSame) {
    // B stands before A to show that order is kept, and its rebindJSON is JSON held inside a JSON
    // string, so its quotes must come back escaped.
    const std::string text =
        R"({"B":{"rebindJSON":"{\"bindings\":[]}","mobileData":{"buttonPressedOpacity":1.0,)"
        R"("buttonUnpressedOpacity":0.015,"buttonData":{"jump":{"posX":-120.5,"posY":64.0,"scale":0.75}}}},)"
        R"("A":{"rebindJSON":"","mobileData":{"buttonPressedOpacity":0.38,"buttonUnpressedOpacity":0.5,"buttonData":{}}}})";
    const auto read = LayoutStore::Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->names(), (std::vector<std::string>{"B", "A"})) << "the stored order, not sorted";
    EXPECT_EQ(LayoutStore::Write(*read), text);
    // Missing members keep their defaults.
    const auto sparse = LayoutStore::Read(R"({"X":{}})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(
        LayoutStore::Write(*sparse),
        R"({"X":{"rebindJSON":"","mobileData":{"buttonPressedOpacity":0.38,"buttonUnpressedOpacity":0.38,"buttonData":{}}}})");
}

TEST(LayoutsTest, ANewLayoutTakesThePlaceOfTheLastRemoved) {
    LayoutMap map;
    for (const char* n : {"A", "B", "C"}) map[n];
    // Leaves a free place between A and C. D takes it, and E, finding none left, goes to the end.
    map.erase("B");
    map["D"];
    map["E"];
    EXPECT_EQ(map.names(), (std::vector<std::string>{"A", "D", "C", "E"}));
    // A name already present is refused and the result is false.
    EXPECT_FALSE(map.insert("A", {}));
}

TEST(LayoutsTest, CreateRenameDeleteAndLoadGoThroughThePreferenceFile) {
    std::string file;
    {
        LayoutRig rig;
        rig.Open();
        // A rebound key in DEFAULT, then a new layout typed in lower case with blanks around it.
        rig.Jump().ApplyBindingOverride(rig.JumpKeyboard(), "<Keyboard>/k");
        rig.Create("  mine ");
        EXPECT_EQ(rig.manager->layoutNameInput->text(), "") << "emptied after the create";
        ASSERT_TRUE(GlobalVariables::Layouts.contains("MINE"));
        EXPECT_EQ(GlobalVariables::currentLayoutName, "MINE");
        EXPECT_FALSE(rig.Jump().binding(rig.JumpKeyboard()).hasOverride())
            << "a new layout starts from the defaults";
        EXPECT_NE(GlobalVariables::Layouts["DEFAULT"].rebindJSON.find("<Keyboard>/k"), std::string::npos);
        EXPECT_EQ(rig.Listed(), (std::vector<std::string>{"DEFAULT", "MINE"}));
        EXPECT_EQ(rig.StoredOnDisk("currentLayout"), "MINE");

        // Rename keeps the place in the list.
        rig.manager->layoutDropdown->SetValue(0);
        EXPECT_EQ(GlobalVariables::currentLayoutName, "DEFAULT");
        EXPECT_TRUE(rig.Jump().binding(rig.JumpKeyboard()).hasOverride())
            << "loading DEFAULT brings its key back";
        rig.Rename("home");
        EXPECT_EQ(rig.Listed(), (std::vector<std::string>{"HOME", "MINE"}));
        EXPECT_EQ(rig.StoredOnDisk("currentLayout"), "HOME");
        EXPECT_NE(rig.StoredOnDisk("rebindLayouts").find("\"HOME\""), std::string::npos);
        rig.Close();
        // Copied while the first rig still exists; the inner block ends it before the second one
        // is built from this text.
        file = rig.PreferenceFile();
    }
    {
        // A relaunch: the start-up applies the current layout's keys at once.
        LayoutRig rig(file);
        StartupThings::RunStartup(rig.engine());
        EXPECT_EQ(GlobalVariables::Layouts.names(), (std::vector<std::string>{"HOME", "MINE"}));
        // Checked before the menu is opened, so the key can only have come from the start-up.
        EXPECT_EQ(rig.Jump().binding(rig.JumpKeyboard()).effectivePath(), "<Keyboard>/k");
        rig.Open();
        // Deleting writes both keys at once: a quit now cannot bring the layout back.
        rig.manager->DeleteCurrentLayout();
        // With HOME gone, the remaining MINE becomes current, and its keys have no override.
        EXPECT_EQ(rig.StoredOnDisk("currentLayout"), "MINE");
        EXPECT_EQ(rig.StoredOnDisk("rebindLayouts").find("HOME"), std::string::npos);
        EXPECT_FALSE(rig.Jump().binding(rig.JumpKeyboard()).hasOverride());
        // A layout created in the same visit is listed where the deleted one was.
        rig.Create("new");
        EXPECT_EQ(rig.Listed(), (std::vector<std::string>{"NEW", "MINE"}));
        // Deleting the rest leaves a fresh DEFAULT, stored and listed alone.
        rig.manager->DeleteCurrentLayout();
        rig.manager->DeleteCurrentLayout();
        EXPECT_EQ(rig.Listed(), std::vector<std::string>{"DEFAULT"});
        EXPECT_EQ(rig.StoredOnDisk("rebindLayouts"), FreshDefault);
    }
}

TEST(LayoutsTest, NameErrorsChangeNothingButTheFirstSave) {
    struct Case {
        const char* typed;
        bool rename;
        const char* shown;
    };
    // Three blanks count as no name once trimmed, and "default" collides because names are
    // upper-cased before they are compared.
    const Case cases[] = {{"   ", false, "Type a name"},
                          {"default", false, "Taken"},
                          {"", true, "Type a name"},
                          {"OTHER", true, "Taken"}};
    for (const Case& c : cases) {
        LayoutRig rig;
        rig.Open();
        rig.Create("other");
        // Makes DEFAULT current, so the rename to OTHER meets a different layout and not its own
        // name.
        rig.manager->layoutDropdown->SetValue(0);
        // Creating a layout may have touched the label, so it is hidden first; being visible
        // afterwards then belongs to this attempt.
        rig.error->gameObject().SetActive(false);
        const auto before = GlobalVariables::Layouts.names();
        if (c.rename)
            rig.Rename(c.typed);
        else
            rig.Create(c.typed);
        EXPECT_TRUE(rig.error->gameObject().activeSelf()) << c.typed;
        EXPECT_EQ(rig.error->text, c.shown) << c.typed;
        EXPECT_EQ(GlobalVariables::Layouts.names(), before) << c.typed;
    }
    // The current name no longer stored: renaming reports it.
    LayoutRig rig;
    rig.Open();
    // Points the current name at a layout that does not exist, so the rename has nothing to work
    // on even though the new name is valid.
    GlobalVariables::currentLayoutName = "GHOST";
    rig.Rename("fresh");
    EXPECT_EQ(rig.error->text, "Gone");
}

TEST(LayoutsTest, ABadRecordKeepsTheOtherLayouts) {
    LayoutRig rig;
    engine::LogCapture log;
    // GOOD lacks some members, BROKEN has key text that is not JSON and a null in place of its
    // button data, and ODD is a number instead of an object. All three names must survive.
    rig.prefs().SetString("rebindLayouts",
                          R"({"GOOD":{"rebindJSON":"","mobileData":{"buttonPressedOpacity":0.5}},)"
                          R"("BROKEN":{"rebindJSON":"{not json","mobileData":null},"ODD":7})");
    rig.prefs().SetString("currentLayout", "BROKEN");
    StartupThings::RunStartup(rig.engine());
    EXPECT_EQ(GlobalVariables::Layouts.names(), (std::vector<std::string>{"GOOD", "BROKEN", "ODD"}));
    // Key text that cannot be read is replaced by an empty string, which keeps the layout.
    EXPECT_EQ(GlobalVariables::Layouts["BROKEN"].rebindJSON, "");
    EXPECT_FLOAT_EQ(GlobalVariables::Layouts["GOOD"].mobileData.buttonPressedOpacity, 0.5f);
    EXPECT_TRUE(log.Contains("Layout 'BROKEN'"));
    EXPECT_TRUE(log.Contains("Layout 'ODD'"));
    rig.Open();
    EXPECT_EQ(rig.Listed(), (std::vector<std::string>{"GOOD", "BROKEN", "ODD"})) << "the menu still works";
}

TEST(LayoutsTest, UnreadableLayoutsAreKeptAsideBeforeAFreshDefault) {
    LayoutRig rig;
    engine::LogCapture log;
    // Here the text as a whole is not valid JSON, so no layout can be saved from it. The raw text
    // must reach the backup key before the fresh default overwrites it.
    rig.prefs().SetString("rebindLayouts", "[1,2");
    rig.prefs().SetString("currentLayout", "MINE");
    rig.Open();
    EXPECT_EQ(rig.StoredOnDisk(RebindSaveLoad::BackupKey), "[1,2");
    EXPECT_TRUE(log.Contains(RebindSaveLoad::BackupKey));
    EXPECT_EQ(rig.StoredOnDisk("rebindLayouts"), FreshDefault);
}

TEST(LayoutsTest, ACurrentNameThatIsNotStoredLoadsNothing) {
    LayoutRig rig;
    rig.prefs().SetString("rebindLayouts",
                          R"({"A":{"rebindJSON":"","mobileData":{"buttonPressedOpacity":0.9}}})");
    rig.prefs().SetString("currentLayout", "NOPE");
    // Differs from the 0.9 stored in A and from the default 0.38, so an unchanged slider shows
    // that neither was loaded.
    rig.pressed->SetValue(0.2f);
    rig.Open();
    EXPECT_FLOAT_EQ(rig.pressed->value(), 0.2f) << "no layout loaded";
    EXPECT_EQ(rig.Listed(), std::vector<std::string>{"A"});
}

TEST(LayoutsTest, NamesAreUpperCasedWithoutLanguageRules) {
    LayoutRig rig;
    rig.Open();
    // Only plain letters change: "i" becomes "I", where Turkish rules would give a dotted capital,
    // and "é" stays as it is.
    rig.manager->layoutNameInput->SetText("istanbul é");
    EXPECT_EQ(rig.manager->layoutNameInput->text(), "ISTANBUL é");
}
