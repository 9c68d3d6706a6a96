#include "game/enemies/Iceball.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

void Iceball::Reflect(engine::TypeBuilder<Iceball>& t) {
    t.Field("smallIceBlock", &Iceball::smallIceBlock)
        .Field("bigIceBlock", &Iceball::bigIceBlock)
        .Field("longIceBlock", &Iceball::longIceBlock);
}

void Iceball::OnBounced() {
    ++groundHits;
    if (groundHits > 1) hitWall();
}

void Iceball::OnHitEnemy(engine::GameObject& enemy) {
    hitEnemy = true;
    auto* ai = enemy.GetComponent<EnemyAI>();
    if (!ai) return;
    ai->SetEnabled(false);
    // Seen or not, a frozen enemy must not wake when it comes into view.
    ai->appeared = true;
    // Frozen enemies show their current frame; the frame-by-frame sprite arrives with the small behaviours.
    if (auto* anim = enemy.GetComponent<engine::Animator>()) anim->SetEnabled(false);
    const auto& block = ai->width > 1.0f ? bigIceBlock : smallIceBlock;
    if (!block) {
        engine::Log::Error(ToString() + ": no ice block template for " + enemy.name() +
                           "; it stays frozen bare");
    } else if (engine::GameObject* made = engine().Instantiate(*block, enemy.transform().position())) {
        enemy.transform().SetParent(&made->transform(), true);
    }
    deleteFireball();
}

}  // namespace game
