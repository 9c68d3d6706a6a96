#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Encodes 8-bit RGBA images as PNG with libpng.
struct PngWriter {
    // Pixels are RGBA, rows stored bottom-up (row 0 is the bottom of the picture), as images are kept in
    // the engine; the PNG gets them top-down. Empty, with a log line, when the input does not fit.
    static std::vector<uint8_t> EncodeRgbaBottomUp(int width, int height, std::span<const uint8_t> pixels);
};

}  // namespace engine
