#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

// A rectangle of a local size (without scale) around the offset; it follows its object's world scale.
class BoxCollider2D : public Collider2D {
  public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

    Vector2 size() const { return size_; }
    // Writing the size it has does nothing; a real resize keeps the contacts and the body's mass.
    void SetSize(Vector2 size);

  protected:
    void WorldQuads(std::vector<ColliderQuad>& out) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
