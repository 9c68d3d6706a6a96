/*
 * Reads asset and action fields from JSON. A null clears the field and counts as success;
 * otherwise the field is written only after everything it needs was found, so a false result
 * leaves its old value. An action comes either from an asset loaded through the input system or
 * from a small map made just for it, and in both cases the resulting pointer shares ownership of
 * whatever holds the action.
 */
#include "engine/input/InputCodecs.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LoadContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionReader.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine::detail {
namespace {

// The one name serves both the new map and its single action. A missing or non-string type means
// Button, while an unknown type string is an error and gives nullptr.
std::shared_ptr<InputAction> ReadStandalone(const Json& j, InputSystem& system, const LoadContext& ctx) {
    const std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Action";
    const std::string typeText =
        j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "Button";
    const auto type = InputActionReader::ParseType(typeText);
    if (!type) {
        Log::Error(ctx.file + " " + ctx.where + ": unknown action type '" + typeText + "'");
        return nullptr;
    }
    auto map = std::make_shared<InputActionMap>(name, "");
    const std::string id = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
    const bool check = j.contains("initialStateCheck") && j["initialStateCheck"].is_boolean() &&
                       j["initialStateCheck"].get<bool>();
    const std::string control = j.contains("expectedControlType") && j["expectedControlType"].is_string()
                                    ? j["expectedControlType"].get<std::string>()
                                    : "";
    // The map holds its actions by unique_ptr, so this reference stays valid while the map lives.
    InputAction& action = map->AddAction(name, *type, id, control, check);
    if (const auto it = j.find("bindings"); it != j.end() && it->is_array()) {
        for (const Json& b : *it) {
            if (auto binding = InputActionReader::ReadBinding(b, ctx.file + " " + ctx.where)) {
                // Bare paths carry no action, and a name given in the JSON is overwritten too.
                // Parts are left alone because AddBinding gives them the action of their
                // composite.
                if (!binding->isPartOfComposite) binding->action = name;
                map->AddBinding(std::move(*binding));
            }
        }
    }
    system.Track(*map);
    // This aliasing pointer points at the action but counts references on the map, so the map
    // lives as long as someone holds the action.
    return std::shared_ptr<InputAction>(map, &action);
}

}  // namespace

bool ReadInputActionAsset(const Json& j, std::shared_ptr<InputActionAsset>& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string() || !ctx.engine) return false;
    auto asset = ctx.engine->Module<InputSystem>().LoadAsset(j.get<std::string>());
    if (!asset) return false;
    out = std::move(asset);
    return true;
}

bool ReadInputAction(const Json& j, std::shared_ptr<InputAction>& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object() || !ctx.engine) return false;
    InputSystem& system = ctx.engine->Module<InputSystem>();
    // The "asset" key alone selects the shared form; once it is there, a missing "action" fails
    // and does not fall back to a standalone action.
    if (j.contains("asset")) {
        if (!j["asset"].is_string() || !j.contains("action") || !j["action"].is_string()) return false;
        auto asset = system.LoadAsset(j["asset"].get<std::string>());
        if (!asset) return false;
        InputAction* action = asset->FindAction(j["action"].get<std::string>());
        if (!action) {
            Log::Error(ctx.file + " " + ctx.where + ": no action '" + j["action"].get<std::string>() +
                       "' in " + j["asset"].get<std::string>());
            return false;
        }
        // Shares the asset's reference count, so the field keeps the whole asset alive and not
        // just this action.
        out = std::shared_ptr<InputAction>(asset, action);
        return true;
    }
    auto action = ReadStandalone(j, system, ctx);
    if (!action) return false;
    out = std::move(action);
    return true;
}

}  // namespace engine::detail
