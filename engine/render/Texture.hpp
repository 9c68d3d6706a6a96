#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

// An RGBA image kept on the CPU side (so tiles and sprites can be read back and written), uploaded to
// each drawing device on demand. A render texture is a texture that cameras draw into.
class Texture {
  public:
    Texture(int width, int height, std::string name = {});
    virtual ~Texture() = default;

    // Decodes a PNG (or any format SDL_image reads); nullptr with a log line when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, const std::string& shownPath);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Unique per texture, for device caches.
    uint64_t id() const { return id_; }
    // Bumped on every pixel write, so devices upload again.
    uint64_t version() const { return version_; }
    virtual bool isRenderTarget() const { return false; }
    // Pixel art is drawn with nearest sampling; text and photos may ask for smooth sampling.
    bool smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    // Pixels as RGBA bytes, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Block reads and writes; x, y from the top-left; out-of-range parts are skipped.
    std::vector<uint8_t> GetPixels(int x, int y, int w, int h) const;
    void SetPixels(int x, int y, int w, int h, const std::vector<uint8_t>& rgba);
    void Fill(Color c);

  protected:
    // Without a CPU copy (render targets).
    Texture(int width, int height, std::string name, bool keepPixels);

  private:
    int width_;
    int height_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    bool smooth_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
