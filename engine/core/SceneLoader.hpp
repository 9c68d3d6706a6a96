#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;
class Template;
class Transform;
struct LoadContext;
struct TypeInfo;

// Builds objects from scene data: a scene file or a template.
//
// {"objects": [{"id": 1, "name": "Block", "tag": "Untagged", "layer": "Ground", "active": true,
//               "position": [x, y, z], "rotation": zDegrees, "scale": [x, y], "parent": 0,
//               "components": [{"type": "Coin", "enabled": true, "fields": {"amount": 10}}]},
//              {"id": 2, "template": "templates/grubbin.json", "position": [4, 1],
//               "overrides": {"Grubbin": {"speed": 2}}}]}
class SceneLoader {
  public:
    // Checks the structure; false, with a log line naming the file and the reason, when it is broken.
    static bool Validate(const nlohmann::json& data, const std::string& file);

    // Builds the objects and runs creation hooks of the active ones, in data order.
    // Returns the top-level objects made, or nothing when the data is broken.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    static std::vector<GameObject*> Build(Engine& engine, const nlohmann::json& data, const std::string& file,
                                          Transform* parent, const Placement* placement = nullptr);

    // Reads one component's fields from data, logging what does not fit.
    static void ReadFields(Engine& engine, Component& component, const TypeInfo& type,
                           const nlohmann::json& fields, const LoadContext& ctx);

    static nlohmann::json ParseFile(const std::string& fullPath, const std::string& shownPath, bool& ok);

  private:
    static void ApplyObjectFields(Engine& engine, const nlohmann::json& o, GameObject& go,
                                  const std::string& file);
    static void BuildInto(Engine& engine, const nlohmann::json& data, const std::string& file,
                          Transform* parent, std::vector<GameObject*>& made, std::vector<GameObject*>& roots,
                          std::vector<std::string>& chain);
};

}  // namespace engine
