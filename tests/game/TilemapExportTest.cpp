/*
 * Builds small tilemaps in a rig and checks what the export tools make of them, down to single
 * pixels. The work has two steps: Empacar measures the used cells and composes an image in
 * ImagenLista, then ExportarPng writes it under the data path and clears it, so each export needs
 * a fresh compose. Cells and MakeMap give most tests one known map, and the same cell list also
 * yields the expected picture.
 */
#include <sstream>

#include "CoreTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/tools/TilemapExport.hpp"
#include "game/tools/TilemapToPng.hpp"

using namespace game;
using coretest::Rig;

namespace {

// A 16x16 tile of one colour, with a marked top-left pixel so a flipped copy shows.
std::shared_ptr<engine::Sprite> Tile(engine::Color c) {
    auto texture = std::make_shared<engine::Texture>(16, 16);
    texture->Fill(c);
    texture->SetPixel(0, 0, engine::Color::white());
    return std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 16, 16), engine::Vector2{0.5f, 0.5f},
                                            16.0f);
}

struct Cell {
    int x;
    int y;
    engine::Color color;
};

// The 3x2 map of cells (-1,-1)..(1,0) with (0,0) left empty.
const std::vector<Cell>& Cells() {
    static const std::vector<Cell> cells{{-1, -1, {1, 0, 0, 1}},
                                         {0, -1, {0, 1, 0, 1}},
                                         {1, -1, {0, 0, 1, 1}},
                                         {-1, 0, {1, 1, 0, 1}},
                                         {1, 0, {0, 1, 1, 1}}};
    return cells;
}

// Fills each listed cell with both a character and a sprite, since clearing a cell later has to
// undo both. The returned component belongs to the rig's engine and must not be used after the rig
// is gone.
engine::Tilemap& MakeMap(Rig& rig, const std::string& name) {
    engine::GameObject& go = rig.engine().CreateGameObject(name);
    auto* map = go.AddComponent<engine::Tilemap>();
    for (const Cell& c : Cells()) {
        map->SetChar(c.x, c.y, '#');
        map->SetSprite(c.x, c.y, Tile(c.color));
    }
    map->legend["#"] = "ground";
    return *map;
}

}  // namespace

TEST(TilemapExportTest, TheMapHoldsCellsAtNegativeCoordinates) {
    Rig rig;
    auto* map = rig.engine().CreateGameObject("Map").AddComponent<engine::Tilemap>();
    map->legend["#"] = "ground";
    map->SetChar(1, 0, '#');
    // This cell lies left of and below the first, so the map has to grow on its low side without
    // losing track of what it already holds.
    map->SetChar(-2, -1, '#');
    EXPECT_EQ(map->GetChar(-2, -1), '#');
    EXPECT_EQ(map->GetChar(1, 0), '#') << "a cell set before the map grew keeps its place";
    EXPECT_EQ(map->GetChar(0, 0), ' ');
    EXPECT_EQ(map->GetChar(-3, -1), ' ');
    const auto used = map->UsedCells();
    ASSERT_TRUE(used);
    // The bounds are inclusive at both ends: they name filled cells, not one past them.
    EXPECT_EQ(used->xMin, -2);
    EXPECT_EQ(used->yMin, -1);
    EXPECT_EQ(used->xMax, 1);
    EXPECT_EQ(used->yMax, 0);
}

