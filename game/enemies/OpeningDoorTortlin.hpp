#pragma once

#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/TortlinController.hpp"

namespace game {

// A shelled enemy whose moving shell raises an event when it runs into a given door.
class OpeningDoorTortlin : public TortlinController {
  public:
    engine::Handle<engine::GameObject> door;
    engine::EventList<> onDoorHit;

    static void Reflect(engine::TypeBuilder<OpeningDoorTortlin>& t);

    void onTouchWall(engine::GameObject& other) override;
};

}  // namespace game
