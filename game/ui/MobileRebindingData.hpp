#pragma once

#include <map>
#include <string>

#include "engine/core/FieldSet.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

// The on-screen buttons of one binding layout: the two opacities and each button's place and size.
struct MobileRebindingData {
    // One button's anchored position in its parent (canvas units) and its scale (x and y; z stays 1).
    struct MobileButtonData {
        float posX = 0.0f;
        float posY = 0.0f;
        float scale = 1.0f;

        engine::Vector2 position() const { return {posX, posY}; }
        void SetPosition(engine::Vector2 p) {
            posX = p.x;
            posY = p.y;
        }

        static void Reflect(engine::FieldSet<MobileButtonData>& f);
    };

    static constexpr float DefaultPressedOpacity = 0.38f;
    static constexpr float DefaultUnpressedOpacity = 0.38f;

    float buttonPressedOpacity = DefaultPressedOpacity;
    float buttonUnpressedOpacity = DefaultUnpressedOpacity;
    // By buttonID; a button without an entry keeps the position and scale it has.
    std::map<std::string, MobileButtonData> buttonData;

    static void Reflect(engine::FieldSet<MobileRebindingData>& f);
};

using MobileButtonData = MobileRebindingData::MobileButtonData;

}  // namespace game
