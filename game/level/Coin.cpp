/*
 * Collects a coin by touch or by pop-up. A touch runs OnCoinCollected, which counts the coin at
 * once, while PopUp counts it when the arc or animation is over, through AddCoinAmountAndDestroy.
 * Both credit through AddCoinAmount, turn the collider off and delay the removal by the length of
 * the sound, so the clip is not cut short. Green coins are handed to GameManager as objects
 * instead of as a value.
 */
#include "game/level/Coin.hpp"

#include <array>
#include <numbers>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void Coin::Reflect(engine::TypeBuilder<Coin>& t) {
    t.Field("type", &Coin::type)
        .Field("bounceTime", &Coin::bounceTime)
        .Field("bounceHeight", &Coin::bounceHeight)
        .Field("originalPosition", &Coin::originalPosition)
        .Field("popUpAnimationName", &Coin::popUpAnimationName)
        .Field("coinSound", &Coin::coinSound)
        .Field("spriteRenderer", &Coin::spriteRenderer)
        .Field("boxCollider2D", &Coin::boxCollider2D)
        .Field("audioSource", &Coin::audioSource);
    t.Method("OnCoinCollected", &Coin::OnCoinCollected)
        .Method("AddCoinAmount", &Coin::AddCoinAmount)
        .Method("PlayCoinSound", &Coin::PlayCoinSound)
        .Method("DisableCoinVisuals", &Coin::DisableCoinVisuals)
        .Method("PopUp", &Coin::PopUp)
        .Method("AddCoinAmountAndDestroy", &Coin::AddCoinAmountAndDestroy);
}

// The enum's number is the index, so the array must keep the order of Amount: thirty is 2 and
// gives 30, while green is 4, past the last entry, and gives 0. Negative values give 0 as well.
int Coin::ValueOf(Amount amount) {
    static constexpr std::array<int, 4> values{1, 10, 30, 50};
    const int index = static_cast<int>(amount);
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

void Coin::Awake() {
    // The sprite may sit on a child object, while the collider and the audio source are looked up
    // on the coin itself.
    spriteRenderer = engine::HandleOf(GetComponentInChildren<engine::SpriteRenderer>());
    boxCollider2D = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
}

void Coin::Start() {
    // Without a sound the coin still counts; it is removed at once instead of when its sound ends.
    if (!coinSound)
        engine::Log::Error("Coin '" + gameObject().name() +
                           "': required 'coinSound' is missing; it plays no sound and is removed at once");
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) OnCoinCollected();
}

void Coin::OnCoinCollected() {
    PlayCoinSound();
    AddCoinAmount();
    DisableCoinVisuals();
    // A green coin stays in the scene, hidden and with its collider off. The others wait for the
    // clip, or 0 s without one.
    if (type != Amount::green) engine().Destroy(gameObject(), SoundLength());
}

void Coin::AddCoinAmount() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        // Without a manager nothing is counted, but the callers still go on to remove the coin.
        engine::Log::Warning("Coin '" + gameObject().name() + "' collected without a level manager");
        return;
    }
    if (type == Amount::green) {
        manager->CollectGreenCoin(&gameObject());
    } else {
        manager->AddCoin(GetCoinValue());
    }
}

void Coin::PlayCoinSound() {
    // Looked up again for a source that was not there when Awake ran.
    if (!audioSource) audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!audioSource) {
        engine::Log::Warning("Coin '" + gameObject().name() + "': the coin template has no AudioSource");
        return;
    }
    if (coinSound) audioSource->PlayOneShot(coinSound);
}

void Coin::DisableCoinVisuals() {
    SetColliderEnabled(false);
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->SetEnabled(false);
}

// Green coins take the ordinary collection path. The others follow the arc when bounceTime is
// positive, or else a timed call after the animation.
void Coin::PopUp() {
    if (type == Amount::green) {
        engine::Log::Warning("WARNING: Green coin pop-up not implemented yet!!");
        OnCoinCollected();
        return;
    }
    const engine::Vector3 p = transform().position();
    // This is the base of the arc; MoveCoin adds its height to this y on each frame.
    originalPosition = {p.x, p.y};
    // Out of the player's reach on both paths, so a popped coin is never collected twice.
    SetColliderEnabled(false);
    const std::string state = popUpAnimationName.empty() ? "PopUp" : popUpAnimationName;
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator) animator->Play(state);
    engine::Log::Info("Coin pop-up: " + state);
    PlayCoinSound();
    if (bounceTime > 0.0f) {
        StartCoroutine(MoveCoin(), "MoveCoin");
        // MoveCoin credits the coin itself when it ends, so falling through to the Invoke below
        // would count it twice.
        return;
    }
    // Without an animator the length is 0 and the value is credited with no added delay.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    Invoke("AddCoinAmountAndDestroy", length);
}

void Coin::AddCoinAmountAndDestroy() {
    AddCoinAmount();
    engine().Destroy(gameObject(), SoundLength());
}

// The height follows half a sine wave. With bounceTime 0.5 and bounceHeight 2, the coin is about
// 1.41 up at 0.125 s, 2 up at 0.25 s and back at its base at 0.5 s. Only y is driven: x keeps its
// current value and z is set to 0.
engine::Routine Coin::MoveCoin() {
    SetColliderEnabled(false);
    float t = 0.0f;
    while (t < bounceTime) {
        t += engine().time().deltaTime();
        const float y =
            originalPosition.y + std::sin(t * std::numbers::pi_v<float> / bounceTime) * bounceHeight;
        transform().SetPosition({transform().position().x, y, 0.0f});
        co_await engine::Wait::NextFrame();
    }
    // Hidden first, because the object lives on until its sound has played.
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->SetEnabled(false);
    AddCoinAmountAndDestroy();
}

float Coin::SoundLength() const {
    return coinSound ? coinSound->length() : 0.0f;
}

void Coin::SetColliderEnabled(bool on) const {
    if (engine::BoxCollider2D* box = boxCollider2D.get()) box->SetEnabled(on);
}

}  // namespace game
