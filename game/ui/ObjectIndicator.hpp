#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

namespace game {

// Where the one indicator goes, and what it shows, when an object is selected.
struct ObjectIndicatorSettings {
    engine::Handle<engine::GameObject> targetObject;
    std::shared_ptr<const engine::Sprite> indicatorSprite;
    engine::Vector3 indicatorPosition;

    static void Reflect(engine::FieldSet<ObjectIndicatorSettings>& f);
};

// Moves one indicator next to whichever listed object is selected, with that object's sprite; hidden when
// the selection is not listed.
class ObjectIndicator : public engine::Component {
  public:
    std::vector<ObjectIndicatorSettings> objectSettings;
    engine::Handle<engine::GameObject> existingIndicator;

    static void Reflect(engine::TypeBuilder<ObjectIndicator>& t);
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The first entry for the object; nullptr when there is none.
    const ObjectIndicatorSettings* GetObjectSettings(const engine::GameObject* object) const;
    void UpdateIndicator();

  private:
    const ObjectIndicatorSettings* currentSettings = nullptr;
    engine::Handle<engine::Image> indicatorImage;
};

}  // namespace game
