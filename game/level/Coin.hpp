#pragma once

#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A collectible coin worth 1, 10, 30 or 50, or one of the level's green coins.
class Coin : public engine::Component {
  public:
    enum class Amount { one = 0, ten = 1, thirty = 2, fifty = 3, green = 4 };

    Amount type = Amount::one;

    static void Reflect(engine::TypeBuilder<Coin>& t);

    // The value table shared by collection and the level's coin count; a green coin (or anything past it) is
    // 0.
    static int ValueOf(Amount amount);
    int GetCoinValue() const { return ValueOf(type); }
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
