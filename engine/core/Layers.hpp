#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 object layers: their names and which pairs collide. Both come from content.
class Layers {
public:
    Layers();

    // Reads {"layers": {"0": "Default", "8": "Ground", ...}, "ignore": [["Enemy", "Enemy"], ...]}.
    bool Load(const std::filesystem::path& file);

    // -1 when no layer has the name.
    int NameToLayer(const std::string& name) const;
    std::string LayerToName(int layer) const;
    uint32_t GetMask(std::initializer_list<std::string> names) const;
    void SetName(int layer, const std::string& name);

    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);

private:
    std::array<std::string, 32> names_;
    std::array<uint32_t, 32> matrix_{};
};

}  // namespace engine
