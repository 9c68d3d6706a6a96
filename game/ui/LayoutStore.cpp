/*
 * Turns the layouts into stored text and back. Write builds the JSON by hand, passing names, ids
 * and override texts through Quoted and floats through Number. Read parses without exceptions and
 * hands each record to ReadRecord, which passes the mobile part to ReadMobile. Both start from
 * default-filled structs, so a value that is rejected with a warning leaves the default in place.
 */
#include "game/ui/LayoutStore.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace game {

namespace {

using Ordered = nlohmann::ordered_json;

// Returns the text with its JSON quotes and escapes. The replace handler swaps invalid UTF-8 for
// the replacement character, where the default handler would throw.
std::string Quoted(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Warn(const std::string& layout, const std::string& what) {
    engine::Log::Warning("Layout '" + layout + "': " + what + "; using the default");
}

// A missing key gives the fallback silently; a value of the wrong type gives it with a warning.
float ReadNumber(const Ordered& record, const char* key, float fallback, const std::string& layout) {
    auto it = record.find(key);
    if (it == record.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Warn(layout, std::string("'") + key + "' is not a number");
        return fallback;
    }
    return it->get<float>();
}

// An override text must be what the input layer writes: empty, or an object with a "bindings" list.
bool OverridesReadable(const std::string& text) {
    if (text.empty()) return true;
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // fails the test below.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    return data.is_object() && data.contains("bindings") && data["bindings"].is_array();
}

MobileRebindingData ReadMobile(const Ordered& mobile, const std::string& layout) {
    MobileRebindingData out;
    if (!mobile.is_object()) {
        Warn(layout, "'mobileData' is not an object");
        return out;
    }
    out.buttonPressedOpacity =
        ReadNumber(mobile, "buttonPressedOpacity", MobileRebindingData::DefaultPressedOpacity, layout);
    out.buttonUnpressedOpacity =
        ReadNumber(mobile, "buttonUnpressedOpacity", MobileRebindingData::DefaultUnpressedOpacity, layout);
    auto buttons = mobile.find("buttonData");
    // The opacities read above are kept even when the button list is missing or malformed.
    if (buttons == mobile.end()) return out;
    if (!buttons->is_object()) {
        Warn(layout, "'buttonData' is not an object");
        return out;
    }
    for (const auto& [id, button] : buttons->items()) {
        if (!button.is_object()) {
            Warn(layout, "button '" + id + "' is not an object");
            // Only this button is dropped; the others keep their stored values.
            continue;
        }
        MobileButtonData data;
        data.posX = ReadNumber(button, "posX", 0.0f, layout);
        data.posY = ReadNumber(button, "posY", 0.0f, layout);
        data.scale = ReadNumber(button, "scale", 1.0f, layout);
        out.buttonData[id] = data;
    }
    return out;
}

RebindLayoutData ReadRecord(const Ordered& record, const std::string& layout) {
    RebindLayoutData out;
    if (!record.is_object()) {
        Warn(layout, "the record is not an object");
        return out;
    }
    if (auto it = record.find("rebindJSON"); it != record.end()) {
        if (!it->is_string()) {
            Warn(layout, "'rebindJSON' is not a text");
        } else if (!OverridesReadable(it->get<std::string>())) {
            Warn(layout, "the binding overrides are unreadable");
        } else {
            out.rebindJSON = it->get<std::string>();
        }
    }
    if (auto it = record.find("mobileData"); it != record.end()) out.mobileData = ReadMobile(*it, layout);
    return out;
}

}  // namespace

std::string LayoutStore::Number(float value) {
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // The shortest form of a whole number has no fraction, so 1 comes out as "1" and becomes
    // "1.0", while "0.5" and "1e+20" already read as floats.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string LayoutStore::Write(const LayoutMap& layouts) {
    std::string out = "{";
    bool firstLayout = true;
    for (const auto& [name, layout] : layouts) {
        if (!firstLayout) out += ',';
        firstLayout = false;
        const MobileRebindingData& m = layout.mobileData;
        out += Quoted(name) + ":{\"rebindJSON\":" + Quoted(layout.rebindJSON) +
               ",\"mobileData\":{\"buttonPressedOpacity\":" + Number(m.buttonPressedOpacity) +
               ",\"buttonUnpressedOpacity\":" + Number(m.buttonUnpressedOpacity) + ",\"buttonData\":{";
        bool firstButton = true;
        for (const auto& [id, b] : m.buttonData) {
            if (!firstButton) out += ',';
            firstButton = false;
            out += Quoted(id) + ":{\"posX\":" + Number(b.posX) + ",\"posY\":" + Number(b.posY) +
                   ",\"scale\":" + Number(b.scale) + "}";
        }
        // Closes buttonData, mobileData and the layout's record, in that order.
        out += "}}}";
    }
    return out + "}";
}

std::optional<LayoutMap> LayoutStore::Read(const std::string& text) {
    // The ordered JSON type keeps the keys in text order, so the map gets back the order in which
    // Write stored them.
    const Ordered data = Ordered::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return std::nullopt;
    LayoutMap layouts;
    for (const auto& [name, record] : data.items()) layouts.insert(name, ReadRecord(record, name));
    return layouts;
}

}  // namespace game
