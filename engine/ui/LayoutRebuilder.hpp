#pragma once

namespace engine {

class Engine;
class RectTransform;

// Arranges layout groups now instead of waiting for the next draw.
class LayoutRebuilder {
  public:
    // Every layout group in the element and below it, outer groups first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Every active layout group of the scene, outer groups first.
    static void RebuildAll(Engine& engine);
};

}  // namespace engine
