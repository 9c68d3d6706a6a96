/*
 * Turns parsed JSON values into engine values for scene loading and reports a misfit by returning
 * false. The compound readers build on ReadFloat and work in locals, so a value that fails halfway
 * never reaches the caller's variable. Readers that need more than the JSON itself take a
 * LoadContext: layer names and assets go through its engine, object ids through its objects map.
 * ReadPersistentCalls sits on top and combines ResolveObject, ReadInt and ReadFloat to build a
 * list of method calls.
 */
#include "engine/core/FieldCodec.hpp"

#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine::detail {

bool ReadFloat(const Json& j, float& out) {
    return JsonText::ToFloat(j, out);
}

bool ReadInt(const Json& j, int& out) {
    // Unsigned is tested first because is_number_integer() is also true for unsigned values, and a
    // very large one would not survive get<int64_t>(). 3000000000 is refused here, being above
    // 2147483647.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    // Booleans count as 1 and 0. Floating-point numbers match no branch, so even 2.0 is refused.
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}

// Accepts [x, y], [x, y, z] or an object with x and y and an optional z. defaultZ fills a missing
// z: [1, 2] with defaultZ 5 gives (1, 2, 5).
bool ReadVector3(const Json& j, Vector3& out, float defaultZ) {
    Vector3 v(0.0f, 0.0f, defaultZ);
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        if (!ReadFloat(j[0], v.x) || !ReadFloat(j[1], v.y)) return false;
        if (j.size() == 3 && !ReadFloat(j[2], v.z)) return false;
        out = v;
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y")) {
        if (!ReadFloat(j["x"], v.x) || !ReadFloat(j["y"], v.y)) return false;
        if (j.contains("z") && !ReadFloat(j["z"], v.z)) return false;
        out = v;
        return true;
    }
    return false;
}

namespace {
// Value of one hex digit in either case, or -1 for any other character, which ReadColor uses to
// refuse the string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadColor(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-number list gives an opaque colour.
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadFloat(j[i], c[i])) return false;
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    // "#rrggbb" or "#rrggbbaa"
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        int v[4] = {0, 0, 0, 255};
        // One pass per pair of digits: "#ff8000" has length 7, so three passes give 255, 128, 0
        // and alpha keeps its 255. The length check above keeps both indexes inside the string.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = HexDigit(s[1 + i * 2]);
            const int lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            v[i] = hi * 16 + lo;
        }
        out = Color::FromRgba8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                               static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3]));
        return true;
    }
    return false;
}

bool ReadLayerMask(const Json& j, LayerMask& out, const LoadContext& ctx) {
    if (j.is_number_integer()) {
        // The low 32 bits are taken as they are, so -1 selects every layer.
        out = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
        return true;
    }
    if (j.is_array()) {
        // Names are combined bit by bit: layers 3 and 5 give 8 | 32 = 40. An empty list gives 0,
        // and one unknown name fails the whole list.
        uint32_t mask = 0;
        for (const auto& n : j) {
            if (!n.is_string() || !ctx.engine) return false;
            const int layer = ctx.engine->layers().NameToLayer(n.get<std::string>());
            if (layer < 0) return false;
            mask |= 1u << layer;
        }
        out = LayerMask(mask);
        return true;
    }
    return false;
}

// Finds a scene object by its id in the data, written either as a bare integer or as {"id": n}.
// The outcome is reported through ok, which is true only when the id is in ctx.objects; callers
// test ok rather than the pointer.
GameObject* ResolveObject(const Json& j, const LoadContext& ctx, bool& ok) {
    ok = false;
    int64_t id = 0;
    if (j.is_number_integer())
        id = j.get<int64_t>();
    else if (j.is_object() && j.contains("id") && j["id"].is_number_integer())
        id = j["id"].get<int64_t>();
    else
        return nullptr;
    auto it = ctx.objects.find(id);
    if (it == ctx.objects.end()) return nullptr;
    ok = true;
    return it->second;
}

// The asset comes back with its type erased, so the caller must cast it to the same type it passed
// in.
std::shared_ptr<void> LoadAsset(const LoadContext& ctx, const std::type_info& type, const std::string& path) {
    if (!ctx.engine) return nullptr;
    return ctx.engine->assets().Load(std::type_index(type), path);
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, const LoadContext& ctx) {
    if (!j.is_array()) return false;
    // Calls are gathered here and moved to out at the end, so one bad entry leaves the previous
    // list untouched.
    std::vector<PersistentCall> calls;
    for (const auto& entry : j) {
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) return false;
        PersistentCall call;
        // A missing target leaves call.target at its default, but a target that is present must
        // resolve or the whole list fails.
        if (entry.contains("target")) {
            bool ok = false;
            GameObject* go = ResolveObject(entry["target"], ctx, ok);
            if (!ok) return false;
            call.target = HandleOf(go);
        }
        if (auto type = entry.find("type"); type != entry.end()) {
            if (!type->is_string()) return false;
            call.type = type->get<std::string>();
        }
        call.method = entry["method"].get<std::string>();
        if (auto a = entry.find("arg"); a != entry.end()) {
            call.hasArg = true;
            int i = 0;
            float f = 0.0f;
            // The JSON type decides the stored type: 2 is kept as int, 2.0 as float. An integer
            // outside the int range fails ReadInt, is kept out of the float branch by the next
            // test and ends in the final return false, so it is never rounded to a float.
            if (a->is_boolean())
                call.arg = a->get<bool>();
            else if (a->is_number_integer() && ReadInt(*a, i))
                call.arg = i;
            else if (!a->is_number_integer() && ReadFloat(*a, f))
                call.arg = f;
            else if (a->is_string())
                call.arg = a->get<std::string>();
            else if (a->is_object() && a->contains("object")) {
                bool ok = false;
                GameObject* go = ResolveObject((*a)["object"], ctx, ok);
                if (!ok) return false;
                call.arg = go;
            } else {
                return false;
            }
        }
        calls.push_back(std::move(call));
    }
    out = std::move(calls);
    return true;
}

}  // namespace engine::detail
