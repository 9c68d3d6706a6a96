/*
 * Turns the binding overrides of an action set into JSON text and applies such text back. Load
 * clears the old overrides first, then passes each entry to ApplyEntry, which finds the binding by
 * id and has its map set the new path. Bad entries are logged and passed over, so one of them does
 * not stop the rest. Listeners are told once, after the last entry.
 */
#include "engine/input/BindingOverrides.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionChange.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {
namespace {

// n is the entry's position in the list, counted from 0, and serves only the log messages.
bool ApplyEntry(InputActionAsset& asset, const nlohmann::ordered_json& entry, size_t n) {
    const std::string where = "Binding override " + std::to_string(n);
    // The contains tests must come first: indexing a const JSON object with a missing key is
    // undefined.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("path") ||
        !entry["path"].is_string()) {
        Log::Warning(where + " needs a string id and path; skipped");
        return false;
    }
    const std::string id = entry["id"].get<std::string>();
    const std::string path = entry["path"].get<std::string>();
    // Optional fields: a missing or non-string value reads as empty text and does not reject the
    // entry.
    const auto text = [&](const char* key) {
        return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string();
    };
    for (const auto& map : asset.maps()) {
        const int index = map->FindBinding(id);
        if (index < 0) continue;
        // Checked before anything is applied, so a bad path leaves the binding on its default. The
        // search also ends here, without trying later maps.
        if (!InputControl::Resolve(path)) {
            Log::Warning(where + ": path '" + JsonText::Clip(path) + "' for binding " + id +
                         " does not resolve; skipped");
            return false;
        }
        return map->ApplyBindingOverride(index, path, text("interactions"), text("processors"), false);
    }
    Log::Warning(where + ": no binding with id '" + JsonText::Clip(id) + "'; skipped");
    return false;
}

}  // namespace

std::string BindingOverrides::Save(const InputActionAsset& asset) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& map : asset.maps()) {
        for (const InputBinding& b : map->bindings()) {
            if (!b.hasOverride()) continue;
            nlohmann::ordered_json entry;
            // Written for the reader of the text; loading matches on the id alone.
            entry["action"] = map->name() + "/" + b.action;
            entry["id"] = b.id;
            // Relies on hasOverride being true only when an override path is set.
            entry["path"] = *b.overridePath;
            entry["interactions"] = b.overrideInteractions;
            entry["processors"] = b.overrideProcessors;
            list.push_back(std::move(entry));
        }
    }
    if (list.empty()) return "";
    nlohmann::ordered_json root;
    root["bindings"] = std::move(list);
    // Invalid UTF-8 in a name or path is replaced, where the default handler would throw.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void BindingOverrides::Load(InputActionAsset& asset, const std::string& text) {
    for (const auto& map : asset.maps()) map->RemoveAllBindingOverrides(false);
    // Blank text, which Save gives for a set without overrides, is a plain reset and logs nothing.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
        const auto parsed = JsonText::Parse(text);
        if (!parsed || !parsed->is_object() || !parsed->contains("bindings") ||
            !(*parsed)["bindings"].is_array()) {
            Log::Warning("Binding override text of '" + asset.name() +
                         "' is not an object with a bindings list; no override applied");
        } else {
            size_t n = 0;
            for (const auto& entry : (*parsed)["bindings"]) ApplyEntry(asset, entry, n++);
        }
    }
    // Sent even if no entry was applied, since the clearing above may have changed bindings. A set
    // without a system has nobody to tell.
    if (asset.system()) asset.system()->NotifyBoundControlsChanged({nullptr, nullptr, &asset});
}

}  // namespace engine
