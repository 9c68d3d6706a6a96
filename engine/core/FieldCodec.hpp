/*
 * Maps each C++ field type to the code that reads it from JSON, chosen at compile time through
 * FieldCodec<T>::Read. Simple types forward to the shared readers in detail, while lists and maps
 * call the codec of their element type, so nested containers work without extra code. The
 * LoadContext is handed down through every level because layer masks and assets need it at the
 * bottom. FieldCodec has no general definition, so a field of an unsupported type fails to
 * compile; records with a Reflect function get their codec in FieldSet.hpp.
 */
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/LoadContext.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

class Component;
class GameObject;

using Json = nlohmann::json;

// Names for an enum's values, so scene data may write "grounded" in place of 1.
// Specialise with: static constexpr std::pair<const char*, E> values[] = {...};
template <class E>
struct EnumNames;

// EnumNames is only declared for the general case, so an enum without a specialisation simply
// fails this test and its codec accepts integers alone.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

// A 32-bit layer mask; data writes an integer or a list of layer names.
struct LayerMask {
    // One bit per layer, bit 0 for layer 0. The default of 0 contains no layer.
    uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}          // NOLINT: masks are plain integers too
    constexpr operator uint32_t() const { return value; }  // NOLINT
    // The range is tested before the shift because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined. With value 40, layers 3 and 5 are contained.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
};

// Records with public fields read from data declare: static void Reflect(FieldSet<T>&).
template <class T>
class FieldSet;

// FieldSet is still an incomplete type here; that is enough, since the test only passes a
// reference to it.
template <class T>
concept ReflectedRecord = requires(FieldSet<T>& set) {
    T::Reflect(set);
};

// Reads one field value from scene data. Returns false, leaving the value as it was, when the data does not
// fit.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
bool ReadFloat(const Json& j, float& out);
bool ReadInt(const Json& j, int& out);
bool ReadVector3(const Json& j, Vector3& out, float defaultZ);
bool ReadColor(const Json& j, Color& out);
bool ReadLayerMask(const Json& j, LayerMask& out, const LoadContext& ctx);
GameObject* ResolveObject(const Json& j, const LoadContext& ctx, bool& ok);
std::shared_ptr<void> LoadAsset(const LoadContext& ctx, const std::type_info& type, const std::string& path);
LifeRef LifeOfObject(GameObject* object);
Component* FindComponentOn(GameObject* object, const Json& j, const LoadContext& ctx,
                           Component* (*pick)(GameObject*));
}  // namespace detail

template <>
struct FieldCodec<bool> {
    // Any non-zero integer is true. Floating-point numbers and strings are refused.
    static bool Read(const Json& j, bool& out, const LoadContext&) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<int64_t>() != 0;
        else
            return false;
        return true;
    }
};
template <>
struct FieldCodec<int> {
    static bool Read(const Json& j, int& out, const LoadContext&) { return detail::ReadInt(j, out); }
};
template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, const LoadContext&) { return detail::ReadFloat(j, out); }
};
template <>
struct FieldCodec<double> {
    static bool Read(const Json& j, double& out, const LoadContext&) {
        // Integers are accepted too, as is_number() covers every JSON number kind.
        if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
        out = j.get<double>();
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, const LoadContext&) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, const LoadContext&) {
        // Read through a temporary Vector3, so a third number in the data is accepted and then
        // dropped by xy().
        Vector3 v(out);
        if (!detail::ReadVector3(j, v, 0.0f)) return false;
        out = v.xy();
        return true;
    }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, const LoadContext&) {
        // The current z is the default, so two-element data changes x and y and keeps z: [1, 2]
        // read over (9, 9, 5) gives (1, 2, 5).
        return detail::ReadVector3(j, out, out.z);
    }
};
template <>
struct FieldCodec<Quaternion> {
    // Euler degrees: a number (about z) or [x, y, z].
    static bool Read(const Json& j, Quaternion& out, const LoadContext&) {
        // The single number is tried first. When the data is no plain number, the vector form
        // follows, where a missing z counts as 0 degrees.
        if (float z = 0.0f; detail::ReadFloat(j, z)) {
            out = Quaternion::Euler(0, 0, z);
            return true;
        }
        Vector3 e;
        if (!detail::ReadVector3(j, e, 0.0f)) return false;
        out = Quaternion::Euler(e);
        return true;
    }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, const LoadContext&) { return detail::ReadColor(j, out); }
};
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& out, const LoadContext&) {
        // Filled completely before out is assigned, so a bad fourth number does not leave a
        // half-read rectangle.
        float v[4];
        if (!j.is_array() || j.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!detail::ReadFloat(j[i], v[i])) return false;
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }
};
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, const LoadContext& ctx) {
        return detail::ReadLayerMask(j, out, ctx);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, const LoadContext&) {
        // The is_number_integer() test keeps booleans out, which ReadInt alone would accept as 0
        // or 1.
        if (int i = 0; j.is_number_integer() && detail::ReadInt(j, i)) {
            out = static_cast<E>(i);
            return true;
        }
        // Compiled only for enums that have a names table, since values would not exist otherwise.
        // The match is exact, including case, and a string that is not in the table falls through
        // to return false.
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const std::string name = j.get<std::string>();
                for (const auto& [text, value] : EnumNames<E>::values) {
                    if (name == text) {
                        out = value;
                        return true;
                    }
                }
            }
        }
        return false;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, const LoadContext& ctx) {
        if (!j.is_array()) return false;
        // The new list replaces the old one as a whole, and only when every item fits. An empty
        // array clears the field.
        std::vector<T> result;
        result.reserve(j.size());
        for (const auto& item : j) {
            // Each item starts from a fresh value, not from the old element at that index, so
            // parts left out of the data take the type's defaults.
            T value{};
            if (!FieldCodec<T>::Read(item, value, ctx)) return false;
            result.push_back(std::move(value));
        }
        out = std::move(result);
        return true;
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static bool Read(const Json& j, std::map<std::string, V>& out, const LoadContext& ctx) {
        if (!j.is_object()) return false;
        // Replaced as a whole like a list: keys that were in out but are not in the data are gone
        // afterwards.
        std::map<std::string, V> result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
            if (!FieldCodec<V>::Read(it.value(), value, ctx)) return false;
            result.emplace(it.key(), std::move(value));
        }
        out = std::move(result);
        return true;
    }
};

// Assets: a path relative to the content folder, loaded through the engine's asset cache.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const Json& j, std::shared_ptr<const T>& out, const LoadContext& ctx) {
        // An explicit null clears the reference and counts as success, unlike a path that cannot
        // be loaded, which fails and keeps the old asset.
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return false;
        auto asset = detail::LoadAsset(ctx, typeid(T), j.get<std::string>());
        if (!asset) return false;
        // The cast from void relies on LoadAsset having been asked for typeid(T). The result
        // shares ownership with the pointer it returned.
        out = std::static_pointer_cast<const T>(asset);
        return true;
    }
};

}  // namespace engine
