#pragma once

#include <memory>

#include "engine/core/FieldCodec.hpp"

namespace engine {

class InputAction;
class InputActionAsset;

namespace detail {
bool ReadInputActionAsset(const Json& j, std::shared_ptr<InputActionAsset>& out, const LoadContext& ctx);
bool ReadInputAction(const Json& j, std::shared_ptr<InputAction>& out, const LoadContext& ctx);
}  // namespace detail

// An action set field: its path relative to the content folder ("input/Pimbo.json"); every field naming
// the path shares one instance.
template <>
struct FieldCodec<std::shared_ptr<InputActionAsset>> {
    static bool Read(const Json& j, std::shared_ptr<InputActionAsset>& out, const LoadContext& ctx) {
        return detail::ReadInputActionAsset(j, out, ctx);
    }
};

// An action field: an action of a shared set, {"asset": "input/Pimbo.json", "action": "Pimbomove/Jump"},
// or an action of its own, {"name": "Pause", "type": "Button", "bindings": ["<Keyboard>/escape", ...]}
// (bindings as paths or binding objects).
template <>
struct FieldCodec<std::shared_ptr<InputAction>> {
    static bool Read(const Json& j, std::shared_ptr<InputAction>& out, const LoadContext& ctx) {
        return detail::ReadInputAction(j, out, ctx);
    }
};

}  // namespace engine
