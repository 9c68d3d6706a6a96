/*
 * Reads one level's record from a JSON file into a LevelInfo. LoadFile opens and parses the file,
 * checks that it holds an object and lets the field codec fill a fresh record. Each failing step
 * logs its own reason and returns null, so a caller never gets a half-filled record.
 */
#include "game/ui/LevelInfo.hpp"

#include <fstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace game {

void LevelInfo::Reflect(engine::FieldSet<LevelInfo>& f) {
    f.Field("levelID", &LevelInfo::levelID);
    f.Field("levelScene", &LevelInfo::levelScene);
    f.Field("videoYear", &LevelInfo::videoYear);
    f.Field("videoLink", &LevelInfo::videoLink);
    f.Field("lives", &LevelInfo::lives);
    f.Field("beta", &LevelInfo::beta);
    f.Field("pimboType", &LevelInfo::pimboType);
    f.Field("pimboMoves", &LevelInfo::pimboMoves);
    f.Field("xImage", &LevelInfo::xImage);
    f.Field("conditionIconImage", &LevelInfo::conditionIconImage);
    f.Field("transitionAudio", &LevelInfo::transitionAudio);
}

std::shared_ptr<LevelInfo> LevelInfo::LoadFile(engine::Engine& engine, const std::filesystem::path& fullPath,
                                               const std::string& shownPath) {
    std::ifstream in(fullPath);
    if (!in) {
        engine::Log::Error("Level record " + shownPath + ": cannot open the file");
        return nullptr;
    }
    // A parse error gives a discarded value instead of an exception, and the next test catches it.
    const engine::Json data = engine::Json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Error("Level record " + shownPath + ": not a JSON object");
        return nullptr;
    }
    engine::LoadContext ctx;
    ctx.engine = &engine;
    // The codec gets the shown path, the same one the log lines here use, not the full path that
    // was opened.
    ctx.file = shownPath;
    auto record = std::make_shared<LevelInfo>();
    if (!engine::FieldCodec<LevelInfo>::Read(data, *record, ctx)) {
        engine::Log::Error("Level record " + shownPath + ": a field has the wrong type");
        return nullptr;
    }
    return record;
}

}  // namespace game
