/*
 * Builds an action asset from JSON: the file text is parsed, each map gets its actions and then
 * its bindings, and the control schemes follow once all maps are in. Damage to the overall
 * structure gives up the whole asset and returns nullptr, while a bad action, binding or scheme is
 * logged and dropped so that the rest still loads. Duplicate binding ids are looked for at the
 * end, when the bindings of all maps are known.
 */
#include "engine/input/InputActionReader.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/input/ControlNames.hpp"
#include "engine/input/InputActionAsset.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// A value of the wrong type counts as missing: {"id": 5} gives the fallback, without a log line.
std::string StringOr(const Json& j, const char* key, const std::string& fallback = {}) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool BoolOr(const Json& j, const char* key, bool fallback = false) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The result only tells whether the action was added; ReadMapContent ignores it and goes on with
// the next entry.
bool ReadAction(const Json& a, InputActionMap& map, const std::string& where) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
        Log::Warning(where + ": an action needs a name; skipped");
        return false;
    }
    // A missing or non-string type becomes Button. Only a string that ParseType does not know
    // drops the action.
    const std::string typeText = StringOr(a, "type", "Button");
    const auto type = InputActionReader::ParseType(typeText);
    if (!type) {
        Log::Warning(where + ": action '" + a["name"].get<std::string>() + "' has an unknown type '" +
                     typeText + "'; skipped");
        return false;
    }
    map.AddAction(a["name"].get<std::string>(), *type, StringOr(a, "id"), StringOr(a, "expectedControlType"),
                  BoolOr(a, "initialStateCheck"));
    return true;
}

std::optional<InputControlScheme> ReadScheme(const Json& s, const std::string& where) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        Log::Warning(where + ": a control scheme needs a name; skipped");
        return std::nullopt;
    }
    InputControlScheme scheme;
    scheme.name = s["name"].get<std::string>();
    // The name is set first because it doubles as the group when "bindingGroup" is missing. An
    // empty string given there is kept as it is.
    scheme.bindingGroup = StringOr(s, "bindingGroup", scheme.name);
    if (const auto it = s.find("devices"); it != s.end() && it->is_array()) {
        for (const Json& d : *it) {
            // A device entry without a path is left out silently; the scheme itself stays.
            if (!d.is_object() || !d.contains("devicePath") || !d["devicePath"].is_string()) continue;
            scheme.devices.push_back({d["devicePath"].get<std::string>(), BoolOr(d, "isOptional")});
        }
    }
    return scheme;
}

}  // namespace

std::optional<InputActionType> InputActionReader::ParseType(const std::string& text) {
    if (ControlNames::EqualsIgnoreCase(text, "Value")) return InputActionType::Value;
    if (ControlNames::EqualsIgnoreCase(text, "Button")) return InputActionType::Button;
    if (ControlNames::EqualsIgnoreCase(text, "PassThrough")) return InputActionType::PassThrough;
    return std::nullopt;
}

// The groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 8+1+4 = 13, 18 and 23, and make 36
// characters in all.
bool InputActionReader::IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<InputBinding> InputActionReader::ReadBinding(const Json& b, const std::string& where) {
    // The short form sets nothing but the path, so the action stays empty unless the caller fills
    // it in, as ReadStandalone does for an action of its own.
    if (b.is_string()) {
        InputBinding binding;
        binding.path = b.get<std::string>();
        return binding;
    }
    if (!b.is_object() || !b.contains("path") || !b["path"].is_string()) {
        Log::Warning(where + ": a binding needs a path; skipped");
        return std::nullopt;
    }
    InputBinding binding;
    binding.name = StringOr(b, "name");
    binding.id = StringOr(b, "id");
    binding.path = b["path"].get<std::string>();
    binding.groups = StringOr(b, "groups");
    binding.action = StringOr(b, "action");
    binding.isComposite = BoolOr(b, "isComposite");
    binding.isPartOfComposite = BoolOr(b, "isPartOfComposite");
    // A malformed id is only reported; the binding keeps it unchanged.
    if (!binding.id.empty() && !IsGuid(binding.id))
        Log::Warning(where + ": binding id '" + binding.id + "' is not a lower-case GUID");
    return binding;
}

// A missing list is fine and adds nothing. False means a list had the wrong type, which makes Read
// drop the asset; actions added before a bad "bindings" entry stay in the map.
bool InputActionReader::ReadMapContent(const Json& m, InputActionMap& map, const std::string& where) {
    if (const auto it = m.find("actions"); it != m.end()) {
        if (!it->is_array()) {
            Log::Error(where + ": \"actions\" must be a list");
            return false;
        }
        for (const Json& a : *it) ReadAction(a, map, where);
    }
    if (const auto it = m.find("bindings"); it != m.end()) {
        if (!it->is_array()) {
            Log::Error(where + ": \"bindings\" must be a list");
            return false;
        }
        for (const Json& b : *it) {
            if (auto binding = ReadBinding(b, where)) map.AddBinding(std::move(*binding));
        }
    }
    return true;
}

std::shared_ptr<InputActionAsset> InputActionReader::Read(const Json& data, const std::string& source) {
    if (!data.is_object() || !data.contains("maps") || !data["maps"].is_array()) {
        Log::Error("Input actions " + source + ": expected an object with a \"maps\" list");
        return nullptr;
    }
    // Without a "name" the asset is called after its source: "input/Pimbo.json" gives "Pimbo".
    auto asset = std::make_shared<InputActionAsset>(
        StringOr(data, "name", std::filesystem::path(source).stem().string()));
    for (const Json& m : data["maps"]) {
        // Unlike a nameless action, a nameless map fails the whole asset.
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
            Log::Error("Input actions " + source + ": every map needs a name");
            return nullptr;
        }
        InputActionMap& map = asset->AddMap(m["name"].get<std::string>(), StringOr(m, "id"));
        if (!ReadMapContent(m, map, "Input actions " + source + " map '" + map.name() + "'")) return nullptr;
    }
    if (const auto it = data.find("controlSchemes"); it != data.end() && it->is_array()) {
        for (const Json& s : *it) {
            if (auto scheme = ReadScheme(s, "Input actions " + source))
                asset->AddControlScheme(std::move(*scheme));
        }
    }
    // One set serves all maps, so an id must be unique across the asset and not just within its
    // map. Empty ids are skipped because bindings may have none. A repeated id is reported, but
    // both bindings stay.
    std::set<std::string> ids;
    for (const auto& map : asset->maps()) {
        for (const InputBinding& b : map->bindings()) {
            if (!b.id.empty() && !ids.insert(b.id).second)
                Log::Warning("Input actions " + source + ": binding id " + b.id + " is used twice");
        }
    }
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionReader::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Input actions " + path.string() + ": file not found");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; bad text then comes back as a discarded value,
    // which is tested next.
    const Json data = Json::parse(text.str(), nullptr, false);
    if (data.is_discarded()) {
        Log::Error("Input actions " + path.string() + ": not valid JSON");
        return nullptr;
    }
    return Read(data, path.string());
}

}  // namespace engine
