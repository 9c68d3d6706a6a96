#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Rect.hpp"
#include "engine/render/DrawCommand.hpp"

namespace engine {

// How a sprite meets the sprite masks: masks are rectangles (their sprite's bounds).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr std::pair<const char*, SpriteMaskInteraction> values[] = {
        {"None", SpriteMaskInteraction::None},
        {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};
};

// Draw order of world items: sorting layer rank, sorting order, then z (smaller z is nearer and drawn
// later), then creation order.
struct WorldSortKey {
    int layerRank = 0;
    int order = 0;
    float z = 0.0f;
    uint64_t serial = 0;
};

// The world items of one frame, in world units, sorted for drawing.
class RenderQueue {
  public:
    struct Item {
        WorldSortKey key;
        uint64_t sequence = 0;
        DrawCommand command;
    };

    void Clear();
    void SetMasks(std::vector<Rect> masks) { masks_ = std::move(masks); }
    const std::vector<Rect>& masks() const { return masks_; }

    void Add(const WorldSortKey& key, DrawCommand command);
    // A textured convex polygon (a sprite quad), clipped against the masks as it asks.
    void AddPolygon(const WorldSortKey& key, const std::shared_ptr<const Texture>& texture,
                    const std::vector<DrawVertex>& polygon, SpriteMaskInteraction interaction);
    // Sorted draw order; call after every Add.
    const std::vector<Item>& Sorted();
    size_t size() const { return items_.size(); }

    // Clips a convex polygon to the inside, or to the parts outside, of a rectangle; texture coordinates
    // follow.
    static std::vector<DrawVertex> ClipInside(const std::vector<DrawVertex>& polygon, const Rect& r);
    static std::vector<std::vector<DrawVertex>> ClipOutside(const std::vector<DrawVertex>& polygon,
                                                            const Rect& r);

  private:
    std::vector<Item> items_;
    std::vector<Rect> masks_;
    uint64_t sequence_ = 0;
    bool sorted_ = true;
};

}  // namespace engine
