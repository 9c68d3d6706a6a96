#include "game/ui/RebindSaveLoad.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

void RebindSaveLoad::OnGameStart(engine::Engine& engine) {
    const engine::PreferenceStore& prefs = engine.prefs();
    GlobalVariables::currentLayoutName = prefs.GetString(CurrentLayoutKey, DefaultLayoutName);
    const std::string stored = prefs.GetString(LayoutsKey, "");
    if (stored.empty()) {
        engine::Log::Info(
            "No saved layouts found. Default layout will be created when rebind menu is opened");
        return;
    }
    const engine::Json data = engine::Json::parse(stored, nullptr, false);
    std::map<std::string, RebindLayoutData> layouts;
    engine::LoadContext ctx;
    ctx.engine = &engine;
    ctx.file = LayoutsKey;
    if (data.is_discarded() || !engine::FieldCodec<decltype(layouts)>::Read(data, layouts, ctx)) {
        engine::Log::Info("Unable to load layouts. Maybe it was saved in an older format previously.");
        return;
    }
    GlobalVariables::Layouts = std::move(layouts);
}

}  // namespace game
