#pragma once

#include <functional>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/core/Layers.hpp"

namespace zonetest {

// Zones on the player fixture level, touched by the game's own player forms or by stand-in colliders whose
// contacts the tests hand to a zone's hooks.
class ZoneTest : public combattest::CombatTest {
  protected:
    int Layer(const std::string& name) { return engine().layers().NameToLayer(name); }

    // A bodyless trigger box.
    engine::GameObject& Zone(const std::string& name, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject& go = engine().CreateGameObject(name);
        go.transform().SetPosition(center);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go;
    }
    // A stand-in collider far from everything.
    engine::Collider2D& Toucher(const std::string& tag, const std::string& layer = "Default") {
        engine::GameObject& go = engine().CreateGameObject("Toucher");
        go.SetTag(tag);
        go.SetLayer(Layer(layer));
        go.transform().SetPosition(engine::Vector3(500, 500, 0));
        return *go.AddComponent<engine::BoxCollider2D>();
    }
    // A player form floating still at an exact spot.
    game::PimboMovement& Floating(engine::Vector2 at) {
        game::PimboMovement& m = Spawn(at);
        m.frozen = true;
        body().SetGravityScale(0.0f);
        body().SetVelocity({0, 0});
        return m;
    }
    // Steps until the condition holds; the number of steps taken, or -1.
    int StepsUntilTrue(const std::function<bool()>& done, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace zonetest
