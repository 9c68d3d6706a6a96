#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/input/InputActionPhase.hpp"
#include "engine/input/InputBinding.hpp"

namespace engine {

class InputActionAsset;
class InputActionMap;

// Reads an action set from the game's JSON:
//   {"name": "Pimbo",
//    "maps": [{"name": "Pimbomove", "id": "<guid>",
//              "actions": [{"name": "Move", "type": "Value", "id": "<guid>", "expectedControlType":
//              "Vector2",
//                           "initialStateCheck": true}],
//              "bindings": [{"name": "", "id": "<guid>", "path": "<Gamepad>/leftStick", "groups": ";Gamepad",
//                            "action": "Move", "isComposite": false, "isPartOfComposite": false}]}],
//    "controlSchemes": [{"name": "Gamepad", "bindingGroup": "Gamepad",
//                        "devices": [{"devicePath": "<Gamepad>", "isOptional": false}]}]}
// Action types: "Value", "Button", "PassThrough".
class InputActionReader {
  public:
    // nullptr, with a log line naming the source and the reason, when the structure is broken. A broken
    // binding or action is skipped with a log line.
    static std::shared_ptr<InputActionAsset> ReadFile(const std::filesystem::path& path);
    static std::shared_ptr<InputActionAsset> Read(const nlohmann::json& data, const std::string& source);

    // Actions, then bindings, of one map object into a map.
    static bool ReadMapContent(const nlohmann::json& data, InputActionMap& map, const std::string& where);
    static std::optional<InputBinding> ReadBinding(const nlohmann::json& data, const std::string& where);
    static std::optional<InputActionType> ParseType(const std::string& text);
    // 8-4-4-4-12 lower-case hexadecimal digits.
    static bool IsGuid(const std::string& text);
};

}  // namespace engine
