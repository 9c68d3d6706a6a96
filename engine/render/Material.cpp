/*
 * Looks up material properties by name and loads materials from JSON. Loading has two levels of
 * strictness: an unreadable file, broken JSON or a wrong top-level shape or kind yields nullptr,
 * while a single bad property is logged and skipped so the rest still applies.
 */
#include "engine/render/Material.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// Floats and colours live in separate maps, so a colour of the same name is not found here and the
// fallback is returned.
float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

// The file is read from file; shownPath appears only in the log messages.
std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file,
                                             const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Material " + shownPath + ": cannot open the file");
        return nullptr;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Material " + shownPath + ": not valid JSON (" + JsonText::Clip(e.what(), 200) + ")");
        return nullptr;
    }
    // Must come before the value() calls below, which throw on anything but an object, outside the
    // try block.
    if (!j.is_object()) {
        Log::Error("Material " + shownPath + ": the top level must be an object");
        return nullptr;
    }
    const auto kind = j.find("kind");
    if (kind != j.end() && !kind->is_string()) {
        Log::Error("Material " + shownPath + ": \"kind\" must be a name");
        return nullptr;
    }
    // A missing kind means "Sprite"; a kind that is present but not a string was refused above.
    auto m = std::make_shared<Material>(kind != j.end() ? kind->get<std::string>() : std::string("Sprite"));
    // Keep the lists alive while iterating: items() of a temporary would dangle.
    const nlohmann::json floats = j.value("floats", nlohmann::json::object());
    const nlohmann::json colors = j.value("colors", nlohmann::json::object());
    for (const auto& [name, v] : floats.items()) {
        if (v.is_number())
            m->SetFloat(name, v.get<float>());
        else
            Log::Error("Material " + shownPath + ": float '" + name + "' is not a number");
    }
    for (const auto& [name, v] : colors.items()) {
        // Set on the material only when the read succeeds, so a bad entry leaves the name unset
        // and GetColor falls back.
        Color c;
        if (detail::ReadColor(v, c))
            m->SetColor(name, c);
        else
            Log::Error("Material " + shownPath + ": colour '" + name + "' cannot be read");
    }
    return m;
}

}  // namespace engine
