/*
 * Shows an effect and plays a sound where a player gets hurt, and deals the damage itself when the
 * object has no other source of it. Start decides which: beside an EnemyAI or SpikeyHazard it
 * listens to their onPlayerDamaged, and contacts then do nothing here. Otherwise trigger and
 * collision contacts both go through Touch to DamagePimbo.
 */
#include "game/level/DamageEffect.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/SpikeyHazard.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void DamageEffect::Reflect(engine::TypeBuilder<DamageEffect>& t) {
    t.Field("objectToSpawn", &DamageEffect::objectToSpawn).Field("hit", &DamageEffect::hit);
    t.Method("ShowEffect", &DamageEffect::ShowEffect);
}

void DamageEffect::Start() {
    audioSource = engine::HandleOf(GetComponentInParent<engine::AudioSource>());
    col = engine::HandleOf(GetComponentInChildren<engine::Collider2D>());
    if (!col) engine::Log::Warning(ToString() + ": no collider; effects show at the object's position");
    const auto show = [this](engine::GameObject* player) { ShowEffect(player); };
    if (auto* enemy = GetComponent<EnemyAI>()) {
        hasExistingCollision = true;
        enemy->onPlayerDamaged.AddListener(life(), show);
    }
    if (auto* spikes = GetComponent<SpikeyHazard>()) {
        hasExistingCollision = true;
        spikes->onPlayerDamaged.AddListener(life(), show);
    }
}

void DamageEffect::Touch(engine::GameObject& other) {
    // The first test keeps one contact from hurting twice, once through the enemy or hazard and
    // once through this component.
    if (hasExistingCollision || !isActiveAndEnabled() || !other.CompareTag("Player")) return;
    auto* m = other.GetComponent<PimboMovement>();
    if (m && m->invincetimeremain <= 0.0f) DamagePimbo(*m);
}

void DamageEffect::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other.gameObject());
}

void DamageEffect::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void DamageEffect::DamagePimbo(PimboMovement& m) {
    m.damagePimbo(false);
    ShowEffect(&m.gameObject());
}

void DamageEffect::ShowEffect(engine::GameObject* player) {
    // The effect goes to the spot on the collider nearest to the player. Without a collider it
    // goes to the player's position, and without a player to this object's own.
    const engine::Vector3 self = transform().position();
    engine::Vector2 point{self.x, self.y};
    if (player) {
        const engine::Vector3 p = player->transform().position();
        point = {p.x, p.y};
        if (engine::Collider2D* c = col.get()) point = c->ClosestPoint(point);
    }
    engine::Log::Info(engine::Format::Text("Effect showing at position: {0}", point));
    // Effect and sound are independent: if one is not set, the other still happens.
    if (objectToSpawn) engine().Instantiate(*objectToSpawn, {point.x, point.y, 0.0f});
    if (engine::AudioSource* audio = audioSource.get(); audio && hit) audio->PlayOneShot(hit);
}

}  // namespace game
