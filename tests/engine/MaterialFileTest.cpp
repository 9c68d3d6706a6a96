/*
 * Writes small JSON files to the system's temporary folder and loads them as materials, once with
 * valid content and once with a kind of the wrong type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"

using namespace engine;

namespace {

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone loads it.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(MaterialFile, ReadsFloatsAndColours) {
    const auto path = WriteTemp("pimbo_material_ok.json",
                                R"({"kind": "Iris", "floats": {"_Radius": 0.5}, "colors": {"_Color": [1, 0, 0, 1]}})");
    auto m = Material::LoadFile(path, "ok.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind(), "Iris");
    EXPECT_FLOAT_EQ(m->GetFloat("_Radius"), 0.5f);
    EXPECT_EQ(m->GetColor("_Color"), Color(1, 0, 0, 1));
}

TEST(MaterialFile, ANonTextKindIsRefusedWithALogLine) {
    LogCapture log;
    // The JSON itself is well formed, so it is the type of "kind" that gets the file refused.
    const auto path = WriteTemp("pimbo_material_bad.json", R"({"kind": 3})");
    EXPECT_FALSE(Material::LoadFile(path, "bad.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json"));
}
