/*
 * Formats the run's numbers as text and switches parts of the on-screen display on or off. The
 * Text methods only build strings; the Update methods read the current value from GlobalVariables
 * or the manager and write it to a label, so they have to run after the value has changed. Labels
 * are reached through handles, and an empty handle just skips that update. Rank pictures go from
 * ShowRankImage, which picks the sprite, to ShowSprite, which puts its texture on the raw image.
 */
#include "game/core/GameManager.hpp"

#include <cmath>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/TextFormat.hpp"

namespace game {

// --- heads-up display ---

std::string GameManager::LivesText(int lives) {
    return MonospaceTag + TextFormat::Digits(lives, 2);
}
std::string GameManager::CoinsText(int coins) {
    return MonospaceTag + TextFormat::Digits(coins, 2);
}
std::string GameManager::ScoreText(int score) {
    return MonospaceTag + TextFormat::Digits(score, 9);
}
std::string GameManager::TimerText(float seconds) {
    // Truncated rather than rounded, so 99.9 seconds shows as 99.
    return MonospaceTag + TextFormat::Digits(static_cast<long long>(std::trunc(seconds)), 3);
}
std::string GameManager::SpeedrunText(std::chrono::nanoseconds elapsed) {
    return MonospaceTag + TextFormat::MinutesSecondsHundredths(elapsed);
}
std::string GameManager::HighScoreText(int highScore) {
    return TextFormat::Digits(highScore, 9);
}

void GameManager::HideUI() {
    if (levelUI) levelUI->SetActive(false);
}

void GameManager::UpdateLivesUI() {
    // The label and the image are opposites: one is switched on when the other goes off. The
    // number is not written while its label is hidden, so leaving infinite mode needs another call
    // here to refresh it.
    const bool infinite = GlobalVariables::infiniteLivesMode;
    if (engine::Text* label = livesText.get()) {
        label->gameObject().SetActive(!infinite);
        if (!infinite) label->text = LivesText(GlobalVariables::lives);
    }
    if (engine::Image* image = infiniteLivesImage.get()) image->gameObject().SetActive(infinite);
}

void GameManager::UpdateCoinsUI() {
    if (engine::Text* label = coinText.get()) label->text = CoinsText(GlobalVariables::coinCount);
}

void GameManager::AddScorePoints(int points) {
    GlobalVariables::score += points;
    UpdateScoreUI();
}

void GameManager::UpdateScoreUI() {
    if (engine::Text* label = scoreText.get()) label->text = ScoreText(GlobalVariables::score);
}

void GameManager::UpdateHighScoreUI() {
    if (engine::Text* label = highScoreText.get()) label->text = HighScoreText(highScore);
}

void GameManager::UpdateTimerUI() {
    if (engine::Text* label = timerText.get()) label->text = TimerText(currentTime);
}

void GameManager::UpdateSpeedrunTimerUI() {
    if (engine::Text* label = speedrunTimerText.get())
        label->text = SpeedrunText(GlobalVariables::elapsedTime());
}

void GameManager::UpdateSpeedrunTimerVisiblity() {
    if (engine::Text* label = speedrunTimerText.get())
        label->gameObject().SetActive(GlobalVariables::SpeedrunMode);
}

void GameManager::ShowRankImage(const engine::Handle<engine::RawImage>& image, PlayerRank rank) const {
    // Rank value 1 uses rankTypes[0]. A value of 0 gives -1 and, like a rank beyond the list,
    // leaves the image as it was.
    const int index = static_cast<int>(rank) - 1;
    if (index < 0 || index >= static_cast<int>(rankTypes.size())) return;
    ShowSprite(image, rankTypes[static_cast<size_t>(index)]);
}

void GameManager::ShowSprite(const engine::Handle<engine::RawImage>& image,
                             const std::shared_ptr<const engine::Sprite>& sprite) const {
    // A raw image shows a whole texture, so each picture is its own texture.
    if (engine::RawImage* raw = image.get()) raw->texture = sprite ? sprite->texture() : nullptr;
}

void GameManager::StopTimer() {
    // ResumeGame checks this flag, so a pause and resume afterwards does not start the stopwatch
    // again.
    stopTimer = true;
    GlobalVariables::speedrunTimer.Stop();
}

}  // namespace game
