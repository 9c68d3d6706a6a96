#pragma once

#include "game/level/CoinDoor.hpp"

namespace game {

// A coin door that takes no coins: it opens once its push coin has been pushed into it, and consumes the
// coin.
class EndCoinDoor : public CoinDoor {
  public:
    bool coinTouchedDoor = false;
    engine::Handle<engine::GameObject> pushCoin;
    float maxPlayerCoinDistance = 0.85f;

    static void Reflect(engine::TypeBuilder<EndCoinDoor>& t);
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool CheckForKey() override;
    void SubtractOneCoin() override;
    bool PlayerAtDoor(const PimboMovement& movement) override;
    void Close() override;
};

}  // namespace game
