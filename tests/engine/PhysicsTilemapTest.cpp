/*
 * Checks how a character map becomes solid ground: first the merging of filled cells into
 * rectangles, then the resulting collider under a moving and a resting body. Fewer rectangles mean
 * fewer joints for a body to catch on, and an edit of the map must rebuild them without breaking a
 * contact that still holds.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"

using namespace physics_test;
using Cell = TilemapCollider2D::CellRect;

namespace {

constexpr float kStep = 0.02f;

// Runs the merge alone, with no collider on the map. Only '#' is in the legend, so other
// characters count as empty.
std::vector<Cell> Merge(std::vector<std::string> rows) {
    Engine e;
    auto* map = e.CreateGameObject("Map").AddComponent<Tilemap>();
    map->legend = {{"#", "tiles/ground"}};
    map->rows = std::move(rows);
    return TilemapCollider2D::MergeCells(*map);
}

}  // namespace

// A rectangle is x, y, width, height in cells, with y counted up from the last string. Runs in
// neighbouring rows join only when start and width agree, so "  ##" above two full rows stays
// apart at y = 2.
TEST(PhysicsTilemap, TilesMergeIntoMaximalRowRunsJoinedAcrossRows) {
    EXPECT_EQ(Merge({"##########"}), (std::vector<Cell>{{0, 0, 10, 1}}));
    EXPECT_EQ(Merge({"####", "####", "####"}), (std::vector<Cell>{{0, 0, 4, 3}}));
    // A step: the top row is narrower, so it stays a rectangle of its own.
    EXPECT_EQ(Merge({"  ##", "####", "####"}), (std::vector<Cell>{{0, 0, 4, 2}, {2, 2, 2, 1}}));
    // Gaps split runs; unknown characters are empty.
    EXPECT_EQ(Merge({"##x##"}), (std::vector<Cell>{{0, 0, 2, 1}, {3, 0, 2, 1}}));
    EXPECT_TRUE(Merge({"   ", ""}).empty());
}

TEST(PhysicsTilemap, GroundIsSolidWithOneFlatTop) {
    Engine e;
    GameObject& level = e.CreateGameObject("Level");
    level.transform().SetPosition({-5.0f, -2.0f});
    auto* map = level.AddComponent<Tilemap>();
    map->legend = {{"#", "tiles/ground"}};
    map->rows = {"          ", "##########", "##########"};
    auto* ground = level.AddComponent<TilemapCollider2D>();
    // Two equal rows of ten merge into one box, 2 high from y = -2, so its top lies at 0 with no
    // joints.
    ASSERT_EQ(ground->fixtures().size(), 1u);
    EXPECT_NEAR(ground->bounds().yMax(), 0.0f, 1e-5f);
    const RaycastHit2D hit = e.Module<PhysicsWorld>().Raycast({3.3f, 1.0f}, {0.0f, -1.0f}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    // A body slides along the whole top with no gravity.
    GameObject& body = MakeBox(e, "Body", {-4.0f, 0.5f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    body.GetComponent<Rigidbody2D>()->SetVelocity({4.0f, 0.0f});
    e.RunFrames(80, kStep);
    // At speed 4 for 1.6 seconds it covers up to 6.4 units from x = -4; one that caught on the way
    // would not pass 2.
    EXPECT_GT(body.transform().position().x, 2.0f);
    // Box2D keeps touching boxes apart by their skin less the slop (0.015).
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsTilemap, ChangedCellsRebuildTheGroundWithoutLosingTheContact) {
    Engine e;
    GameObject& level = e.CreateGameObject("Level");
    auto* map = level.AddComponent<Tilemap>();
    map->legend = {{"#", "tiles/ground"}};
    map->rows = {"#####"};
    auto* ground = level.AddComponent<TilemapCollider2D>();
    level.AddComponent<ContactLog>();
    GameObject& body = MakeBox(e, "Body", {2.5f, 1.5f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, false, 1.0f);
    e.RunFrames(30, kStep);
    ASSERT_EQ(LogOf(body).Count("collision-enter"), 1);
    // The body stands over x = 2 to 3, so both edits miss it. They leave a run of four cells and a
    // single cell in another row, hence two fixtures.
    map->SetChar(0, 0, ' ');
    map->SetChar(0, 1, '#');
    e.RunFrames(5, kStep);
    EXPECT_EQ(ground->fixtures().size(), 2u);
    // A second enter here would mean that the rebuild had dropped the contact and begun it anew.
    EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter"}));
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.02f);
    // Removing the cells under it drops it.
    for (int x = 1; x < 5; ++x) map->SetChar(x, 0, ' ');
    e.RunFrames(30, kStep);
    EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter", "exit"}));
    EXPECT_LT(body.transform().position().y, 0.0f);
}
