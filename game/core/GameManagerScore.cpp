/*
 * Applies the rules for rank, score, coins, green coins and lives, and decides which scene follows
 * a death. Changes go to GlobalVariables first and the display is refreshed afterwards. Green
 * coins are tracked by their index in greenCoins, in one list for the current run and one that
 * also covers finished runs. DecrementLives is the path for a death: it saves the run and then
 * reloads the level, shows the lives screen or ends in GameOver.
 */
#include "game/core/GameManager.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GameOverScript.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

// --- rank ---

GameManager::PlayerRank GameManager::RankForScore(int score) const {
    // Tested from the best rank down, so the thresholds must fall from S to D. With C at 2000 and
    // D at 1000, a score of 1500 fails C and gives D.
    if (score >= scoreForSRank) return PlayerRank::S;
    if (score >= scoreForARank) return PlayerRank::A;
    if (score >= scoreForBRank) return PlayerRank::B;
    if (score >= scoreForCRank) return PlayerRank::C;
    if (score >= scoreForDRank) return PlayerRank::D;
    return PlayerRank::Default;
}

void GameManager::UpdateRank() {
    const PlayerRank rank = RankForScore(GlobalVariables::score);
    if (rank != PlayerRank::Default) {
        ShowRankImage(currentRankImage, rank);
        currentRank = rank;
    } else if (highestRank == PlayerRank::Default) {
        // The question mark appears only while neither this score nor highestRank has earned a
        // rank.
        ShowSprite(currentRankImage, questionsprite);
    }
    // prevRank only rises, so the event fires once for each new best. A jump from D straight to B
    // fires it once, not twice. This relies on better ranks having larger enum values.
    if (currentRank > prevRank) {
        prevRank = currentRank;
        onSetCurrentRank.Invoke();
    }
}

// --- score, coins, green coins and lives ---

void GameManager::AddCoin(int coinValue) {
    GlobalVariables::score += 100 * coinValue;
    GlobalVariables::coinCount += coinValue;
    if (GlobalVariables::coinCount >= 100) {
        // A hundred coins are exchanged for a life and the rest is kept: 98 coins plus 5 gives
        // 103, which leaves 3 and one more life.
        GlobalVariables::coinCount -= 100;
        AddLives();
    }
    UpdateCoinsUI();
    UpdateScoreUI();
}

void GameManager::RemoveCoins(int coins) {
    GlobalVariables::coinCount -= coins;
    UpdateCoinsUI();
}

void GameManager::SetCoinCount(int count) {
    GlobalVariables::coinCount = count;
    UpdateCoinsUI();
}

int GameManager::GreenCoinIndex(const engine::GameObject* coin) const {
    if (!coin) return -1;
    for (size_t i = 0; i < greenCoins.size(); ++i) {
        if (greenCoins[i].get() == coin) return static_cast<int>(i);
    }
    return -1;
}

void GameManager::CollectGreenCoin(engine::GameObject* coin) {
    if (!coin) {
        engine::Log::Warning("CollectGreenCoin was called without a coin");
        return;
    }
    // The points come before the checks below, so a coin collected in an earlier run still scores.
    AddScorePoints(4000);
    const int index = GreenCoinIndex(coin);
    if (index < 0) {
        // Its number would be -1: no display image, a stray stored key, and a wrong all-collected count.
        engine::Log::Warning("Green coin '" + coin->name() +
                             "' is not in the level's green coins; it is not stored or counted");
        return;
    }
    collectedGreenCoinsInRun.push_back(HandleOf(coin));
    // SaveProgress stores this list, so a coin from a finished run is recorded here again when it
    // is retaken.
    Remember(collectedInRunNumbers_, index);
    // The coin is already in the overall list and shown as collected, so only the in-run lists
    // needed the new entry.
    if (Holds(collectedNumbers_, index)) return;
    engine::Log::Info("Collecting green coin: " + coin->name());
    collectedGreenCoins.push_back(HandleOf(coin));
    Remember(collectedNumbers_, index);
    ShowGreenCoinCollected(index);
    if (auto* renderer = coin->GetComponent<engine::SpriteRenderer>()) renderer->SetAlpha(0.5f);
}

