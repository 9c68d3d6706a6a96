/*
 * Feeds arbitrary bytes to the game's readers and checks what comes back. FindEntry maps a target
 * name to a function; the scene, sheet, sound and preference entries first write the bytes to a
 * scratch folder and hand over a path, while the script and override entries pass them on as a
 * string. A check that fails ends in Broken, which aborts the process. The scratch folder and the
 * input action set last from one input to the next, so entries overwrite or reset what they use.
 */
#include "fuzz/FuzzTargets.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/input/BindingOverrides.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "game/GameTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
    // The environment variable wins over the path compiled in through the macro of the same name.
    if (const char* dir = std::getenv("PIMBO_CONTENT_DIR")) return dir;
    return PIMBO_CONTENT_DIR;
}

// A scratch folder of this process, holding links to the real content and the input under test.
class Scratch {
  public:
    // The process id keeps fuzzers running side by side out of each other's folders.
    Scratch() : root_(fs::temp_directory_path() / ("pimbo-fuzz-" + std::to_string(::getpid()))) {
        // A process that aborted leaves its folder behind, and a later one may get the same id.
        fs::remove_all(root_);
        // A real folder, not a link, so inputs written here stay out of the real content. The
        // content must have no top-level entry called "fuzz", or linking it below would throw.
        fs::create_directories(root_ / "content" / "fuzz");
        fs::create_directories(root_ / "prefs");
        for (const auto& entry : fs::directory_iterator(ContentDir()))
            fs::create_directory_symlink(entry.path(), root_ / "content" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(ContentDir() / "sprites")) {
            if (entry.path().extension() == ".png")
                fs::create_symlink(entry.path(), root_ / "content" / "fuzz" / entry.path().filename());
        }
    }
    ~Scratch() {
        std::error_code ec;
        // Removes the links themselves, not the content they point to. The error code overload
        // keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root_, ec);
    }
    fs::path content() const { return root_ / "content"; }
    fs::path prefs() const { return root_ / "prefs"; }
    fs::path Write(const fs::path& relative, const uint8_t* data, size_t size) const {
        const fs::path file = root_ / relative;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before a reader opens it; trunc drops the tail of a longer earlier input.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

  private:
    fs::path root_;
};

Scratch& TheScratch() {
    // Built on first use, so the text-only targets make no folder.
    static Scratch scratch;
    return scratch;
}

// A view of the caller's bytes without a terminator; the callers copy it into a std::string.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] void Broken(const std::string& what) {
    // The fuzzing program switches the console off at start, which would hide the reason for the
    // abort.
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Error("Fuzz check failed: " + what);
    std::abort();
}

}  // namespace

int SceneFile(const uint8_t* data, size_t size) {
    Scratch& scratch = TheScratch();
    game::GlobalVariables::RestoreDefaults();
    game::GameManager::ResetStatics();
    // A fresh engine each time: objects kept across scene loads would pile up from one input to the next.
    engine::EngineConfig config;
    config.contentDir = scratch.content();
    engine::Engine engine(config);
    game::RegisterGameTypes(engine.registry());
    // The same bytes are the scene and a template it may name ("fuzz/input.json"), cycles included.
    const fs::path file = scratch.Write("content/fuzz/input.json", data, size);
    engine.LoadSceneNow(file.string());
    return 0;
}

int SpriteSheetFile(const uint8_t* data, size_t size) {
    const fs::path file = TheScratch().Write("content/fuzz/sheet.json", data, size);
    engine::SpriteSheet::LoadFile(file, "fuzz/sheet.json");
    return 0;
}

int WavFile(const uint8_t* data, size_t size) {
    const fs::path file = TheScratch().Write("content/fuzz/sound.wav", data, size);
    if (auto clip = engine::AudioClip::LoadFile(file, "fuzz/sound.wav")) {
        // Reads every 97th position, so a long clip stays quick: 200 samples give reads at 0, 97
        // and 194.
        for (int64_t f = 0; f < clip->samples(); f += 97) clip->Sample(f, 1);
    }
    return 0;
}

// Whatever the file holds, what the store kept is what it writes, and what it writes reads back whole.
int PreferenceFile(const uint8_t* data, size_t size) {
    Scratch& scratch = TheScratch();
    // Clears whatever an earlier input's store left in the folder, not just the file about to be
    // replaced.
    fs::remove_all(scratch.prefs());
    fs::create_directories(scratch.prefs());
    const fs::path file = scratch.Write("prefs/preferences.json", data, size);
    engine::PreferenceStore store(file);
    store.SetInt("FuzzMarker", 1);
    if (!store.Save()) Broken("a save in a writable folder failed");
    // Started after the first store has read the fuzzed bytes: warnings about those are allowed,
    // warnings about the store's own output are not.
    engine::LogCapture log;
    engine::PreferenceStore again(file);
    if (log.Contains(engine::LogLevel::Warning, "Preference file"))
        Broken("the store's own file was not read whole");
    if (again.GetInt("FuzzMarker") != 1) Broken("a written key was lost");
    return 0;
}

int InputScriptText(const uint8_t* data, size_t size) {
    std::string error;
    engine::InputScript::Parse(std::string(Text(data, size)), &error);
    // Rejected scripts are fine, but the message must stay bounded however long the input is: 400
    // characters pass, 401 fail.
    if (error.size() > 400)
        Broken("an input script message of " + std::to_string(error.size()) + " characters");
    return 0;
}

// Overrides read from any text, written back and read again, give the same text.
int BindingOverrideText(const uint8_t* data, size_t size) {
    // Loaded on the first call and shared by the later ones.
    static std::shared_ptr<engine::InputActionAsset> asset =
        engine::InputActionAsset::LoadFile(ContentDir() / "input" / "Pimbo.json");
    if (!asset) Broken("the shipped input action set did not load");
    engine::BindingOverrides::Load(*asset, std::string(Text(data, size)));
    // The comparison starts from this first save, not from the input, which may hold text that
    // Save would write differently.
    const std::string saved = engine::BindingOverrides::Save(*asset);
    engine::BindingOverrides::Load(*asset, saved);
    if (engine::BindingOverrides::Save(*asset) != saved)
        Broken("binding overrides do not read back as written");
    return 0;
}

Entry FindEntry(const std::string& target) {
    if (target == "scene") return SceneFile;
    if (target == "sheet") return SpriteSheetFile;
    if (target == "wav") return WavFile;
    if (target == "prefs") return PreferenceFile;
    if (target == "script") return InputScriptText;
    if (target == "overrides") return BindingOverrideText;
    return nullptr;
}

}  // namespace fuzz
