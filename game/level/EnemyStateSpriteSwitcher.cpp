/*
 * Keeps a list of the falling spikes inside the trigger and derives the state of one box collider
 * from it. Enter and exit events maintain the list, and Refresh turns the box on when at least one
 * listed spike is sliding. Refresh also runs each frame, because a spike can begin to slide while
 * already inside, which raises no trigger event.
 */
#include "game/level/EnemyStateSpriteSwitcher.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/level/SpriteSwapArea.hpp"

namespace game {

void EnemyStateSpriteSwitcher::Reflect(engine::TypeBuilder<EnemyStateSpriteSwitcher>& t) {
    t.Field("spriteSwapArea", &EnemyStateSpriteSwitcher::spriteSwapArea);
}

void EnemyStateSpriteSwitcher::Start() {
    boxCollider2D = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    if (!boxCollider2D) {
        engine::Log::Error(ToString() + ": no BoxCollider2D (boxCollider2D) to switch");
        return;
    }
    // The count includes the switched box itself, so fewer than two means nothing is left to sense
    // spikes once that box is off.
    const auto colliders = gameObject().GetComponents<engine::Collider2D>();
    if (colliders.size() < 2)
        engine::Log::Error(ToString() +
                           ": the switched box (boxCollider2D) is its only collider; it goes off "
                           "at once and no spike can be seen. Add a second collider to sense them");
    Refresh();
}

void EnemyStateSpriteSwitcher::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* spike = other.gameObject().GetComponent<FallingSpike>()) {
        fallingSpikesInTrigger.push_back(engine::HandleOf(spike));
        Refresh();
    }
}

void EnemyStateSpriteSwitcher::OnTriggerExit2D(engine::Collider2D& other) {
    const auto* spike = other.gameObject().GetComponent<FallingSpike>();
    if (!spike) return;
    // Removes a single entry. A spike that entered twice, for example with two colliders, is
    // listed twice and stays listed until its second exit.
    const auto entry =
        std::find_if(fallingSpikesInTrigger.begin(), fallingSpikesInTrigger.end(),
                     [spike](const engine::Handle<FallingSpike>& h) { return h.get() == spike; });
    if (entry != fallingSpikesInTrigger.end()) fallingSpikesInTrigger.erase(entry);
    Refresh();
}

void EnemyStateSpriteSwitcher::Update() {
    Refresh();
}

void EnemyStateSpriteSwitcher::Refresh() {
    engine::BoxCollider2D* box = boxCollider2D.get();
    if (!box) return;
    const bool falling =
        std::any_of(fallingSpikesInTrigger.begin(), fallingSpikesInTrigger.end(), [](const auto& h) {
            const FallingSpike* spike = h.get();
            // A handle whose spike is gone yields null and is passed over, and a spike already
            // marked for destruction no longer counts, so neither can hold the box on without an
            // exit event.
            return spike && !spike->gameObject().destroyRequested() &&
                   spike->movement == ObjectPhysics::ObjectMovement::sliding;
        });
    // Written only on a change, so the per-frame call leaves a box that is already right
    // untouched.
    if (box->enabled() != falling) box->SetEnabled(falling);
}

}  // namespace game
