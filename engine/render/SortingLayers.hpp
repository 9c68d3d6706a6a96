#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The sorting layers in draw order (first drawn first). "Default" always exists with identifier 0;
// the others take identifiers 1, 2, … in the order they are listed. Content: {"layers": ["Background",
// "Default"]}.
class SortingLayers {
  public:
    SortingLayers();
    bool Load(const std::filesystem::path& file);
    void SetLayers(const std::vector<std::string>& namesInOrder);

    // -1 when unknown.
    int NameToID(const std::string& name) const;
    std::string IDToName(int id) const;
    // Draw rank of a layer; unknown identifiers rank as "Default".
    int Rank(int id) const;

  private:
    struct Layer {
        std::string name;
        int id;
    };
    std::vector<Layer> layers_;
};

}  // namespace engine
