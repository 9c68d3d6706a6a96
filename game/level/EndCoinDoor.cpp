/*
 * Replaces the coin payment of the base door with a single condition: the push coin has touched
 * the door's trigger. That touch sets a flag which serves as the key and also widens the area
 * where the player counts as standing at the door. Paying then means destroying the push coin
 * instead of lowering a count.
 */
#include "game/level/EndCoinDoor.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void EndCoinDoor::Reflect(engine::TypeBuilder<EndCoinDoor>& t) {
    t.Field("coinTouchedDoor", &EndCoinDoor::coinTouchedDoor)
        .Field("pushCoin", &EndCoinDoor::pushCoin)
        .Field("maxPlayerCoinDistance", &EndCoinDoor::maxPlayerCoinDistance);
}

void EndCoinDoor::Start() {
    StartCoinDoor();
}

void EndCoinDoor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (pushCoin && &other.gameObject() == pushCoin.get()) coinTouchedDoor = true;
    CoinTriggerEnter(other);
}

bool EndCoinDoor::CheckForKey() {
    return coinTouchedDoor;
}

bool EndCoinDoor::PlayerAtDoor(const PimboMovement& movement) {
    if (coinTouchedDoor && pushCoin) {
        const engine::Vector3 p = movement.transform().position();
        const engine::Vector3 c = pushCoin->transform().position();
        // Measured in x and y only. With the default limit of 0.85, offsets of 0.5 and 0.5 give
        // about 0.71 and count, while 0.6 and 0.8 give 1.0 and fall through to the base test.
        const float distance = std::hypot(p.x - c.x, p.y - c.y);
        engine::Log::Info("Player to coin distance: " + std::to_string(distance));
        if (distance <= maxPlayerCoinDistance) return true;
    }
    return CoinDoor::PlayerAtDoor(movement);
}

void EndCoinDoor::SubtractOneCoin() {
    if (!pushCoin) return;
    // Player objects parented to the coin are detached before it is destroyed, or they would go
    // with it. They are gathered first because SetParent changes the child list being walked.
    std::vector<engine::Transform*> riders;
    for (engine::Transform* child : pushCoin->transform().children())
        if (child->gameObject().CompareTag("Player")) riders.push_back(child);
    for (engine::Transform* rider : riders) rider->SetParent(nullptr);
    engine().Destroy(*pushCoin);
}

void EndCoinDoor::Close() {
    if (destination) CoinDoor::Close();
}

}  // namespace game
