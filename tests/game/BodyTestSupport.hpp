#pragma once

#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace gametest {

// Scenes of object-physics bodies built in code on a real physics world stepped at 0.02 s.
class BodyTest : public GameTest {
  protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kGround = 3;
    static constexpr int kPlayer = 6;
    static constexpr int kEnemy = 7;
    static constexpr int kLava = 8;

    BodyTest() {
        engine::Layers& layers = engine().layers();
        layers.SetName(kGround, "Ground");
        layers.SetName(kPlayer, "Player");
        layers.SetName(kEnemy, "Enemy");
        layers.SetName(kLava, "Lava");
    }

    static uint32_t Mask(int layer) { return 1u << layer; }

    // A bodyless collider centred at `center`.
    engine::GameObject& Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                            int layer = kGround, const std::string& tag = "Untagged", bool trigger = false) {
        engine::GameObject& go = engine().CreateGameObject(name);
        go.SetLayer(layer);
        go.SetTag(tag);
        go.transform().SetPosition(center);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    // Ground whose top face is at `top`, from x0 to x1.
    engine::GameObject& Floor(float x0, float x1, float top = 0.0f, const std::string& tag = "Untagged") {
        return Box("Floor", {(x0 + x1) / 2.0f, top - 0.5f}, {x1 - x0, 1.0f}, kGround, tag);
    }

    // A body of type T (ObjectPhysics or a subclass) on a kinematic body with a trigger box of its size.
    template <class T = game::ObjectPhysics>
    T& Body(engine::Vector2 center, engine::Vector2 size = {1.0f, 1.0f}, int layer = kEnemy,
            const std::string& name = "Body", engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine().CreateGameObject(name, parent);
        go.SetLayer(layer);
        go.transform().SetPosition(center);
        go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        T* body = go.AddComponent<T>();
        body->width = size.x;
        body->height = size.y;
        body->floorMask = Mask(kGround);
        body->wallMask = Mask(kGround);
        return *body;
    }

    // A body with a collider but no 2D physics body.
    game::ObjectPhysics& BareBody(engine::Vector2 center, const std::string& name) {
        engine::GameObject& go = engine().CreateGameObject(name);
        go.SetLayer(kEnemy);
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* body = go.AddComponent<game::ObjectPhysics>();
        body->floorMask = Mask(kGround);
        body->wallMask = Mask(kGround);
        return *body;
    }

    void Steps(int n) { engine().RunFrames(n, kStep); }

    static engine::Vector3 Pos(const engine::Component& c) { return c.transform().position(); }
};

}  // namespace gametest
