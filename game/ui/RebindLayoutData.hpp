#pragma once

#include <string>

#include "engine/core/FieldSet.hpp"
#include "game/ui/MobileRebindingData.hpp"

namespace game {

// One named binding layout: the binding-override text of the whole action set and the on-screen buttons.
struct RebindLayoutData {
    std::string rebindJSON;
    MobileRebindingData mobileData;

    static void Reflect(engine::FieldSet<RebindLayoutData>& f);
};

}  // namespace game
