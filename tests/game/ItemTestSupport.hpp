#pragma once

#include <memory>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/core/GlobalVariables.hpp"

namespace itemtest {

// The player fixture level with the game's own coin, item and block templates, on the fixture's long floor
// (top at y = 0).
class ItemTest : public combattest::CombatTest {
  protected:
    static constexpr float kX = combattest::CombatTest::kX;

    engine::GameObject& Make(const std::string& path, engine::Vector2 at) {
        engine::GameObject* go = engine().Instantiate(path, engine::Vector3(at.x, at.y, 0.0f));
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    template <class T>
    T& Make(const std::string& path, engine::Vector2 at) {
        T* c = Make(path, at).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    static int Score() { return game::GlobalVariables::score; }
    static int Coins() { return game::GlobalVariables::coinCount; }
    static int Lives() { return game::GlobalVariables::lives; }

    // A collision of the player's collider as the block receives it: one contact point with the normal
    // pointing from the player toward the block and the given normal impulse.
    static engine::Collision2D Contact(game::PimboMovement& player, engine::Vector2 normal, float impulse) {
        engine::Collision2D c;
        c.gameObject = &player.gameObject();
        c.collider = player.GetComponent<engine::Collider2D>();
        c.transform = &player.transform();
        engine::ContactPoint2D point;
        point.normal = normal;
        point.normalImpulse = impulse;
        c.contacts.push_back(point);
        return c;
    }
};

}  // namespace itemtest
