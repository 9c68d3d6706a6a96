// Broken files of every kind end in a clear log line and a sound fallback, never a crash or a hang.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "EngineTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "fuzz/FuzzTargets.hpp"

using enginetest::TempDir;

namespace {

const std::filesystem::path Fixtures = PIMBO_FIXTURES_DIR;

engine::EngineConfig FixtureContent() {
    engine::EngineConfig config;
    config.contentDir = Fixtures;
    return config;
}

struct SceneCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    const char* file;     // under tests/fixtures/broken
    bool loads;           // else refused whole
    const char* logLine;  // after "Scene data <file>: " where the line names the scene's own file
};

class BrokenSceneFile : public testing::TestWithParam<SceneCase> {};

TEST_P(BrokenSceneFile, EndsInALogLineAndASoundFallback) {
    const SceneCase& c = GetParam();
    engine::Engine e(FixtureContent());
    // Starts after the engine is built, so only lines from loading and running the scene are
    // searched.
    engine::LogCapture log;
    const std::string path = (Fixtures / "broken" / c.file).string();
    EXPECT_EQ(e.LoadSceneNow(path), c.loads);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
    // Where the load succeeds, only the broken part is dropped: object A must still exist and be
    // active.
    if (c.loads) {
        ASSERT_NE(e.Find("A"), nullptr);
        EXPECT_TRUE(e.Find("A")->activeInHierarchy());
    }
    // Frames run after a refused load as well, so anything left half built would show up here.
    e.RunFrames(2, 0.02f);
}

// The first two cases meet the same unreadable file: as a scene it is refused whole, as a template
// it costs only the object that names it. The layer 1099511627776 is 2^40, too large for a 32-bit
// int. A cycle message lists the path of templates up to the first repeat, and it is reported from
// the file that closes the loop, which is why the last case names cycle_b.json although the scene
// is cycle_scene.json.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenSceneFile,
    testing::Values(
        SceneCase{"NumberBeyondADouble", "huge_number.json", false, "huge_number.json: not valid JSON"},
        SceneCase{"TemplateWithANumberBeyondADouble", "huge_number_template.json", true,
                  "object 1 'Far': template 'broken/huge_number.json' could not be loaded; object skipped"},
        SceneCase{"PositionBeyondAFloat", "beyond_float.json", true, "object 1 'A': bad position"},
        SceneCase{"LayerBeyondAnInt", "huge_layer.json", true,
                  "object 1 'A': unknown layer 1099511627776; layer 0 used"},
        SceneCase{"AbstractComponent", "abstract_component.json", true,
                  "object 1 'A': abstract component type 'Component'; component skipped"},
        SceneCase{
            "TemplateIncludingItself", "cycle_self.json", true,
            "Scene data broken/cycle_self.json: object 1 'Self': template cycle broken/cycle_self.json → "
            "broken/cycle_self.json; object skipped"},
        SceneCase{"TemplatesIncludingEachOther", "cycle_scene.json", true,
                  "Scene data broken/cycle_b.json: object 1 'InB': template cycle broken/cycle_a.json → "
                  "broken/cycle_b.json → broken/cycle_a.json; object skipped"}),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST(BadInput, AValueBeyondAFloatLeavesThePositionAsItWas) {
    engine::Engine e(FixtureContent());
    engine::LogCapture log;
    ASSERT_TRUE(e.LoadSceneNow((Fixtures / "broken" / "beyond_float.json").string()));
    // The bad position is ignored as a whole, so the object keeps the origin it was created with.
    EXPECT_EQ(e.Find("A")->transform().position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(e.Find("A")->components().size(), 0u);
}

TEST(BadInput, ABareComponentCannotBeAddedByName) {
    engine::Engine e;
    engine::GameObject& go = e.CreateGameObject("A");
    engine::LogCapture log;
    // The caller gets null, and the log line names both the type and the object.
    EXPECT_EQ(go.AddComponent("Component"), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Cannot add component 'Component' to A: an abstract type"));
}

// A value nested far deeper than a call stack could follow is named in a short line, not written out whole.
TEST(BadInput, ADeeplyNestedIdIsReportedInAShortLine) {
    TempDir dir("bad-input");
    // The id becomes 100000 opening and as many closing brackets: valid JSON, but neither an
    // integer nor something to walk by recursion.
    const int depth = 100000;
    const auto file = dir.Write("scenes/Deep.json", R"({"objects": [{"id": )" + std::string(depth, '[') +
                                                        std::string(depth, ']') + R"(, "name": "A"}]})");
    engine::Engine e;
    engine::LogCapture log;
    // An object without a usable id refuses the whole scene, unlike the bad tag in the next test,
    // which costs only a log line.
    EXPECT_FALSE(e.LoadSceneNow(file.string()));
    ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "has no integer id"));
    // The id alone is 200000 characters, so a line quoting it whole would break the limit. The
    // failure text is cut as well, to keep the test's own output readable.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 100);
}

