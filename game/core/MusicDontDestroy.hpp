#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// The level music: outlives scene loads; when a level loads again, the older music object (found first)
// stays and becomes the new level manager's main music, and the new one is removed, so the track plays
// on across deaths.
class MusicDontDestroy : public engine::Component {
  public:
    // The objects with its tag found in its first frame, oldest first.
    std::vector<engine::Handle<engine::GameObject>> music;

    static void Reflect(engine::TypeBuilder<MusicDontDestroy>&) {}
    void Awake() override;
    void Start() override;
};

}  // namespace game
