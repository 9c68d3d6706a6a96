// Cost of one physics step in a crowded level: kinematic walkers that move themselves by ray casts (11 rays
// each per step, as an enemy does: 3 wall, 3 ground, 3 ceiling, a ledge and a lava probe) on a tile level,
// with dynamic crates falling and resting on it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"

using namespace engine;

namespace {

constexpr int kLevelWidth = 500;
// Floors lie at heights 0, 6, 12 and 18 in a map 4 * 6 = 24 cells high.
constexpr int kFloors = 4;
constexpr int kFloorGap = 6;
constexpr float kStep = 0.02f;

// Walks at constant speed and turns at walls and ledges. The probe runs before the move, so a turn
// already applies to the same step. With castRays off it keeps its direction, which leaves the
// cost of moving the body without the cost of its rays.
class BenchWalker : public Component {
  public:
    float dir = 1.0f;
    float speed = 2.0f;
    bool castRays = true;
    LayerMask ground;
    LayerMask walls;

    void FixedUpdate() override {
        const float h = engine().time().fixedDeltaTime();
        if (castRays) Probe(h);
        transform().Translate(Vector3(dir * speed * h, 0.0f, 0.0f));
    }

  private:
    // Casts the same 11 rays on each call. The ground, ceiling and last downward casts are there
    // for their cost and their results are dropped; just the wall and ledge results steer the
    // walker.
    void Probe(float h) {
        auto& world = engine().Module<PhysicsWorld>();
        const Vector2 p = transform().position();
        // Distance covered in one step plus a margin: at speed 2 and a step of 0.02 this is 0.04 +
        // 0.05 = 0.09. The wall rays start 0.4 ahead of the centre, at the edge of the 0.8 wide
        // box.
        const float reach = speed * h + 0.05f;
        bool blocked = false;
        for (float dy : {-0.35f, 0.0f, 0.35f}) {
            for (const RaycastHit2D& hit :
                 world.RaycastAll(p + Vector2(0.4f * dir, dy), {dir, 0.0f}, reach, walls)) {
                // The walls mask includes the walker's own layer, so its own box has to be passed
                // over. The break below leaves just the hit loop, so the other wall rays are still
                // cast and the count stays at 11.
                if (hit.collider == GetComponent<Collider2D>()) continue;
                blocked = true;
                break;
            }
        }
        for (float dx : {-0.35f, 0.0f, 0.35f})
            world.Raycast(p + Vector2(dx, -0.3f), {0.0f, -1.0f}, 0.3f, ground);
        for (float dx : {-0.35f, 0.0f, 0.35f})
            world.Raycast(p + Vector2(dx, 0.3f), {0.0f, 1.0f}, 0.3f, ground);
        // Looks from 0.45 to 0.65 below the centre, just ahead of the walker. The box reaches
        // 0.475 below the centre, so finding nothing here means there is no floor under the next
        // stretch.
        const bool ledge = !world.Raycast(p + Vector2(0.45f * dir, -0.45f), {0.0f, -1.0f}, 0.2f, ground);
        world.Raycast(p, {0.0f, -1.0f}, 1.0f, ground);
        if (blocked || ledge) dir = -dir;
    }
};

struct Level {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int rayCount = 0;

    Level(int walkers, int crates, bool castRays) {
        Engine& e = *engine;
        // The names must be set before GetMask looks them up, and the numbers must match the
        // SetLayer calls for the tiles and walkers.
        e.layers().SetName(8, "Ground");
        e.layers().SetName(9, "Enemy");
        const LayerMask ground = e.layers().GetMask({"Ground"});
        const LayerMask walls = e.layers().GetMask({"Ground", "Enemy"});
        BuildTiles(e);
        for (int i = 0; i < walkers; ++i) {
            // Deals the walkers out to the floors in turn. With 1000 walkers each floor gets 250,
            // spaced 494 / 251, or about 1.97, apart. The + 1 also keeps the divisor above zero
            // when there are fewer walkers than floors.
            const int floor = i % kFloors;
            const float x =
                3.0f + static_cast<float>(i / kFloors) * (kLevelWidth - 6.0f) / (walkers / kFloors + 1);
            GameObject& go = e.CreateGameObject(std::string("Walker") + std::to_string(i));
            go.SetLayer(9);
            go.transform().SetPosition({x, static_cast<float>(floor * kFloorGap) + 1.0f + 0.5f});
            go.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* box = go.AddComponent<BoxCollider2D>();
            box->SetSize({0.8f, 0.95f});
            box->SetIsTrigger(true);
            auto* w = go.AddComponent<BenchWalker>();
            w->dir = i % 2 ? 1.0f : -1.0f;
            w->castRays = castRays;
            w->ground = ground;
            w->walls = walls;
        }
        for (int i = 0; i < crates; ++i) {
            GameObject& go = e.CreateGameObject(std::string("Crate") + std::to_string(i));
            // Crates 0.9 wide stand 2.4 apart, so they start clear of each other; 200 of them end
            // at x = 482.6, inside the 500 cell width.
            go.transform().SetPosition(
                {5.0f + static_cast<float>(i) * 2.4f, 3.0f + static_cast<float>(i % 3)});
            go.AddComponent<Rigidbody2D>();
            go.AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
        }
        rayCount = castRays ? walkers * 11 : 0;
        // Let the crates land so the measured steps carry resting contacts.
        e.RunFrames(50, kStep);
    }

    static void BuildTiles(Engine& e) {
        GameObject& go = e.CreateGameObject("Level");
        go.SetLayer(8);
        auto* map = go.AddComponent<Tilemap>();
        map->legend = {{"#", "tiles/ground"}};
        const int height = kFloors * kFloorGap;
        // Rows are stored from the top down while y counts up from the bottom, so the loop runs
        // backwards and pushes y = 23 first.
        for (int y = height - 1; y >= 0; --y) {
            std::string row(kLevelWidth, ' ');
            const int inFloor = y % kFloorGap;
            for (int x = 0; x < kLevelWidth; ++x) {
                const bool wall = x == 0 || x == kLevelWidth - 1;
                // Floors with a hole every 40 cells on the upper ones; a pillar now and then.
                const bool floor = inFloor == 0 && (y == 0 || x % 40 != 20);
                // Pillars stand one cell above a floor, at x = 30, 87, 144 and so on.
                const bool pillar = inFloor == 1 && x % 57 == 30;
                if (wall || floor || pillar) row[static_cast<size_t>(x)] = '#';
            }
            map->rows.push_back(row);
        }
        go.AddComponent<TilemapCollider2D>();
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    // Declared before the level so that it is in place during construction and is destroyed after
    // it.
    LogCapture quiet;
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) level.engine->Frame(kStep);
    // Worked out from the walker count, not measured; the pair count below is read once, after the
    // last step.
    state.counters["rays/step"] = level.rayCount;
    state.counters["pairs"] = static_cast<double>(level.engine->Module<PhysicsWorld>().contactPairCount());
}

}  // namespace

// The first two cases differ just in the rays, so their difference is the cost of the casts. The
// third has no walkers and gives the cost of the crates and tiles.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"kinematic", "dynamic", "rays"})
    ->Args({1000, 200, 1})
    ->Args({1000, 200, 0})
    ->Args({0, 200, 0})
    ->Unit(benchmark::kMicrosecond);
