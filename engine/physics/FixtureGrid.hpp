#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

class b2Fixture;
class b2World;

namespace engine {

// A uniform grid over the fixtures' boxes, for the short queries the game makes by the thousand each step
// (a walker's rays, a ledge probe). Box2D's own tree grows deep and loose over a level of long ground strips
// and many moving bodies; a grid answers a small box in a few cells. It finds the same fixtures a Box2D
// box query finds among those that can touch the box (their box overlaps it), and is built again on the
// first query after the world changed.
class FixtureGrid {
  public:
    // The world moved, made or removed a body or fixture.
    void Invalidate() { valid_ = false; }
    // Fixtures of enabled bodies on a layer of the mask whose box overlaps [lo, hi], each once, in no
    // particular order. Layers are read at the build: a layer change counts as a change of the world.
    void Query(const b2World& world, b2Vec2 lo, b2Vec2 hi, uint32_t layerMask, std::vector<b2Fixture*>& out);

  private:
    struct Item {
        b2Fixture* fixture;
        b2Vec2 lo;
        b2Vec2 hi;
        uint32_t layerBit;
    };
    void Rebuild(const b2World& world);
    bool Stale(const b2World& world) const;
    int CellX(float x) const;
    int CellY(float y) const;

    bool valid_ = false;
    int bodyCount_ = -1;
    int proxyCount_ = -1;
    std::vector<Item> items_;
    // Cells row by row; the items of cell i are cellItems_[cellStart_[i] .. cellStart_[i + 1]).
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> cellItems_;
    // Query stamps, one per item, so an item spanning several cells is reported once.
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    b2Vec2 origin_{0.0f, 0.0f};
    float cellSize_ = 2.0f;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace engine
