/*
 * Builds JSON sections that describe the running game. Install registers one callback per section
 * with the engine's StateDump, and each callback reads the game state when it is called, not when
 * it is registered. The globals come from GlobalVariables, while the level and player sections go
 * through the current GameManager and have to cope with there being none. The JSON type keeps
 * insertion order, so the order of the assignments is the order of the keys in the output.
 */
#include "game/core/GameStateDump.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/core/StateDump.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json Pair(float x, float y) {
    return Json::array({engine::JsonText::FloatValue(x), engine::JsonText::FloatValue(y)});
}

std::string PowerupStateName(PowerupState state) {
    // A value without a name in the table falls through to its number as text, so 7 would become
    // "7".
    for (const auto& [name, value] : engine::EnumNames<PowerupState>::values) {
        if (value == state) return name;
    }
    return std::to_string(static_cast<int>(state));
}

std::string Label(const engine::Handle<engine::Text>& text) {
    const engine::Text* label = text.get();
    // A missing label gives an empty string, so its key is still present in the output.
    return label ? label->text : std::string();
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    // Tests the object's own active flag, not whether its parents are active too. A missing object
    // counts as not shown.
    return o && o->activeSelf();
}

// What the win screen shows, and what the finish stored for the level.
Json WinScreen(const GameManager& manager) {
    Json win;
    // These are read from the labels, so they show the text as displayed, formatting included. The
    // stored values below come from the preferences and can be compared with them.
    win["time"] = Label(manager.timerFinishText);
    win["coins"] = Label(manager.collectedCoinsText);
    win["totalCoins"] = Label(manager.totalCoinsText);
    win["score"] = Label(manager.scoreWinScreenText);
    win["newHighScore"] = Shown(manager.NewHighScoreText);
    win["newBestRank"] = Shown(manager.NewBestRankText);
    win["highestRank"] = PlayerRankName(manager.highestRank);
    const engine::PreferenceStore& prefs = manager.engine().prefs();
    Json stored;
    // The default of 0 means that a key never written looks the same as a stored 0.
    stored["completed"] = prefs.GetInt(ProgressKeys::LevelCompleted(manager.levelID), 0);
    stored["perfect"] = prefs.GetInt(ProgressKeys::LevelPerfect(manager.levelID), 0);
    stored["highScore"] = prefs.GetInt(ProgressKeys::HighScore, 0);
    stored["highestRank"] = prefs.GetInt(ProgressKeys::HighestPlayerRank(manager.levelID), 0);
    stored["savedLevel"] = prefs.GetString(ProgressKeys::SavedLevel, ProgressKeys::NoSavedLevel);
    win["stored"] = std::move(stored);
    return win;
}

}  // namespace

void GameStateDump::Install(engine::Engine& engine) {
    // The frame section uses the engine passed to its callback; the other three read static game
    // state and ignore it.
    engine::StateDump& dump = engine.Module<engine::StateDump>();
    dump.AddSection("frame", [](const engine::Engine& e) { return Json(e.time().frameCount()); });
    dump.AddSection("globals", [](const engine::Engine&) { return Globals(); });
    dump.AddSection("level", [](const engine::Engine&) { return Level(); });
    dump.AddSection("players", [](const engine::Engine&) { return Players(); });
}

Json GameStateDump::Globals() {
    Json g;
    g["lives"] = GlobalVariables::lives;
    g["score"] = GlobalVariables::score;
    g["coinCount"] = GlobalVariables::coinCount;
    g["checkpoint"] = GlobalVariables::checkpoint;
    g["infiniteLivesMode"] = GlobalVariables::infiniteLivesMode;
    g["enableCheckpoints"] = GlobalVariables::enableCheckpoints;
    g["stopTimeLimit"] = GlobalVariables::stopTimeLimit;
    g["OnScreenControls"] = GlobalVariables::OnScreenControls;
    g["SpeedrunMode"] = GlobalVariables::SpeedrunMode;
    g["mobileRunButtonPressed"] = GlobalVariables::mobileRunButtonPressed;
    g["enablePlushies"] = GlobalVariables::enablePlushies;
    g["enableBetaMode"] = GlobalVariables::enableBetaMode;
    return g;
}

Json GameStateDump::Level() {
    const GameManager* manager = GameManager::Instance();
    // Becomes a JSON null, which a reader can tell apart from a level with empty fields.
    if (!manager) return nullptr;
    Json level;
    level["currentTime"] = engine::JsonText::FloatValue(manager->currentTime);
    level["currentRank"] = PlayerRankName(manager->currentRank);
    level["totalCoins"] = manager->totalCoins;
    level["levelID"] = manager->levelID;
    level["finished"] = manager->levelFinished();
    // The key exists only after the finish, so a reader must treat it as optional.
    if (manager->levelFinished()) level["winScreen"] = WinScreen(*manager);
    return level;
}

Json GameStateDump::Players() {
    Json players = Json::array();
    const GameManager* manager = GameManager::Instance();
    // Without a manager the result is an empty array, not null as in Level, so a reader can loop
    // over it either way.
    if (!manager) return players;
    for (const engine::Handle<PimboMovement>& handle : manager->GetPlayers()) {
        PimboMovement* movement = handle.get();
        // Skipped players leave no gap, so a position in the array is not a player number: if only
        // the first and third exist, they become entries 0 and 1.
        if (!movement) continue;
        const engine::Vector3 p = movement->transform().position();
        const engine::Rigidbody2D* body = movement->GetComponent<engine::Rigidbody2D>();
        // A player without a rigidbody reports zero velocity, so each entry has the same keys.
        const engine::Vector2 v = body ? body->velocity() : engine::Vector2::zero();
        Json player;
        player["position"] = Pair(p.x, p.y);
        player["velocity"] = Pair(v.x, v.y);
        player["powerupState"] = PowerupStateName(movement->powerupState);
        players.push_back(std::move(player));
    }
    return players;
}

}  // namespace game