TEST(BadInput, ALongValueIsCutShortInTheLogLine) {
    TempDir dir("bad-input");
    // The tag is bad because it is an array holding a string instead of a string; its length only
    // matters for the message.
    const auto file = dir.Write("scenes/Long.json", R"({"objects": [{"id": 1, "name": "A", "tag": [")" +
                                                        std::string(100000, 'x') + R"("]}]})");
    engine::Engine e;
    engine::LogCapture log;
    EXPECT_TRUE(e.LoadSceneNow(file.string()));
    // The start of the value is still quoted, so the line shows what was wrong.
    ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "object 1 'A': bad tag [\"xxx"));
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);
}

// Each object of a long parent chain goes under the one before: loads (without running out of stack), every
// object active, the deepest at the sum of the offsets.
TEST(BadInput, ALongParentChainLoads) {
    TempDir dir("bad-input");
    const int count = 40000;
    std::string text = R"({"objects": [)";
    // Object 2, for example, becomes {"id": 2, "name": "N2", "position": [1, 0], "parent": 1}. The
    // first object has no parent, and the last has no comma after it.
    for (int i = 1; i <= count; ++i) {
        text += R"({"id": )" + std::to_string(i) + R"(, "name": "N)" + std::to_string(i) +
                R"(", "position": [1, 0])";
        if (i > 1) text += R"(, "parent": )" + std::to_string(i - 1);
        text += i == count ? "}" : "},";
    }
    const auto file = dir.Write("scenes/Chain.json", text + "]}");
    engine::Engine e;
    ASSERT_TRUE(e.LoadSceneNow(file.string()));
    engine::GameObject* last = e.Find("N" + std::to_string(count));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->activeInHierarchy());
    // Climbs from the deepest object through 39999 parents; ending at N1 shows that no link was
    // lost.
    engine::GameObject& first = last->transform().root()->gameObject();
    EXPECT_EQ(first.name(), "N1");
    // The local position is the object's own offset, so x is 1 however deep it sits.
    EXPECT_EQ(last->transform().localPosition(), engine::Vector3(1, 0, 0));
    // Only the root is switched. The deepest object must follow in both directions through the
    // hierarchy.
    first.SetActive(false);
    EXPECT_FALSE(last->activeInHierarchy());
    first.SetActive(true);
    EXPECT_TRUE(last->activeInHierarchy());
}

// 16-bit mono PCM whose data chunk states claimedBytes and holds dataBytes.
void WriteWav(const std::filesystem::path& file, uint32_t dataBytes, uint32_t claimedBytes) {
    // Copies the number's bytes as they lie in memory. WAV fields are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The fields agree with each other: 8000 samples a second x 2 bytes = 16000 bytes a second.
    // Together they take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the chunk size written below.
    const std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    const std::string body =
        "WAVEfmt " + u32(16) + fmt + "data" + u32(claimedBytes) + std::string(dataBytes, '\0');
    // The outer size is taken from the real body, 36 + 64 = 100 bytes for 64 bytes of data. Only
    // the data chunk's own size can therefore disagree with the file.
    std::ofstream(file, std::ios::binary) << "RIFF" << u32(static_cast<uint32_t>(body.size())) << body;
}

