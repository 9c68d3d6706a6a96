/*
 * Fires projectiles on a repeating timer. Start arms AutoFire, which tests isShooting and hands
 * over to Shoot, which tests the template and the visibility before it creates anything. A direct
 * call to Shoot ignores isShooting but still needs the cannon on screen. The flags are read as
 * each shot falls due, so changing them leaves the timer running.
 */
#include "game/level/Cannon.hpp"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

void Cannon::Reflect(engine::TypeBuilder<Cannon>& t) {
    t.Field("angle", &Cannon::angle)
        .Field("initialDelay", &Cannon::initialDelay)
        .Field("rateOfFire", &Cannon::rateOfFire)
        .Field("projectilePrefab", &Cannon::projectilePrefab)
        .Field("projectileEffectPrefab", &Cannon::projectileEffectPrefab)
        .Field("projectileSpeed", &Cannon::projectileSpeed)
        .Field("isShooting", &Cannon::isShooting)
        .Field("shootOffset", &Cannon::shootOffset);
    t.Method("Shoot", &Cannon::Shoot)
        .Method("AutoFire", &Cannon::AutoFire)
        .Method("ChangeprojectileSpeed", &Cannon::ChangeprojectileSpeed);
}

void Cannon::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!projectilePrefab) engine::Log::Warning(ToString() + ": no projectilePrefab; the cannon never fires");
    // rateOfFire is the interval in seconds, so a larger value fires more slowly: a delay of 1 and
    // a rate of 3 fall due at about 1, 4 and 7 s.
    if (rateOfFire > 0.0f) InvokeRepeating("AutoFire", initialDelay, rateOfFire);
}

void Cannon::AutoFire() {
    if (isShooting) Shoot();
}

void Cannon::Shoot() {
    if (!projectilePrefab || !isVisible) return;
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    // dir has length 1, so shootOffset is a plain distance and projectileSpeed the launch speed.
    // An angle of 90 with an offset of 0.5 spawns the shot 0.5 above the cannon.
    const engine::Vector3 dir{std::cos(radians), std::sin(radians), 0.0f};
    const engine::Vector3 at = transform().position() + dir * shootOffset;
    engine::GameObject* shot = engine().Instantiate(*projectilePrefab, at);
    if (projectileEffectPrefab) engine().Instantiate(*projectileEffectPrefab, at);
    if (shot) {
        if (auto* body = shot->GetComponent<ObjectPhysics>())
            body->SetRealVelocity(engine::Vector2{dir.x, dir.y} * projectileSpeed);
        else
            engine::Log::Error(ToString() + ": the projectile " + shot->name() +
                               " has no ObjectPhysics; it is not launched");
    }
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
}

}  // namespace game