TEST(TilemapExportTest, TheWrittenPngMatchesTheMapPixelByPixel) {
    Rig rig;
    auto* tool = MakeMap(rig, "Map").gameObject().AddComponent<TilemapToPng>();
    ASSERT_TRUE(tool->Empacar());
    // Inclusive bounds of 3 by 2 cells, at 16 pixels a cell, give the 48 by 32 size checked below.
    EXPECT_EQ(std::vector<int>({tool->minX, tool->maxX, tool->minY, tool->maxY}),
              std::vector<int>({-1, 1, -1, 0}));
    const auto file = tool->ExportarPng("level1");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, rig.engine().application().dataPath() / "Exported Tilemaps" / "level1.png");
    const auto png = engine::Texture::LoadFile(*file, "level1.png");
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 48);
    ASSERT_EQ(png->height(), 32);
    // The expected picture, built cell by cell: rows of the PNG go top-down, cell rows bottom-up.
    engine::Texture expected(48, 32);
    expected.Fill(engine::Color(0, 0, 0, 0));
    for (const Cell& c : Cells()) {
        // Cell (-1,-1) gets left 0 and top 32 - 16 = 16, the lower half of the picture. Cell (1,0)
        // gets left 32 and top 0, the upper right block.
        const int left = 16 * (c.x + 1);
        const int top = 32 - 16 * (c.y + 2);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                expected.SetPixel(left + x, top + y, (x | y) == 0 ? engine::Color::white() : c.color);
    }
    EXPECT_EQ(png->pixels(), expected.pixels());
    EXPECT_EQ(png->GetPixel(0, 31), engine::Color(1, 0, 0, 1)) << "cell (-1,-1) is the bottom-left block";
    EXPECT_EQ(png->GetPixel(20, 4), engine::Color(0, 0, 0, 0)) << "the empty cell (0,0) stays transparent";
}

TEST(TilemapExportTest, ASecondComposeKeepsTheWiderBoundsAndExportNeedsAFreshCompose) {
    Rig rig;
    engine::Tilemap& map = MakeMap(rig, "Map");
    auto* tool = map.gameObject().AddComponent<TilemapToPng>();
    ASSERT_TRUE(tool->Empacar());
    map.SetChar(-1, -1, ' ');
    map.SetSprite(-1, -1, nullptr);
    map.SetChar(-1, 0, ' ');
    map.SetSprite(-1, 0, nullptr);
    // With column -1 emptied the cells span only x 0 to 1, which would be 32 pixels wide. The tool
    // keeps its earlier, wider bounds, so minX stays -1 and the width 48.
    ASSERT_TRUE(tool->Empacar());
    EXPECT_EQ(tool->minX, -1);
    ASSERT_TRUE(tool->ImagenLista);
    EXPECT_EQ(tool->ImagenLista->width, 48);
    const auto folder = TilemapToPng::ExportFolder(rig.engine().application().dataPath());
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(tool->ExportarPng("level1"));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made on first use";
    EXPECT_FALSE(tool->ExportarPng("level1")) << "the image was cleared by the first export";
}

TEST(TilemapExportTest, NamesThatLeaveTheFolderAndEmptyMapsWriteNothing) {
    Rig rig;
    auto* tool = MakeMap(rig, "Map").gameObject().AddComponent<TilemapToPng>();
    for (const std::string name : {"", ".", "..", "../up", "a/b", "a\\b", "x..y"}) {
        // Composed anew for each name, so a refusal comes from the name and not from a missing
        // image. The name x..y would stay in the folder yet is refused too, as it contains two
        // dots in a row.
        ASSERT_TRUE(tool->Empacar());
        EXPECT_FALSE(tool->ExportarPng(name)) << name;
    }
    auto* empty = rig.engine().CreateGameObject("Empty").AddComponent<engine::Tilemap>();
    EXPECT_FALSE(empty->gameObject().AddComponent<TilemapToPng>()->Empacar());
    // Neither the refused names nor the empty map may create even the folder.
    EXPECT_FALSE(std::filesystem::exists(TilemapToPng::ExportFolder(rig.engine().application().dataPath())));
}

TEST(TilemapExportTest, TheCommandWritesEveryTilemapOfTheSceneAndPrintsThePaths) {
    Rig rig;
    MakeMap(rig, "Ground");
    // Two maps share a name, so the second file needs the suffix _2 to avoid overwriting the
    // first. The Test part is the scene path without its folder and extension.
    MakeMap(rig, "Ground");
    rig.engine().CreateGameObject("Empty").AddComponent<engine::Tilemap>();
    std::ostringstream out;
    const auto files = TilemapExport::ExportLoaded(rig.engine(), "scenes/Test.json", out);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "Test_Ground.png");
    EXPECT_EQ(files[1].filename(), "Test_Ground_2.png");
    EXPECT_NE(out.str().find(files[1].string() + "\n"), std::string::npos);
    EXPECT_NE(out.str().find("Empty: nothing to export"), std::string::npos);
}
