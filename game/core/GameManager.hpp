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
class Graphic;
class Image;
class InputAction;
class RawImage;
class Slider;
class Sprite;
class Text;
class TimelinePlayer;
}  // namespace engine

namespace game {

class Checkpoint;
class PauseableObject;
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
    // None for an empty entry and for a player whose object is being removed (a death).
    PimboMovement* GetPlayer(int playerNumber) const;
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

    // --- score, coins, green coins and lives (AddScorePoints above) ---
    // 100 coins give a life; checked once per call.
    void AddCoin(int coinValue);
    // No lower bound: the coin doors check the count before they spend.
    void RemoveCoins(int coins);
    void SetCoinCount(int count);
    void CollectGreenCoin(engine::GameObject* coin);
    // One life more, with a colour pulse on the lives display.
    void AddLives();
    // A death, after the death animation: a reload, the lives screen or the game over.
    virtual void DecrementLives();
    // The active scene again, at once.
    void ReloadScene();
    // The active scene again behind the loader's fade.
    void ReloadSceneWithFade();
    // A green coin's number: its index in greenCoins, or -1.
    int GreenCoinIndex(const engine::GameObject* coin) const;
    // The numbers of collectedGreenCoins and collectedGreenCoinsInRun; they stay right when a coin object
    // goes (a collected coin removes itself).
    const std::vector<int>& collectedGreenCoinNumbers() const { return collectedNumbers_; }
    const std::vector<int>& collectedGreenCoinNumbersInRun() const { return collectedInRunNumbers_; }
    // False after a game over, at the end of a level and after quitting: the pause key does nothing.
    static bool IsPauseable() { return pauseable; }

    // --- stored progress and the saved run ---
    // Writes the saved run, only while a checkpoint is active.
    void SaveProgress();
    // Deletes the saved run; "SavedSpeedrunTime" stays.
    void RemoveProgress();
    // Restores the green coins of finished runs and of the saved run (first frame).
    void LoadCollectedCoins();
    // Steps of the end of a level.
    void SaveCollectedCoins();
    void UpdateHighScore();
    void CheckGameCompletion();
    void SaveHighestRank(PlayerRank rank);
    PlayerRank LoadHighestRank() const;

    // --- pause menu ---
    void PauseGame();
    void ResumeGame();
    void TogglePauseGame();
    void GoToMainPauseMenu();
    void OpenOptionsMenu();
    // Asks first when a checkpoint is active.
    void Restart();
    void GoToResetPopUp();
    void GoToMainMenufromReset();
    void RestartLevelFromBeginning();
    void RestartLevelFromCheckpoint();
    // Back to the level select; the saved run stays.
    void QuitLevel();

    // --- end of the level (GameManagerEndOfLevel.cpp) ---
    // The closing sequence of a level; the caller (goal flag, axe, boss) starts it on its own component,
    // so removing that object before the end means the level is not finished.
    engine::Routine TriggerEndLevelCutscene(engine::Handle<engine::TimelinePlayer> cutscene,
                                            float cutsceneDelay, float cutsceneLength,
                                            bool destroyPlayersImmediately, bool stopMusicImmediately,
                                            bool hideUI);
    // Fills and shows the win screen and stores the results.
    void FinishLevel();
    void WinScreenStats();
    int ShowTotalCoins();
    // The win screen's restart: the level again from its start, behind the loader's fade.
    void RestartLevelFromBeginningWithFadeOut();
    // True once FinishLevel ran in this load.
    bool levelFinished() const { return levelFinished_; }
    static void ReflectEndOfLevel(engine::TypeBuilder<GameManager>& t);

    // --- pauseable registry ---
    std::vector<engine::Handle<PauseableObject>> pauseableObjects;
    void RegisterPauseableObject(PauseableObject* object);
    // Its first entry goes.
    void UnregisterPauseableObject(PauseableObject* object);
    // Each registered object in registration order.
    void PausePauseableObjects();
    void ResumePauseableObjects();
    void FallPauseableObjects();

    // --- music ---
    // Mutes the current music; o is pushed and becomes current (its caller starts it).
    void OverrideMusic(engine::GameObject* o);
    // o leaves the stack; when it was current, the music below it (or the main music) is heard again.
    void ResumeMusic(engine::GameObject* o);
    // Silences everything: the stack is emptied and the main music is current but muted.
    void StopAllMusic();
    void RemoveAllMusicOverrides();
    void RestartMusic();
    void SetNewMainMusic(engine::GameObject* m);

    // --- checkpoints ---
    // The level's checkpoints while the checkpoints modifier is on, in scene order; empty otherwise.
    std::vector<engine::Handle<Checkpoint>> checkpoints;
    void ToggleCheckpoints();
    // The index in checkpoints; -1 when it is not there.
    int GetCheckpointID(const Checkpoint* checkpoint) const;
    // Puts the player at the active checkpoint.
    void SetPimboPosition();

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
    // The options scene's manager on this object decides (a window over the menu blocks the key).
    bool OptionsAllowPause() const;

    // --- score, coins, lives and progress ---
    engine::Routine ColorPulse(engine::Handle<engine::Graphic> target, engine::Color targetColor,
                               float duration);
    bool LoaderLeavingScene() const;
    void GameOver();
    void LoadLoseLifeScene();
    void ShowGreenCoinCollected(int index) const;
    static void Remember(std::vector<int>& numbers, int index);
    static bool Holds(const std::vector<int>& numbers, int index);

    // --- pause menu ---
    void ResetPauseScreens();
    void CallOptionsHook(const std::string& hook);
    void SetPlayersTakingInput(bool taking);
    void ShowCursor();
    void HideCursor();
    static void Show(const engine::Handle<engine::GameObject>& page, bool shown);
    template <class S>
    static void SelectIfSet(const engine::Handle<S>& selectable);

    template <class Op>
    void ForEachPauseable(Op op);

    // --- music ---
    static engine::AudioSource* MusicSource(const engine::Handle<engine::GameObject>& music);
    static void SetMuted(const engine::Handle<engine::GameObject>& music, bool muted);
    engine::Handle<engine::GameObject> TopOfStackOrMain();

    static inline engine::Handle<GameManager> instance_;
    // Pausing is allowed: true at the start of each level, false after a game over or the end of a level.
    static inline bool pauseable = true;

    PlayerList<PimboMovement> players_;
    std::vector<int> collectedNumbers_;
    std::vector<int> collectedInRunNumbers_;
    // The music whose volume the last pause lowered; only that one gets it back, and only once.
    engine::Handle<engine::GameObject> lowered_;
    bool volumeCaptured_ = false;
    bool levelFinished_ = false;
};

}  // namespace game
