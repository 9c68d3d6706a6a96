/*
 * Turns a bottom-up RGBA buffer into PNG bytes in memory through libpng's simplified API. The
 * input size is checked first, then libpng is called twice with the same arguments: once to learn
 * the size, once to write. Each failure is logged and gives an empty vector.
 */
#include "engine/core/PngWriter.hpp"

#include <png.h>

#include <string>

#include "engine/core/Log.hpp"

namespace engine {

std::vector<uint8_t> PngWriter::EncodeRgbaBottomUp(int width, int height, std::span<const uint8_t> pixels) {
    // The sign checks come first because a negative int cast to size_t would become huge. A 2 x 2
    // image needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("PNG encoding refused: " + std::to_string(width) + " x " + std::to_string(height) +
                   " RGBA needs " + std::to_string(static_cast<long long>(width) * height * 4) +
                   " bytes, got " + std::to_string(pixels.size()));
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // Format and width must be set before the stride is computed, as the macro reads both.
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride tells libpng the rows run bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the needed size. The pixel pointer stays at the start
    // of the buffer even though the stride is negative.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes really written, so the vector is cut to that.
    out.resize(size);
    return out;
}

}  // namespace engine
