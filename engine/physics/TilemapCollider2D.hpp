#pragma once

#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class Tilemap;

// Static ground from the Tilemap on the same object: its tiles merged into few rectangles (maximal runs per
// row, then runs of equal extent joined across rows), so flat ground has one top edge and no seams to catch
// on. Rebuilt when the cells change.
class TilemapCollider2D : public Collider2D {
  public:
    struct CellRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const CellRect&) const = default;
    };

    static std::vector<CellRect> MergeCells(const Tilemap& map);
    const std::vector<CellRect>& cells() const;

  protected:
    void WorldQuads(std::vector<ColliderQuad>& out) const override;
    bool SourceChanged() const override;
    void MarkSourceBuilt() override;

  private:
    const Tilemap* tilemap() const;

    mutable std::vector<CellRect> cells_;
    mutable const Tilemap* cellsOf_ = nullptr;
    mutable uint64_t cellsVersion_ = ~uint64_t{0};
    uint64_t builtVersion_ = ~uint64_t{0};
    const Tilemap* builtOf_ = nullptr;
    mutable bool warned_ = false;
};

}  // namespace engine
