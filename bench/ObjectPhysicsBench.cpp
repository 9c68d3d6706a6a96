// 500 awake object-physics bodies walking, turning and falling in a tile level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/GameTypes.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace {

constexpr int kBodies = 500;
constexpr int kLevelWidth = 200;
constexpr float kStep = 0.02f;

// Closed ground, raised blocks that act as walls, and floating platforms to walk off and fall from.
std::vector<std::string> LevelRows() {
    // Row 0 is the top of the level, so larger row numbers lie lower.
    std::vector<std::string> rows(12, std::string(kLevelWidth, ' '));
    for (int x = 0; x < kLevelWidth; ++x) {
        rows[10][x] = rows[11][x] = '#';
        // Blocks two tiles high stand on the ground at x = 11, 34, 57 and so on.
        if (x % 23 == 11) rows[9][x] = rows[8][x] = '#';
        // Platforms are eight tiles wide, from x = 30, 71, 112 and 153; the one from 194 is cut
        // short by the level's edge.
        if (x % 41 >= 30 && x % 41 < 38) rows[5][x] = '#';
    }
    // Raises both ends two tiles above the ground so that walkers meet a wall there.
    rows[10][0] = rows[9][0] = rows[8][0] = '#';
    rows[10][kLevelWidth - 1] = rows[9][kLevelWidth - 1] = rows[8][kLevelWidth - 1] = '#';
    return rows;
}

// Builds the populated level in its constructor and keeps console logging off for as long as it
// lives. The pointers in bodies_ refer to components that belong to the engine's objects, so they
// are usable only while engine_ exists.
class BodyLevel {
  public:
    BodyLevel() {
        engine::Log::SetConsoleEnabled(false);
        engine::EngineConfig config;
        config.contentDir = PIMBO_CONTENT_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        game::RegisterGameTypes(engine_->registry());
        // Both layer numbers are used as shift counts below, so the engine must know both names.
        const int ground = engine_->layers().NameToLayer("Ground");
        const int enemy = engine_->layers().NameToLayer("Enemy");

        engine::GameObject& level = engine_->CreateGameObject("Tiles");
        level.SetLayer(ground);
        auto* map = level.AddComponent<engine::Tilemap>();
        map->rows = LevelRows();
        map->legend = {{"#", "tiles/ground"}};
        level.AddComponent<engine::TilemapCollider2D>();

        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject& go = engine_->CreateGameObject("Walker" + std::to_string(i));
            go.SetLayer(enemy);
            // Spreads the bodies over 190 columns and shifts each further round by 0.3. Body 200
            // is in round 1, column 10, so x = 1.5 + 10 + 0.3 = 11.8.
            const float x = 1.5f + static_cast<float>(i % 190) + 0.3f * static_cast<float>(i / 190);
            go.transform().SetPosition({x, 8.5f + 1.2f * static_cast<float>(i % 3), 0.0f});
            go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* box = go.AddComponent<engine::BoxCollider2D>();
            box->SetIsTrigger(true);
            auto* body = go.AddComponent<game::ObjectPhysics>();
            body->floorMask = 1u << ground;
            // The bodies are on the enemy layer themselves, so this mask covers other walkers as
            // well as tiles.
            body->wallMask = (1u << ground) | (1u << enemy);
            // Periods of 3 and 2 share no factor, so the six combinations of starting height and
            // direction occur about equally often.
            body->DontFallOffLedges = i % 3 == 0;
            body->movingLeft = i % 2 == 0;
            bodies_.push_back(body);
        }
        engine_->RunFrames(50, kStep);  // settle: everyone has landed or is falling
    }
    ~BodyLevel() { engine::Log::SetConsoleEnabled(true); }

    engine::Engine& engine() { return *engine_; }
    const std::vector<game::ObjectPhysics*>& bodies() const { return bodies_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<game::ObjectPhysics*> bodies_;
};

// One frame with one physics step: the bodies' ray-cast steps, the world step and the trigger sets.
void BM_FrameWith500Bodies(benchmark::State& state) {
    // Building and settling the level happens before the loop and is therefore not timed.
    BodyLevel level;
    for (auto _ : state) level.engine().Frame(kStep);
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_FrameWith500Bodies)->Unit(benchmark::kMicrosecond);

// The bodies' ray-cast steps alone (the game's share of a physics step).
void BM_RayCastStepsOf500Bodies(benchmark::State& state) {
    BodyLevel level;
    for (auto _ : state) {
        // Calls the step directly instead of running a frame, which keeps the world step out of
        // the measured time.
        for (game::ObjectPhysics* body : level.bodies()) body->UpdatePosition();
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_RayCastStepsOf500Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