TEST(BadInput, AWavWithAnEmptyDataChunkPlaysAsSilence) {
    TempDir dir("bad-input");
    const auto file = dir.path() / "empty.wav";
    WriteWav(file, 0, 0);
    engine::LogCapture log;
    auto clip = engine::AudioClip::LoadFile(file, "sounds/empty.wav");
    // An empty sound is still a clip, so callers get an object and a warning instead of null.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 0);
    // Asking for sample 0 of a clip with none gives silence, not a read past the end.
    EXPECT_EQ(clip->Sample(0, 0), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound 'sounds/empty.wav' holds no samples"));
}

// SDL would allocate what the chunk claims before reading it.
TEST(BadInput, AWavWhoseDataChunkClaimsMoreThanTheFileHoldsIsRefused) {
    TempDir dir("bad-input");
    const auto file = dir.path() / "claims.wav";
    // 0xFE002274 is the 4261421684 named in the expected message, against 64 bytes really present.
    WriteWav(file, 64, 0xFE002274u);
    engine::LogCapture log;
    EXPECT_FALSE(engine::AudioClip::LoadFile(file, "sounds/claims.wav"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Sound 'sounds/claims.wav' could not be read: its data chunk "
                             "claims 4261421684 bytes, the file holds 64"));
    // The same file with an honest size loads, so the refusal above came from the claim alone.
    WriteWav(file, 64, 64);
    EXPECT_TRUE(engine::AudioClip::LoadFile(file, "sounds/claims.wav"));
}

TEST(BadInput, AFolderIsNoInputScript) {
    TempDir dir("bad-input");
    std::string error;
    EXPECT_FALSE(engine::InputScript::LoadFile(dir.path(), &error));
    // The reason comes back through the out parameter, and a folder gets its own message.
    EXPECT_EQ(error, "is a folder, not a script file");
}

TEST(BadInput, AnInputScriptMessageNamesALongWordShortly) {
    std::string error;
    // The time 0 is fine and the event word is what fails; it is 100000 letters long, while the
    // message must stay under 200 characters and still give the line number.
    EXPECT_FALSE(engine::InputScript::Parse("0 " + std::string(100000, 'p') + " <Keyboard>/space\n", &error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("line 1: unknown event 'ppp"), std::string::npos);
}

struct SheetCase {
    const char* name;
    const char* file;
    bool loads;
    // Compared only when the sheet loads. A loaded sheet may hold none, as in the grid case.
    size_t sprites;
    const char* logLine;
};

class BrokenSpriteSheet : public testing::TestWithParam<SheetCase> {};

TEST_P(BrokenSpriteSheet, EndsInALogLineAndASoundFallback) {
    const SheetCase& c = GetParam();
    engine::LogCapture log;
    // The second argument is the name that appears in the log lines, so the expected text is built
    // from the same pieces.
    auto sheet = engine::SpriteSheet::LoadFile(Fixtures / "broken" / c.file, std::string("broken/") + c.file);
    EXPECT_EQ(sheet != nullptr, c.loads);
    if (sheet) {
        EXPECT_EQ(sheet->sprites().size(), c.sprites);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             std::string("Sprite sheet broken/") + c.file + ": " + c.logLine))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
}

// The damage stays as small as it can: a bad pixelsPerUnit falls back to 16 and keeps all four
// sprites, a bad grid gives a loaded sheet without sprites, and a bad rect still leaves one
// sprite. Only the file that is not valid JSON yields no sheet.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenSpriteSheet,
    testing::Values(SheetCase{"PixelsPerUnitAsText", "sheet_ppu_text.json", true, 4,
                              "pixelsPerUnit \"x\" must be a number above 0; 16 used"},
                    SheetCase{"GridWidthAsText", "sheet_grid_text.json", true, 0,
                              "grid width \"16\" must be a whole number"},
                    SheetCase{"NumberBeyondADouble", "sheet_huge_number.json", false, 0, "not valid JSON"},
                    SheetCase{"RectBeyondAFloat", "sheet_beyond_float.json", true, 1,
                              "a sprite needs a name and a rect [x, y, w, h]"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Every input fuzzing ever found (and every seed) goes through its reader again here.
TEST(FuzzFindings, ReadAgainWithoutACrash) {
    const std::filesystem::path root = PIMBO_FUZZ_DIR;
    int files = 0;
    for (const char* kind : {"seeds", "regressions"}) {
        // A missing kind of folder is passed over; the count at the end catches the case where
        // both are missing.
        if (!std::filesystem::is_directory(root / kind)) continue;
        for (const auto& target : std::filesystem::directory_iterator(root / kind)) {
            // The folder's name selects the reader, so each folder below seeds or regressions must
            // be named after a known target.
            const fuzz::Entry entry = fuzz::FindEntry(target.path().filename().string());
            ASSERT_NE(entry, nullptr) << target.path();
            for (const auto& file : std::filesystem::directory_iterator(target.path())) {
                std::ifstream in(file.path(), std::ios::binary);
                // The extra parentheses around the first iterator matter: without them the line
                // would declare a function instead of a string.
                const std::string bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                // Adds the file's path to any failure reported while its bytes are being read.
                SCOPED_TRACE(file.path().string());
                entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                ++files;
            }
        }
    }
    // Without this check a wrong or empty folder would pass with nothing read.
    EXPECT_GT(files, 0);
}

}  // namespace
