#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Arg.hpp"
#include "engine/core/LoadContext.hpp"

namespace engine {

class Component;
class CopyMap;

// One editor-set field of a component type: reads its value from scene data, and copies it from a live
// component to its copy.
struct FieldEntry {
    std::string name;
    std::function<bool(const nlohmann::json&, Component&, const LoadContext&)> read;
    std::function<void(const Component&, Component&, const CopyMap&)> copy;
};

// One public operation callable by name.
struct MethodEntry {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

// What the registry knows of one component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::vector<FieldEntry> fields;
    std::map<std::string, MethodEntry> methods;

    const FieldEntry* FindOwnField(const std::string& field) const;
    const MethodEntry* FindOwnMethod(const std::string& method) const;
};

}  // namespace engine
