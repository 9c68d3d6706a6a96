/*
 * Keeps the sorting and material state that places and tints a world renderer. Awake turns a layer
 * name filled in through the reflected field into an identifier, registers with the Renderer
 * module, then runs the subclass hook. From then on sortKey works from the identifier alone, while
 * materialColor prefers the renderer's private material over the shared one.
 */
#include "engine/render/RendererComponent.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void RendererComponent::Reflect(TypeBuilder<RendererComponent>& t) {
    t.Field("sortingOrder", &RendererComponent::sortingOrder);
    t.Field("sortingLayerID", &RendererComponent::sortingLayerID_);
    t.Field("sortingLayerName", &RendererComponent::sortingLayerName_);
    t.Field("material", &RendererComponent::sharedMaterial_);
}

void RendererComponent::Awake() {
    Renderer& r = engine().Module<Renderer>();
    // A non-empty name replaces the reflected sortingLayerID, and it is resolved before subclass
    // code runs in OnRendererAwake.
    if (!sortingLayerName_.empty()) SetSortingLayerName(sortingLayerName_);
    r.Register(*this);
    OnRendererAwake();
}

Renderer* RendererComponent::renderer() const {
    return &engine().Module<Renderer>();
}

void RendererComponent::SetSortingLayerID(int id) {
    sortingLayerID_ = id;
    sortingLayerName_.clear();
}

std::string RendererComponent::sortingLayerName() const {
    return renderer()->sortingLayers().IDToName(sortingLayerID_);
}

void RendererComponent::SetSortingLayerName(const std::string& name) {
    const int id = renderer()->sortingLayers().NameToID(name);
    if (id < 0) {
        Log::Warning("Unknown sorting layer '" + name + "' on " + ToString() + "; the default layer is used");
        sortingLayerID_ = 0;
    } else {
        sortingLayerID_ = id;
    }
    sortingLayerName_.clear();
}

Material& RendererComponent::material() {
    // Copied once, so edits through the result stay on this renderer and leave the shared material
    // alone.
    if (!ownMaterial_) {
        ownMaterial_ =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
    }
    return *ownMaterial_;
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<const Material> m) {
    sharedMaterial_ = std::move(m);
    // The private copy would otherwise keep hiding the new material; references obtained from
    // material() end here.
    ownMaterial_.reset();
}

Color RendererComponent::materialColor() const {
    if (ownMaterial_) return ownMaterial_->color();
    return sharedMaterial_ ? sharedMaterial_->color() : Color::white();
}

// Rank gives the layer's position in the list, which can differ from its identifier.
WorldSortKey RendererComponent::sortKey() const {
    return {renderer()->sortingLayers().Rank(sortingLayerID_), sortingOrder, transform().position().z,
            gameObject().serial()};
}

}  // namespace engine