void GameManager::ShowGreenCoinCollected(int index) const {
    // There may be fewer display images than green coins; a coin without one is still counted.
    if (index < 0 || index >= static_cast<int>(greenCoinUIImages.size())) return;
    if (engine::Image* image = greenCoinUIImages[static_cast<size_t>(index)].get())
        image->sprite = collectedSprite;
}

void GameManager::Remember(std::vector<int>& numbers, int index) {
    if (!Holds(numbers, index)) numbers.push_back(index);
}

bool GameManager::Holds(const std::vector<int>& numbers, int index) {
    return std::find(numbers.begin(), numbers.end(), index) != numbers.end();
}

void GameManager::AddLives() {
    GlobalVariables::lives += 1;
    UpdateLivesUI();
    engine::Handle<engine::Graphic> target;
    // Pulses whichever of the two UpdateLivesUI has just made visible.
    if (GlobalVariables::infiniteLivesMode)
        target = infiniteLivesImage;
    else
        target = livesText;
    StartCoroutine(ColorPulse(target, targetColor, 0.5f));
}

// Fades from defaultColor to the target colour, holds it for 0.1 seconds and fades back, so a
// duration of 0.5 takes about 1.1 seconds. The parameters are taken by value because the coroutine
// goes on after its caller has returned. The target is checked again after each wait, since the
// graphic may be destroyed in between.
engine::Routine GameManager::ColorPulse(engine::Handle<engine::Graphic> target, engine::Color targetColor,
                                        float duration) {
    if (!target) co_return;
    const engine::Color start = defaultColor;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        target->color = engine::Color::Lerp(start, targetColor, std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (!target) co_return;
    // The loop ends once elapsed reaches the duration, usually without having drawn the full
    // colour, so it is set exactly here.
    target->color = targetColor;
    co_await engine::Wait::Seconds(0.1f);
    elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        target->color = engine::Color::Lerp(targetColor, start, std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (target) target->color = start;
}

void GameManager::DecrementLives() {
    // Runs before every outcome below, so no override stays current after a death.
    RemoveAllMusicOverrides();
    if (GlobalVariables::infiniteLivesMode) {
        // No life is taken in this mode, so the level reloads directly without the lives screen.
        SaveProgress();
        if (!LoaderLeavingScene()) ReloadScene();
        return;
    }
    GlobalVariables::lives -= 1;
    // The last life ends the game: 1 drops to 0 and GameOver runs, without saving the run for this
    // death.
    if (GlobalVariables::lives <= 0) {
        GameOver();
        return;
    }
    SaveProgress();
    if (!LoaderLeavingScene()) LoadLoseLifeScene();
}

bool GameManager::LoaderLeavingScene() const {
    // Only a transition that leaves this scene decides where the game goes; the fade back into this
    // level (just loaded) must not swallow the death's own scene change.
    const FadeInOutScene* loader = FadeInOutScene::Instance();
    return loader && loader->IsLeavingScene();
}

void GameManager::GameOver() {
    engine().prefs().Save();
    // Blocks PauseGame while the game-over screen or the fade is up.
    pauseable = false;
    if (engine::GameObject* screen = gameOverScreen.get()) {
        screen->SetActive(true);
    } else {
        engine::Log::Error(
            "GameManager on '" + gameObject().name() +
            "': required reference 'gameOverScreen' is not set; going back to the level select");
        FadeInOutScene::Request(engine(), GameOverScript::LevelSelectScene, true);
    }
    HideUI();
}

void GameManager::LoadLoseLifeScene() {
    if (loseLifeSceneName.empty()) {
        engine::Log::Error(
            "GameManager on '" + gameObject().name() +
            "': required 'loseLifeSceneName' is not set; the level reloads without the lives screen");
        ReloadScene();
        return;
    }
    engine().LoadScene(loseLifeSceneName);
}

void GameManager::ReloadScene() {
    engine().LoadScene(engine().scenes().activeSceneName());
}

void GameManager::ReloadSceneWithFade() {
    FadeInOutScene::Request(engine(), engine().scenes().activeSceneName(), true);
}

}  // namespace game
