/*
 * A level ID goes through CheckId first, because RecordPath joins it into a path without testing
 * it. SceneOf then reads only the scene name from the record and needs no engine, while Install
 * loads the full record into the global state for a running one.
 */
#include "game/tools/LevelStart.hpp"

#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/LevelInfo.hpp"

namespace game {

std::string LevelStart::CheckId(const std::string& id) {
    constexpr size_t longest = 64;
    if (id.empty() || id.size() > longest) return "--level needs a level ID of 1 to 64 characters";
    for (const char c : id) {
        // The ranges are spelled out, so the answer does not depend on the locale as isalnum
        // would.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) return "--level takes letters, digits, '-' and '_' only";
    }
    return {};
}

std::string LevelStart::RecordPath(const std::string& id) {
    return "levels/" + id + ".json";
}

std::string LevelStart::SceneOf(const std::filesystem::path& contentDir, const std::string& id,
                                std::string& error) {
    const std::string shown = RecordPath(id);
    std::ifstream in(contentDir / shown);
    if (!in) {
        error = "no level record " + shown + " in " + contentDir.string();
        return {};
    }
    // With exceptions turned off, broken JSON yields a discarded value, which fails the is_object
    // test below and ends in the same error as a record without a scene.
    const engine::Json data = engine::Json::parse(in, nullptr, false);
    const auto scene = data.is_object() ? data.find("levelScene") : data.end();
    if (!data.is_object() || scene == data.end() || !scene->is_string() ||
        scene->get<std::string>().empty()) {
        error = "the level record " + shown + " names no scene";
        return {};
    }
    return scene->get<std::string>();
}

bool LevelStart::Install(engine::Engine& engine, const std::string& id) {
    const std::string shown = RecordPath(id);
    auto record = LevelInfo::LoadFile(engine, engine.assets().Resolve(shown), shown);
    if (!record) return false;
    // The record must be in place before the reset, which takes the starting lives from it.
    GlobalVariables::levelInfo = std::move(record);
    GlobalVariables::ResetForLevel();  // a new run: the record's lives, no score
    return true;
}

}  // namespace game
