/*
 * Names the fields of a layout and of its button entries for FieldSet; a member added to either
 * struct joins that set only when it is listed here too.
 */
#include "game/ui/MobileRebindingData.hpp"

namespace game {

void MobileRebindingData::MobileButtonData::Reflect(engine::FieldSet<MobileButtonData>& f) {
    f.Field("posX", &MobileButtonData::posX);
    f.Field("posY", &MobileButtonData::posY);
    f.Field("scale", &MobileButtonData::scale);
}

void MobileRebindingData::Reflect(engine::FieldSet<MobileRebindingData>& f) {
    f.Field("buttonPressedOpacity", &MobileRebindingData::buttonPressedOpacity);
    f.Field("buttonUnpressedOpacity", &MobileRebindingData::buttonUnpressedOpacity);
    f.Field("buttonData", &MobileRebindingData::buttonData);
}

}  // namespace game
