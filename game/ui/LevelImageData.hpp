#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Component;
class GameObject;
class RawImage;
class Texture;
}  // namespace engine

namespace game {

// A level button's picture and colours: selecting the level shows its picture and fades the screen's
// tinted parts to its two colours (on scaled time).
struct LevelImageData {
    // Children carrying a raw image show the picture too.
    engine::Handle<engine::GameObject> itemParent;
    std::shared_ptr<const engine::Texture> itemTexture;
    engine::Handle<engine::RawImage> levelImage;
    engine::Color primaryColor = engine::Color::white();
    engine::Color secondaryColor = engine::Color::white();
    std::vector<engine::Handle<engine::GameObject>> primaryObjects;
    std::vector<engine::Handle<engine::GameObject>> secondaryObjects;

    static void Reflect(engine::FieldSet<LevelImageData>& f);

    // The colour routines run on host; earlier ones are not stopped.
    void UpdateLevelImageAndColors(float duration, engine::Component& host) const;
    // From the image's present colour to target over duration seconds of scaled time.
    static engine::Routine TransitionColor(engine::Handle<engine::RawImage> image, engine::Color target,
                                           float duration);
};

}  // namespace game
