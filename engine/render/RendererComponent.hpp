#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderQueue.hpp"

namespace engine {

class Renderer;

// Base of everything drawn in the world (sprites, tilemaps, particles, world text). It has world bounds,
// a sorting layer and order, a material, and the became-visible state the renderer keeps for it.
class RendererComponent : public Component {
  public:
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<RendererComponent>& t);
    bool IsGameBehaviour() const override { return false; }
    // Registers with the renderer; subclasses add their own work in OnRendererAwake.
    void Awake() final;

    // World rectangle covered; empty (zero size) when there is nothing to draw.
    virtual Rect bounds() const = 0;
    // Adds this frame's world draw items.
    virtual void Collect(RenderQueue& queue) = 0;
    // Once per frame on scaled time, after the frame's routines (particles simulate here).
    virtual void AdvanceFrame(float /*scaledDelta*/) {}

    // True while inside the view of any enabled camera (as last delivered by the hooks).
    bool isVisible() const { return visible_; }

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);

    // The renderer's own material (a copy of the shared one made on first use), as sprite renderers have.
    Material& material();
    std::vector<Material*> materials() { return {&material()}; }
    const std::shared_ptr<const Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<const Material> m);
    // The colour the material multiplies each draw with.
    Color materialColor() const;

    WorldSortKey sortKey() const;

  protected:
    virtual void OnRendererAwake() {}
    Renderer* renderer() const;

  private:
    friend class Renderer;
    std::string sortingLayerName_;
    int sortingLayerID_ = 0;
    std::shared_ptr<const Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;
    bool visible_ = false;
};

}  // namespace engine
