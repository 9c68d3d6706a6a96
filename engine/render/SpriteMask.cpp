/*
 * Registers the mask with the Renderer module on Awake and computes the world box around its quad.
 */
#include "engine/render/SpriteMask.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Field("sprite", &SpriteMask::sprite);
}

void SpriteMask::Awake() {
    engine().Module<Renderer>().RegisterMask(*this);
}

Rect SpriteMask::bounds() const {
    // Without a sprite the mask is a unit square centred on the object.
    const Rect local = sprite ? sprite->localBounds() : Rect(-0.5f, -0.5f, 1.0f, 1.0f);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // A rotation can make any corner the outermost: a unit square turned by 45 degrees needs a box
    // about 1.41 wide.
    for (Vector2 c : {local.min(), Vector2{local.xMax(), local.yMin()}, local.max(),
                      Vector2{local.xMin(), local.yMax()}}) {
        const Vector3 w = transform().TransformPoint(Vector3(c.x, c.y, 0.0f));
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
