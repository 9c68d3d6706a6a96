#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A collectible coin worth 1, 10, 30 or 50, or one of the level's green coins. Touched by the player it is
// collected; released by a block it pops up and collects itself.
class Coin : public engine::Component {
  public:
    enum class Amount { one = 0, ten = 1, thirty = 2, fifty = 3, green = 4 };

    Amount type = Amount::one;
    float bounceTime = 0.5f;  // seconds of the pop-up arc; 0 or less plays the pop-up animation instead
    float bounceHeight = 2.0f;
    engine::Vector2 originalPosition;
    std::string popUpAnimationName = "PopUp";
    std::shared_ptr<const engine::AudioClip> coinSound;  // its length also times the coin's removal
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::BoxCollider2D> boxCollider2D;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<Coin>& t);

    // The value table shared by collection and the level's coin count; a green coin (or anything past it) is
    // 0.
    static int ValueOf(Amount amount);
    int GetCoinValue() const { return ValueOf(type); }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Sound, then the value, then hidden; every coin but a green one is removed when its sound has played.
    virtual void OnCoinCollected();
    void AddCoinAmount();
    void PlayCoinSound();
    void DisableCoinVisuals();
    // Released by a block: the arc (or the pop-up animation), then the value and the removal.
    void PopUp();
    void AddCoinAmountAndDestroy();
    engine::Routine MoveCoin();

  private:
    float SoundLength() const;
    void SetColliderEnabled(bool on) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Coin::Amount> {
    static constexpr std::pair<const char*, game::Coin::Amount> values[] = {
        {"one", game::Coin::Amount::one},       {"ten", game::Coin::Amount::ten},
        {"thirty", game::Coin::Amount::thirty}, {"fifty", game::Coin::Amount::fifty},
        {"green", game::Coin::Amount::green},
    };
};
