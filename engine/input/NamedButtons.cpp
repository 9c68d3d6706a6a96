/*
 * Builds named buttons from a JSON table of control paths and polls them once per update. Load
 * hands each entry to Define, which resolves the paths to controls; Update reads those controls
 * and stamps each change of held state with the current update number. The queries compare the
 * stamps with that number, so BeginUpdate has to run before Update.
 */
#include "engine/input/NamedButtons.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/input/InputDevices.hpp"

namespace engine {

bool NamedButtons::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Named buttons " + path.string() + ": file not found");
        return false;
    }
    // The false argument turns exceptions off, so malformed JSON comes back as a discarded value.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error("Named buttons " + path.string() + ": expected an object of name to control paths");
        return false;
    }
    // Clearing waits until the file has parsed, so a failed load keeps the earlier table.
    buttons_.clear();
    for (auto it = data.begin(); it != data.end(); ++it) {
        std::vector<std::string> paths;
        if (it.value().is_array()) {
            for (const auto& p : it.value()) {
                if (p.is_string()) paths.push_back(p.get<std::string>());
            }
        }
        if (paths.empty())
            Log::Warning("Named buttons " + path.string() + ": '" + it.key() + "' lists no control paths");
        Define(it.key(), paths);
    }
    return true;
}

void NamedButtons::Define(const std::string& name, const std::vector<std::string>& paths) {
    Button button;
    for (const std::string& p : paths) {
        if (auto controls = InputControl::Resolve(p)) {
            button.controls.insert(button.controls.end(), controls->begin(), controls->end());
        } else {
            Log::Warning("Named button '" + name + "': control path '" + p + "' does not resolve");
        }
    }
    buttons_[name] = std::move(button);
}

const NamedButtons::Button* NamedButtons::Find(const std::string& name) const {
    const auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    // The insert succeeds only the first time, so polling an unknown name every frame logs one
    // error.
    if (reported_.insert(name).second) Log::Error("Input button '" + name + "' is not set up");
    return nullptr;
}

bool NamedButtons::GetButton(const std::string& name) const {
    const Button* b = Find(name);
    return b && b->held;
}

bool NamedButtons::GetButtonDown(const std::string& name) const {
    const Button* b = Find(name);
    // Zero means never pressed; update_ also starts at 0, so equality alone would report a press
    // before the first BeginUpdate.
    return b && b->downAt != 0 && b->downAt == update_;
}

bool NamedButtons::GetButtonUp(const std::string& name) const {
    const Button* b = Find(name);
    return b && b->upAt != 0 && b->upAt == update_;
}

void NamedButtons::Update(const InputDevices& devices) {
    for (auto& [name, b] : buttons_) {
        bool held = false;
        for (const InputControl& c : b.controls) {
            const float m = c.Read(devices).value.magnitude();
            const bool axis = c.kind() == InputControl::Kind::Axis ||
                              c.source() == InputControl::Source::PadStickDirection ||
                              c.source() == InputControl::Source::JoyStickDirection;
            if (axis ? m > 0.0f : m >= kPressPoint) held = true;
        }
        // Only a change is stamped: pressing a second control while the first is held gives no new
        // down edge.
        if (held == b.held) continue;
        b.held = held;
        (held ? b.downAt : b.upAt) = update_;
    }
}

}  // namespace engine
