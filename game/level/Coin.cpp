#include "game/level/Coin.hpp"

#include <array>

namespace game {

void Coin::Reflect(engine::TypeBuilder<Coin>& t) {
    t.Field("type", &Coin::type);
}

int Coin::ValueOf(Amount amount) {
    static constexpr std::array<int, 4> values{1, 10, 30, 50};
    const int index = static_cast<int>(amount);
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

}  // namespace game
