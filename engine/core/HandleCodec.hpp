#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// References to scene objects: data gives the object's id (or {"id": n}); a component reference takes
// the first component of that type on the object, or with {"id": n, "index": k} the k-th (from 0), for
// objects that carry several of one kind. null is an empty reference.
template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& out, const LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        bool ok = false;
        GameObject* go = detail::ResolveObject(j, ctx, ok);
        if (!ok) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = HandleOf(go);
            return true;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = HandleOf(&go->transform());
            return true;
        } else {
            size_t index = 0;
            if (j.is_object() && j.contains("index")) {
                if (!j["index"].is_number_unsigned()) return false;
                index = j["index"].template get<size_t>();
            }
            const std::vector<T*> all = go->GetComponents<T>();
            T* c = index < all.size() ? all[index] : nullptr;
            if (!c) return false;
            out = HandleOf(c);
            return true;
        }
    }
};

}  // namespace engine
