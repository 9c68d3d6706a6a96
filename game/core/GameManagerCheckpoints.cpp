/*
 * Fills the level's checkpoint list from the scene while the checkpoints modifier is on, and uses
 * a checkpoint's position in that list as its number. ToggleCheckpoints has to run before
 * GetCheckpointID and SetPimboPosition, since both read the list it builds.
 */
#include "game/core/GameManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/Checkpoint.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

// --- checkpoints ---

void GameManager::ToggleCheckpoints() {
    const std::vector<Checkpoint*> found = engine().FindObjectsOfType<Checkpoint>();
    checkpoints.clear();
    if (GlobalVariables::enableCheckpoints) {
        for (Checkpoint* checkpoint : found) checkpoints.push_back(HandleOf(checkpoint));
        // A second pass, so the list is complete before the first EnableCheckpoint runs and a
        // number asked for during it is already final.
        for (Checkpoint* checkpoint : found) {
            checkpoint->EnableCheckpoint();
            engine::Log::Info("All checkpoints have been enabled");
        }
        return;
    }
    for (Checkpoint* checkpoint : found) {
        checkpoint->DisableCheckpoint();
        engine::Log::Info("All checkpoints have been disabled");
    }
}

int GameManager::GetCheckpointID(const Checkpoint* checkpoint) const {
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i].get() == checkpoint) return static_cast<int>(i);
    }
    return -1;
}

void GameManager::SetPimboPosition() {
    const int index = GlobalVariables::checkpoint;
    // The number is game-wide and may not fit this level: with three checkpoints 0 to 2 pass,
    // while -1 or 3 leaves the player where the scene put it.
    if (!GlobalVariables::enableCheckpoints || index < 0 || index >= static_cast<int>(checkpoints.size()))
        return;
    Checkpoint* checkpoint = checkpoints[static_cast<size_t>(index)].get();
    if (!checkpoint) return;
    checkpoint->SetActive();
    if (engine::GameObject* player = engine().FindWithTag("Player")) {
        const engine::Vector2 spawn = checkpoint->SpawnPosition();
        player->transform().SetPosition({spawn.x, spawn.y, 0.0f});
    }
}

}  // namespace game
