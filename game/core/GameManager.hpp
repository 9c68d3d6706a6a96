#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/PlayerList.hpp"
#include "game/core/PlayerRank.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class InputAction;
class RawImage;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class PimboMovement;

// Runs one level scene: its timer, the heads-up display, the rank, the player list and the coin count of
// the level. One per level scene, rebuilt with every load over the unchanged game-wide state.
class GameManager : public engine::Component {
  public:
    using PlayerRank = game::PlayerRank;

    // Every label but the high score starts with this tag, so the digits are drawn monospaced.
    static constexpr const char* MonospaceTag = "<mspace=0.8em>";

    // --- static state ---
    static GameManager* Instance() { return instance_.get(); }
    static inline bool isPaused = false;

    // --- level ---
    std::string levelID;
    float currentTime = 0.0f;
    bool isOptionsMenuLevel = false;
    bool hideCursor = true;
    engine::Handle<engine::GameObject> levelUI;

    // --- timer ---
    float startingTime = 0.0f;
    bool timesRunning = true;
    bool isTimeUp = false;
    bool stopTimer = false;
    std::shared_ptr<const engine::AudioClip> timeWarning;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Image> infiniteTimeImage;
    // Optional: a level without it does not run the speedrun stopwatch.
    engine::Handle<engine::Text> speedrunTimerText;

    // --- lives and coins ---
    int maxLives = 99;
    engine::Handle<engine::Text> livesText;
    engine::Handle<engine::Image> infiniteLivesImage;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color targetColor{0, 1, 0, 1};
    engine::Handle<engine::Text> coinText;
    int totalCoins = 0;
    bool saveCoinsAfterDeath = true;
    // A green coin's index here is its number in the stored keys.
    std::vector<engine::Handle<engine::GameObject>> greenCoins;
    std::vector<engine::Handle<engine::Image>> greenCoinUIImages;
    std::shared_ptr<const engine::Sprite> collectedSprite;
    std::vector<engine::Handle<engine::GameObject>> collectedGreenCoins;
    std::vector<engine::Handle<engine::GameObject>> collectedGreenCoinsInRun;

    engine::Handle<engine::GameObject> onScreenControls;

    // --- score ---
    int highScore = 0;
    engine::Handle<engine::Text> highScoreText;
    engine::Handle<engine::Text> scoreText;

    // --- music ---
    engine::Handle<engine::GameObject> music;
    std::vector<engine::Handle<engine::GameObject>> musicOverrides;
    engine::Handle<engine::GameObject> currentlyPlayingMusic;

    // --- pause pages ---
    engine::Handle<engine::GameObject> pausemenu;
    engine::Handle<engine::GameObject> mainPauseMenu;
    engine::Handle<engine::GameObject> CheckpointIndicator;
    engine::Handle<engine::GameObject> ResetPopUp;
    engine::Handle<engine::GameObject> optionsPauseMenu;
    std::vector<engine::Handle<engine::GameObject>> disablingMenusOnResume;
    // Optional.
    engine::Handle<engine::Text> levelNameText;
    engine::Handle<engine::Button> resumeButton;
    engine::Handle<engine::Button> optionsButton;
    engine::Handle<engine::Button> restartButton;
    engine::Handle<engine::Button> optionsBackButton;
    engine::Handle<engine::Button> restartFromBeginningButton;
    // The pause key; enabled while the manager is enabled.
    std::shared_ptr<engine::InputAction> pauseAction;
    engine::Handle<engine::Slider> masterSlider;
    engine::Handle<engine::Button> restartButtonWinScreen;

    // --- rank ---
    engine::Handle<engine::RawImage> currentRankImage;
    engine::Handle<engine::RawImage> highestRankImage;
    std::shared_ptr<const engine::Sprite> questionsprite;
    // D, C, B, A, S at 0 to 4; each its own texture, since a raw image shows a whole texture.
    std::vector<std::shared_ptr<const engine::Sprite>> rankTypes;
    engine::EventList<> onSetCurrentRank;
    int scoreForSRank = 10000;
    int scoreForARank = 9000;
    int scoreForBRank = 7000;
    int scoreForCRank = 5000;
    int scoreForDRank = 3000;
    PlayerRank highestRank = PlayerRank::Default;
    PlayerRank prevRank = PlayerRank::Default;
    PlayerRank currentRank = PlayerRank::Default;

