#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.hpp"

namespace engine {

// A named effect kind with float and colour properties by name; there are no shaders. Kinds the renderer
// knows: "Sprite" (the default: "_Color" multiplies each draw) and "Iris" (black outside a circle of
// "_Radius" around ("_CenterX", "_CenterY"), all in fractions of the drawn square's side).
// A material loaded from content is shared: every user sees a change made through Shared().
class Material {
  public:
    explicit Material(std::string kind = "Sprite") : kind_(std::move(kind)) {}

    // {"kind": "Iris", "floats": {"_Radius": 1}, "colors": {"_Color": [1, 1, 1, 1]}}
    static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file,
                                              const std::string& shownPath);
    // The shared, changeable material behind an asset reference.
    static std::shared_ptr<Material> Shared(const std::shared_ptr<const Material>& asset) {
        return std::const_pointer_cast<Material>(asset);
    }

    const std::string& kind() const { return kind_; }
    void SetKind(std::string kind) { kind_ = std::move(kind); }

    bool HasProperty(const std::string& name) const { return floats_.count(name) || colors_.count(name); }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    Color GetColor(const std::string& name, Color fallback = Color::white()) const;
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    // The "_Color" property, white when unset.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

  private:
    std::string kind_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
