/*
 * Checks PNG encoding and the basic file operations. Encoded images are decoded again with libpng
 * and compared pixel by pixel, while file tests work in a TempDir that is removed afterwards.
 * Refused or failed calls are judged by both their return value and the captured log.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <fstream>

#include "EngineTestSupport.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PngWriter.hpp"

namespace {

// Returns RGBA bytes with the top row first. On failure it returns an empty vector and leaves
// width and height as they were.
std::vector<uint8_t> DecodeTopDown(const std::vector<uint8_t>& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // Set between the two calls: the first fills in the image's own format, and this asks for four
    // bytes per pixel. The buffer size on the next line depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(PngWriter, RowsStoredBottomUpComeOutTopDown) {
    // 2 x 2: bottom row red, green; top row blue, half-transparent white.
    const std::vector<uint8_t> bottomUp{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::vector<uint8_t> png = engine::PngWriter::EncodeRgbaBottomUp(2, 2, bottomUp);
    ASSERT_GT(png.size(), 8u);
    // Byte 0 of the PNG signature is not a letter; the letters P, N, G follow it.
    EXPECT_EQ(png[1], 'P');
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> topDown = DecodeTopDown(png, w, h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(topDown,
              (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 128, 255, 0, 0, 255, 0, 255, 0, 255}));
}

TEST(PngWriter, RefusesPixelsThatDoNotFitTheSize) {
    // Created before the calls, so that it catches the errors they log.
    engine::LogCapture log;
    EXPECT_TRUE(engine::PngWriter::EncodeRgbaBottomUp(2, 2, std::vector<uint8_t>(15)).empty());
    // A width of 0 is refused as well, even though the empty pixel list matches its size of 0
    // bytes.
    EXPECT_TRUE(engine::PngWriter::EncodeRgbaBottomUp(0, 2, {}).empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "PNG encoding refused: 2 x 2 RGBA needs 16 bytes, got 15"));
}

TEST(Files, CreateWriteAndOverwrite) {
    enginetest::TempDir dir("files");
    const auto folder = dir.path() / "Exported Tilemaps";
    EXPECT_FALSE(engine::Files::DirectoryExists(folder));
    EXPECT_TRUE(engine::Files::CreateDirectory(folder));
    EXPECT_TRUE(engine::Files::DirectoryExists(folder));
    const auto file = folder / "map.png";
    EXPECT_TRUE(engine::Files::WriteAllBytes(file, std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(engine::Files::WriteAllBytes(file, std::vector<uint8_t>{9}));
    // The second write is shorter than the first, so a size of 1 proves that the old four bytes
    // were replaced, not partly overwritten.
    EXPECT_EQ(std::filesystem::file_size(file), 1u);
    engine::LogCapture log;
    // The parent folder does not exist and is not made on the way, so the write fails and logs an
    // error.
    EXPECT_FALSE(engine::Files::WriteAllBytes(dir.path() / "missing" / "x.png", std::vector<uint8_t>{1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write"));
}

}  // namespace
