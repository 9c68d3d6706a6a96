/*
 * Charges coins for opening a door. The trigger callbacks keep playerInRange, PlayerAtDoor adds
 * the standing rule, and CheckForKey compares the coin count with the price. Unlock then places
 * and freezes the player and starts SpawnCoinsUntilOpen, which takes the coins over time and calls
 * the base class's Unlock at the end. The routine's id stays in spending_, so StopSpendingCoins
 * can cancel it midway.
 */
#include "game/level/CoinDoor.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void CoinDoor::Reflect(engine::TypeBuilder<CoinDoor>& t) {
    t.Field("coinsRequired", &CoinDoor::coinsRequired)
        .Field("playerInRange", &CoinDoor::playerInRange)
        .Field("placePlayerOnDoorCenter", &CoinDoor::placePlayerOnDoorCenter)
        .Field("mustBeStanding", &CoinDoor::mustBeStanding)
        .Field("coinEffectObject", &CoinDoor::coinEffectObject)
        .Field("spawnOffset", &CoinDoor::spawnOffset)
        .Field("moveHeight", &CoinDoor::moveHeight)
        .Field("moveDuration", &CoinDoor::moveDuration)
        .Field("timeBetweenCoins", &CoinDoor::timeBetweenCoins)
        .Field("coinsAtOnce", &CoinDoor::coinsAtOnce)
        .Field("coinSeparation", &CoinDoor::coinSeparation)
        .Field("useCoinSound", &CoinDoor::useCoinSound);
    t.Method("SubtractOneCoin", &CoinDoor::SubtractOneCoin)
        .Method("StopSpendingCoins", &CoinDoor::StopSpendingCoins);
}

void CoinDoor::Start() {
    StartCoinDoor();
}

void CoinDoor::StartCoinDoor() {
    StartDoor();
    if (!destination) return;
    if (engine::Animator* a = animator()) a->SetBool("3DOpen", false);
}

// The door argument is only the label for the log line; the result needs both the tag and the
// component.
bool CoinDoor::IsPlayer(engine::Collider2D& other, const char* door) {
    if (!other.gameObject().CompareTag("Player")) return false;
    if (other.gameObject().GetComponent<PimboMovement>()) return true;
    engine::Log::Warning(std::string(door) + ": '" + other.gameObject().name() +
                         "' is tagged Player but has no PimboMovement; ignored");
    return false;
}

void CoinDoor::OnTriggerEnter2D(engine::Collider2D& other) {
    CoinTriggerEnter(other);
}

void CoinDoor::CoinTriggerEnter(engine::Collider2D& other) {
    if (IsPlayer(other, "CoinDoor")) playerInRange = true;
}

void CoinDoor::OnTriggerExit2D(engine::Collider2D& other) {
    // The same test as IsPlayer but without its warning, so a wrongly tagged object is logged on
    // entry only.
    if (other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PimboMovement>())
        playerInRange = false;
}

bool CoinDoor::PlayerAtDoor(const PimboMovement& movement) {
    return playerInRange && (!mustBeStanding || movement.onGround);
}

// This only compares; no coins are set aside, and they leave the count later, one by one, while
// the door is spending.
bool CoinDoor::CheckForKey() {
    return GlobalVariables::coinCount >= coinsRequired;
}

// Left empty because SpawnCoinsUntilOpen takes the price; a charge here would come on top of it.
void CoinDoor::SpendKey() {}

void CoinDoor::FreezePlayer() {
    FreezePlayerWith(mustBeStanding);
    // The hold animation is for doors that accept a player in mid-air; a standing player is only
    // frozen.
    if (mustBeStanding || !player) return;
    if (engine::Animator* a = player->GetComponent<engine::Animator>()) a->SetTrigger("hold");
}

void CoinDoor::CenterPlayerAtDoor() {
    if (placePlayerOnDoorCenter) Door::CenterPlayerAtDoor();
}

// The door is not open when this returns: the base unlock runs when the spending routine finishes.
void CoinDoor::Unlock() {
    CenterPlayerAtDoor();
    FreezePlayer();
    spending_ = StartCoroutine(SpawnCoinsUntilOpen(), "SpawnCoinsUntilOpen");
}

void CoinDoor::Close() {
    if (destination) Door::Close();
}

void CoinDoor::SubtractOneCoin() {
    if (GameManager* manager = GameManager::Instance()) manager->RemoveCoins(1);
}

// A price of 5 with coinsAtOnce 2 goes in steps of 2, 2 and 1. Each step is followed by a wait,
// the last one too, so at 0.25 s the door unlocks after about 0.75 s.
engine::Routine CoinDoor::SpawnCoinsUntilOpen() {
    int remaining = coinsRequired;
    while (remaining > 0) {
        const engine::Vector3 door = transform().position();
        for (int i = 0; i < coinsAtOnce && remaining > 0; ++i) {
            // Centres a full row on the spawn point: three coins 0.5 apart sit at -0.5, 0 and 0.5.
            // A shorter last step keeps these places and fills them from the left.
            const float x = door.x + spawnOffset.x + coinSeparation * static_cast<float>(i) -
                            coinSeparation * 0.5f * static_cast<float>(coinsAtOnce - 1);
            if (coinEffectObject) {
                engine::GameObject* coin =
                    engine().Instantiate(*coinEffectObject, {x, door.y + spawnOffset.y, door.z});
                if (coin) StartCoroutine(MoveUpAndFadeOut(coin->handle()));
            }
            // Counted whether or not a coin sprite was made, so the price does not depend on the
            // effect.
            --remaining;
            SubtractOneCoin();
        }
        PlaySound(useCoinSound);
        co_await engine::Wait::Seconds(timeBetweenCoins);
    }
    // The qualified name matters: a plain Unlock() would reach the override above and start
    // spending again.
    Door::Unlock();
    spending_ = 0;
}

// Takes a handle because the coin may be destroyed between frames, and tests it again after each
// wait. Halfway through moveDuration the coin is at half of moveHeight with alpha 0.5. A duration
// of 0 or less destroys it at once.
engine::Routine CoinDoor::MoveUpAndFadeOut(engine::Handle<engine::GameObject> coin) {
    if (!coin) co_return;
    const engine::Vector3 start = coin->transform().position();
    const engine::Vector3 end = start + engine::Vector3(0.0f, moveHeight, 0.0f);
    float t = 0.0f;
    while (t < moveDuration) {
        if (!coin) co_return;
        t += engine().time().deltaTime();
        const float k = moveDuration > 0.0f ? std::clamp(t / moveDuration, 0.0f, 1.0f) : 1.0f;
        coin->transform().SetPosition(start + (end - start) * k);
        if (auto* sprite = coin->GetComponent<engine::SpriteRenderer>())
            sprite->color = {1.0f, 1.0f, 1.0f, 1.0f - k};
        co_await engine::Wait::NextFrame();
    }
    if (coin) engine().Destroy(*coin);
}

void CoinDoor::StopSpendingCoins() {
    // Without a running routine the player is left as is, so a stray call cannot undo a freeze
    // made elsewhere.
    if (!spendingCoins()) return;
    StopCoroutine(spending_);
    UnfreezePlayer();
}

}  // namespace game
