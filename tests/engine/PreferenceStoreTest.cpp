/*
 * Checks the preference store by what reaches the disk: typed values go in, Save writes them as
 * JSON, and a second store opened on the same path shows what was really kept. Damaged files are
 * planted by hand, and the store has to set them aside under a ".corrupt" name and say so in the
 * log. Since a store reads its file while it is being constructed, tests of load messages start
 * the log capture before the store. The later tests go below the store, to the atomic file writer,
 * and above it, to the engine that decides when preferences are saved.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "EngineTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/AtomicFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"

using enginetest::TempDir;

namespace {

// A file that cannot be opened gives empty text, so a match with non-empty text also proves that
// the file exists.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Preferences, RoundTripThroughTheFile) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    {
        // The inner scope ends this store before the file is opened again, so the values checked
        // below have to come from the disk.
        engine::PreferenceStore store(file);
        store.SetInt("HighScore", 4200);
        store.SetFloat("MasterVolume", 0.38f);
        store.SetString("SavedSpeedrunTime", "83456.75");
        // Quotes and line breaks must be escaped in JSON, in a key as much as in a value.
        store.SetString("Odd \"key\"", "line\nbreak");
        EXPECT_TRUE(store.Save());
    }
    engine::PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("HighScore"), 4200);
    EXPECT_EQ(again.GetFloat("MasterVolume"), 0.38f);
    EXPECT_EQ(again.GetString("SavedSpeedrunTime"), "83456.75");
    EXPECT_EQ(again.GetString("Odd \"key\""), "line\nbreak");
    // Floats are stored in their shortest form.
    EXPECT_NE(ReadText(file).find("0.38"), std::string::npos);
    // The float nearest to 0.38 is about 0.379999995; widened to double and printed in full it
    // would appear as 0.3799..., which this line rules out.
    EXPECT_EQ(ReadText(file).find("0.3799"), std::string::npos);
}

TEST(Preferences, ReadsGiveTheirDefaultForMissingKeysAndOtherTypes) {
    engine::PreferenceStore store;
    store.SetInt("Fullscreen", 1);
    store.SetString("Language", "en");
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    // The stored int 1 is not converted to 1.0 for a float read: another type counts as a missing
    // key.
    EXPECT_EQ(store.GetFloat("Fullscreen", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Fullscreen", "none"), "none");
    EXPECT_EQ(store.GetInt("Language", -1), -1);
    EXPECT_EQ(store.GetInt("fullscreen", 9), 9);  // keys are case-sensitive
    EXPECT_TRUE(store.HasKey("Fullscreen"));
    store.DeleteKey("Fullscreen");
    EXPECT_FALSE(store.HasKey("Fullscreen"));
    store.SetFloat("Language", 2.0f);  // a key takes the type of its last write
    EXPECT_EQ(store.GetString("Language", "x"), "x");
    EXPECT_EQ(store.GetFloat("Language"), 2.0f);
}

TEST(Preferences, WritesAreAtomicAndLeaveNoTemporaryFile) {
    TempDir dir("prefs");
    // The test does not create "sub", so the first Save has to make the folder itself.
    const auto file = dir.path() / "sub" / "preferences.json";
    engine::PreferenceStore store(file);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    // The second save goes over an existing file, unlike the first, which creates it.
    store.SetInt("A", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub" / "preferences.json.tmp"));
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("A"), 2);
}

TEST(Preferences, AFailedWriteKeepsTheOldFile) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    {
        engine::PreferenceStore store(file);
        store.SetInt("A", 1);
        ASSERT_TRUE(store.Save());
    }
    // This store loads A = 1 and then holds 2 in memory alone; the failed save must leave the 1 on
    // disk, which a fresh store reads at the end.
    engine::PreferenceStore store(file);
    store.SetInt("A", 2);
    // A folder where the temporary file would go makes the write fail before the rename.
    std::filesystem::create_directories(dir.path() / "preferences.json.tmp");
    engine::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Preferences could not be written"));
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("A"), 1);
}

// The name becomes part of the generated test's name, so it must be unique and made of letters and
// digits; the text is the whole content of the planted file.
struct CorruptCase {
    const char* name;
    const char* text;
};

class CorruptPreferences : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPreferences, AreKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(file) << GetParam().text;
    engine::LogCapture log;
    engine::PreferenceStore store(file);
    // The truncated case does begin an entry "A", so this also shows that nothing is taken over
    // from a half-read file.
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Preference file " + file.string() + " could not be read"));
    EXPECT_EQ(ReadText(dir.path() / "preferences.json.corrupt"), GetParam().text);
    // The damaged file is moved, not copied: its old path stays free until the next Save writes
    // there.
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetInt("A", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("A"), 3);
}

// Three kinds of damage: JSON that ends too early, valid JSON that is an array where an object is
// needed, and bytes that are no JSON at all.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPreferences,
                         testing::Values(CorruptCase{"Truncated", R"({"A": {"int": )"},
                                         CorruptCase{"NotARecord", R"([1, 2])"},
                                         CorruptCase{"Binary", "\x01\x02garbage"}),
                         [](const testing::TestParamInfo<CorruptCase>& info) {
                             return std::string(info.param.name);
                         });

// One unreadable entry costs that entry only: the others (a high score, the progress) stay.
TEST(Preferences, AnUnreadableEntryIsDroppedAndTheOthersKept) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    // Three of the eight entries are good. "Kind" names an unknown type, "Huge" is past a 32-bit
    // int's 2147483647, "Far" is past the largest float (about 3.4e38), "Two" gives two types at
    // once and "Plain" has no type record around its number.
    const std::string text = R"({"HighScore": {"int": 4200}, "Kind": {"double": 1},
        "Huge": {"int": 99999999999}, "Far": {"float": 1e39}, "Two": {"int": 1, "float": 2},
        "Plain": 5, "Volume": {"float": 0.5}, "Name": {"string": "Pim"}})";
    std::ofstream(file) << text;
    engine::LogCapture log;
    {
        engine::PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("HighScore"), 4200);
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        EXPECT_EQ(store.GetString("Name"), "Pim");
        for (const char* bad : {"Kind", "Huge", "Far", "Two", "Plain"}) {
            EXPECT_FALSE(store.HasKey(bad)) << bad;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "entry '" + std::string(bad) + "'")) << bad;
        }
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning,
                         "5 entries dropped; the file as it was is kept as " + file.string() + ".corrupt"));
        // The copy holds the original text with the dropped entries still in it, and it must exist
        // before the Save below rewrites the main file.
        EXPECT_EQ(ReadText(dir.path() / "preferences.json.corrupt"), text);
        store.SetInt("Progress", 3);
        ASSERT_TRUE(store.Save());
    }
    // A new capture, so the warnings of the first load do not count: the saved file holds readable
    // entries alone and has to load without a word.
    engine::LogCapture again;
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("HighScore"), 4200);
    EXPECT_EQ(store.GetInt("Progress"), 3);
    EXPECT_FALSE(again.Contains(engine::LogLevel::Warning, "Preference file"));
}

TEST(Preferences, ANonFiniteFloatIsNeverStored) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    {
        engine::PreferenceStore store(file);
        // A good value goes in first, to show that the refused infinity leaves 0.25 in place
        // instead of clearing the key. "Pitch" has no earlier value and so stays missing.
        store.SetFloat("Volume", 0.25f);
        engine::LogCapture log;
        store.SetFloat("Volume", std::numeric_limits<float>::infinity());
        store.SetFloat("Pitch", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Preference 'Volume' not set"));
        ASSERT_TRUE(store.Save());
    }
    // JSON has no number for infinity or NaN, so a stored one would come back as an unreadable
    // entry with a warning on this reload.
    engine::LogCapture log;
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(store.HasKey("Pitch"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Preference file"));
}

TEST(Preferences, EachKeptAsideCopyGetsItsOwnName) {
    TempDir dir("prefs");
    const auto file = dir.path() / "preferences.json";
    // Constructing the store is enough to move the broken file aside, which frees the path for the
    // next round's text. The first copy gets the plain ".corrupt" name and later ones count on
    // from 2.
    for (const char* text : {"first broken", "second broken", "third broken"}) {
        std::ofstream(file) << text;
        engine::PreferenceStore store(file);
    }
    EXPECT_EQ(ReadText(dir.path() / "preferences.json.corrupt"), "first broken");
    EXPECT_EQ(ReadText(dir.path() / "preferences.json.corrupt-2"), "second broken");
    EXPECT_EQ(ReadText(dir.path() / "preferences.json.corrupt-3"), "third broken");
}

// Makes a folder's entries unchangeable while alive: no write permission, and for root (whom permissions do
// not stop) the immutable flag where the file system has one.
class LockedFolder {
  public:
    // For an ordinary user the missing write permission is enough, so locked_ is true at once; for
    // root it is true only if the immutable flag took hold. Callers have to ask locked() before
    // relying on the lock.
    explicit LockedFolder(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::permissions(folder_,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (::geteuid() == 0) immutable_ = SetImmutable(true);
        locked_ = ::geteuid() != 0 || immutable_;
    }
    // The flag has to go first, because an immutable folder refuses a change of its permissions.
    // Afterwards its entries can be removed again.
    ~LockedFolder() {
        if (immutable_) SetImmutable(false);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    // A copy's destructor would unlock the folder while the first object still counts on the lock.
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    bool locked() const { return locked_; }

  private:
    // Reads the present flags and changes one bit, so the folder's other flags survive. If the
    // read fails, the && skips the write, which would otherwise replace the flags with a made-up
    // value.
    bool SetImmutable(bool on) const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    std::filesystem::path folder_;
    // Tells the destructor whether there is a flag to clear.
    bool immutable_ = false;
    bool locked_ = false;
};

TEST(Preferences, AFileThatCannotBeMovedAsideIsSaidSo) {
    TempDir dir("prefs");
    const auto folder = dir.path() / "locked";
    std::filesystem::create_directories(folder);
    const auto file = folder / "preferences.json";
    // Planted before the lock, since no file can be created in the folder afterwards.
    std::ofstream(file) << "broken";
    engine::LogCapture log;
    {
        // Declared before the store and so released after it; leaving through the skip below
        // unlocks the folder too.
        LockedFolder lock(folder);
        if (!lock.locked()) GTEST_SKIP() << "no way to lock a folder against root here";
        engine::PreferenceStore store(file);
        store.SetInt("A", 1);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "it could not be kept aside as"));
    // The two warnings exclude each other: the log must not promise a copy that was never made.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "is kept as"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the file keeps its last saved state"));
    EXPECT_EQ(ReadText(file), "broken");
}

// A write cut short at any step leaves the old file whole; the finished write leaves the new one whole.
TEST(Preferences, AWriteCutShortLeavesTheOldFileWhole) {
    using engine::AtomicFile;
    // Each stop gets a folder of its own, so the leftovers of one cannot change the result of the
    // other.
    for (const auto stop : {AtomicFile::Interrupt::HalfWritten, AtomicFile::Interrupt::BeforeRename}) {
        TempDir dir("prefs");
        const auto file = dir.path() / "preferences.json";
        {
            engine::PreferenceStore store(file);
            store.SetInt("A", 1);
            // The old file is far longer than the new text, so writing over it in place would show
            // up as lost or mixed content.
            store.SetString("B", std::string(4000, 'b'));
            ASSERT_TRUE(store.Save());
        }
        const std::string before = ReadText(file);
        engine::LogCapture log;
        EXPECT_FALSE(AtomicFile::Write(file, R"({"A": {"int": 2}, "B": {"string": "new"}})", stop));
        EXPECT_EQ(ReadText(file), before);
        engine::PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_EQ(store.GetString("B").size(), 4000u);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Preference file"));
        // The next whole write replaces both the old file and the leftover temporary one.
        ASSERT_TRUE(AtomicFile::Write(file, R"({"A": {"int": 2}})"));
        EXPECT_EQ(engine::PreferenceStore(file).GetInt("A"), 2);
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryOf(file)));
    }
}

TEST(Preferences, WrittenAtFlushAtEverySceneLoadAndAtQuit) {
    TempDir prefs("prefs");
    TempDir content("content");
    content.Write("scenes/A.json", R"({"objects": []})");
    const auto file = prefs.path() / "preferences.json";
    engine::EngineConfig config;
    config.contentDir = content.path();
    config.prefsDir = prefs.path();
    {
        engine::Engine e(config);
        e.prefs().SetInt("Step", 1);
        e.RunFrames(3, 0.02f);
        EXPECT_FALSE(std::filesystem::exists(file));  // plain writes stay in memory
        e.prefs().Save();
        // Each check opens its own store on the file, so it sees the disk and not the engine's
        // memory.
        EXPECT_EQ(engine::PreferenceStore(file).GetInt("Step"), 1);
        e.prefs().SetInt("Step", 2);
        ASSERT_TRUE(e.LoadSceneNow("A"));
        EXPECT_EQ(engine::PreferenceStore(file).GetInt("Step"), 2);
        e.prefs().SetInt("Step", 3);
        // The quit is carried out by the next Frame. The file is checked while the engine still
        // exists, so the save cannot have been left to its destructor.
        e.application().Quit();
        e.Frame(0.02f);
        EXPECT_TRUE(e.hasQuit());
        EXPECT_EQ(engine::PreferenceStore(file).GetInt("Step"), 3);
    }
}

}  // namespace
