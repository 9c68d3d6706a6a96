#pragma once

#include <functional>
#include <memory>
#include <string>

#include "PlayerTestSupport.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace combattest {

inline constexpr const char* kTiny = "templates/player/PimboTiny.json";
inline constexpr const char* kSmall = "templates/player/PimboSmall.json";
inline constexpr const char* kBig = "templates/player/PimboBig.json";
inline constexpr const char* kFire = "templates/player/PimboFire.json";

// The player fixture level with the game's own form, death and enemy templates. Forms replace their whole
// object, so the current player is always asked of the level manager.
class CombatTest : public playertest::PlayerLevelTest {
  protected:
    // A level floor far from the fixture's other pieces: ground top at y = 0 from x = -200 to -20.
    static constexpr float kX = -60.0f;

    std::shared_ptr<const engine::Template> Form(const std::string& path) {
        return engine().assets().Load<engine::Template>(path);
    }
    game::PimboMovement* Current() {
        game::GameManager* manager = game::GameManager::Instance();
        return manager ? manager->GetPlayer(0) : nullptr;
    }
    // A form standing on the floor at x, settled on the ground.
    game::PimboMovement& Standing(const std::string& form, float x = kX) {
        game::PimboMovement& m = Spawn({x, 1.5f}, form);
        EXPECT_TRUE(Settle()) << form;
        return m;
    }
    // Objects of that name that are live (not due for removal).
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& go : engine().objects()) n += go->name() == name && !go->destroyRequested();
        return n;
    }
    engine::GameObject* Live(const std::string& name) {
        for (const auto& go : engine().objects())
            if (go->name() == name && !go->destroyRequested()) return go.get();
        return nullptr;
    }
    template <class T = game::EnemyAI>
    T& Enemy(const std::string& path, engine::Vector2 at, bool wake = true) {
        engine::GameObject* go = engine().Instantiate(path, engine::Vector3(at.x, at.y, 0.0f));
        EXPECT_NE(go, nullptr) << path;
        T* enemy = go->GetComponent<T>();
        EXPECT_NE(enemy, nullptr) << path;
        if (wake) {
            Steps(1);
            enemy->OnBecameVisible();
        }
        return *enemy;
    }
    // A template written inline.
    static std::shared_ptr<const engine::Template> Inline(const std::string& name, const std::string& json) {
        return std::make_shared<engine::Template>("inline/" + name + ".json", nlohmann::json::parse(json));
    }
    // Steps until the condition holds; the number of steps taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        return -1;
    }
    static float Alpha(const game::PimboMovement& m) {
        return m.GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

}  // namespace combattest
