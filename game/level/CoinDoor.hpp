#pragma once

#include <memory>

#include "engine/core/Routine.hpp"
#include "engine/core/Vector2.hpp"
#include "game/level/Door.hpp"

namespace game {

// A door whose price is coins: when locked it spends them one step at a time, each shown as a coin that
// floats up and fades, and then unlocks. Without a paired door it is a gate that opens and stays open.
class CoinDoor : public Door {
  public:
    int coinsRequired = 1;
    bool playerInRange = false;
    bool placePlayerOnDoorCenter = false;
    bool mustBeStanding = true;
    std::shared_ptr<const engine::Template> coinEffectObject;  // a sprite
    engine::Vector2 spawnOffset{0.0f, 0.5f};
    float moveHeight = 1.0f;
    float moveDuration = 1.0f;
    float timeBetweenCoins = 0.25f;
    int coinsAtOnce = 1;
    float coinSeparation = 0.5f;
    std::shared_ptr<const engine::AudioClip> useCoinSound;

    static void Reflect(engine::TypeBuilder<CoinDoor>& t);
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool PlayerAtDoor(const PimboMovement& movement) override;
    bool CheckForKey() override;
    void SpendKey() override;
    void FreezePlayer() override;
    void Unlock() override;
    void CenterPlayerAtDoor() override;
    void Close() override;

    virtual engine::Routine SpawnCoinsUntilOpen();
    virtual void SubtractOneCoin();
    // Stops a running spending routine and releases the player; spent coins stay spent and the door stays
    // in use.
    void StopSpendingCoins();
    bool spendingCoins() const { return spending_ != 0 && IsRoutineRunning(spending_); }

  protected:
    // Player-tagged objects without a player component are logged and left out.
    static bool IsPlayer(engine::Collider2D& other, const char* door);
    void StartCoinDoor();
    void CoinTriggerEnter(engine::Collider2D& other);

  private:
    engine::Routine MoveUpAndFadeOut(engine::Handle<engine::GameObject> coin);
    engine::RoutineId spending_ = 0;
};

}  // namespace game