    // --- end of the level ---
    engine::Handle<engine::GameObject> gameOverScreen;
    std::string loseLifeSceneName;
    std::vector<engine::Handle<engine::GameObject>> keys;
    // Plays the low-time warning; the audio source on the manager's object.
    engine::Handle<engine::AudioSource> audioSource;
    float originalVolume = 0.0f;
    engine::Handle<engine::GameObject> winScreen;
    engine::Handle<engine::GameObject> speedrunTimeFinishBox;
    engine::Handle<engine::GameObject> NewBestRankText;
    engine::Handle<engine::GameObject> NewHighScoreText;
    engine::Handle<engine::Text> timerFinishText;
    engine::Handle<engine::Text> collectedCoinsText;
    engine::Handle<engine::Text> totalCoinsText;
    engine::Handle<engine::Text> scoreWinScreenText;
    engine::Handle<engine::Text> speedrunTimeFinishText;
    std::vector<engine::Handle<engine::Image>> greenCoinUIWin;
    engine::Handle<engine::RawImage> ObtainedRank;

    static void Reflect(engine::TypeBuilder<GameManager>& t);

    // --- hooks ---
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- players ---
    // Registers a player component under its number; the list grows with empty entries as needed.
    void SetPlayer(PimboMovement* player, int playerNumber);
    // None past the end of the list; the entry itself may be empty or removed.
    PimboMovement* GetPlayer(int playerNumber) const { return players_.Get(playerNumber); }
    std::vector<engine::Handle<PimboMovement>> GetPlayers() const { return players_.All(); }
    // The objects of the players that exist, in player-number order.
    std::vector<engine::GameObject*> GetPlayerObjects() const { return players_.Objects(); }

    // --- level data ---
    // Counts the coins the level holds into totalCoins.
    void GetTotalCoins();
    // The rank a score earns, or Default below the lowest threshold.
    PlayerRank RankForScore(int score) const;
    // Sets the rank of the run from the score; raises onSetCurrentRank when it climbs above the last
    // announced.
    void UpdateRank();

    // --- score ---
    // Adds to the run's score and refreshes its display.
    void AddScorePoints(int points);

    // --- heads-up display ---
    void HideUI();
    void UpdateLivesUI();
    void UpdateCoinsUI();
    void UpdateScoreUI();
    void UpdateHighScoreUI();
    void UpdateTimerUI();
    void UpdateSpeedrunTimerUI();
    void UpdateSpeedrunTimerVisiblity();
    void UpdateMobileControls();
    void UpdateMobileOpacity(float pressedOpacity, float unpressedOpacity);
    // Holds the timer and stops the speedrun stopwatch (end of a level).
    void StopTimer();

    static std::string LivesText(int lives);
    static std::string CoinsText(int coins);
    static std::string ScoreText(int score);
    static std::string TimerText(float seconds);
    static std::string SpeedrunText(std::chrono::nanoseconds elapsed);
    static std::string HighScoreText(int highScore);

    // --- operations of the pause menu, the music, the stored progress and the checkpoints that the first
    // frame and the every-frame work call ---
    void PauseGame();
    void ResumeGame();
    void TogglePauseGame();
    void StopAllMusic();
    void LoadCollectedCoins();
    void ToggleCheckpoints();
    void SetPimboPosition();
    PlayerRank LoadHighestRank() const;
    virtual void DecrementLives();

    // Lets tests start every level load from the statics' defaults.
    static void ResetStatics();

    // Logs every required scene reference that is missing; the steps that need one skip it.
    void ValidateReferences() const;

  private:
    static bool ValidPlayerNumber(int playerNumber);
    void ShowRankImage(const engine::Handle<engine::RawImage>& image, PlayerRank rank) const;
    void ShowSprite(const engine::Handle<engine::RawImage>& image,
                    const std::shared_ptr<const engine::Sprite>& sprite) const;
    void MakeTestLevelRecordIfNone();
    void ReadStoredProgress();
    void ShowLevelName();
    void ApplyNoTimeLimitLook();
    void UpdatePlushies();
    void RunTimer();
    void PlayTimeWarning();
    bool PausePressed() const;
    bool PauseAllowedHere() const;

    static inline engine::Handle<GameManager> instance_;
    // Pausing is allowed: true at the start of each level, false after a game over or the end of a level.
    static inline bool pauseable = true;

    PlayerList<PimboMovement> players_;
};

}  // namespace game
