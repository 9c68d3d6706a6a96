/*
 * Binds the names rebindJSON and mobileData to the layout record's two members.
 */
#include "game/ui/RebindLayoutData.hpp"

namespace game {

void RebindLayoutData::Reflect(engine::FieldSet<RebindLayoutData>& f) {
    f.Field("rebindJSON", &RebindLayoutData::rebindJSON);
    f.Field("mobileData", &RebindLayoutData::mobileData);
}

}  // namespace game
