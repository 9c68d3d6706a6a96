#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/LoadContext.hpp"

namespace engine {

class Component;
class Engine;

// An object (with children) kept as data, copied into the scene by Engine::Instantiate. Never changed by copying.
class Template {
public:
    Template(std::string path, nlohmann::json data) : path_(std::move(path)), data_(std::move(data)) {}

    // Parses a template file; nullptr with a log line naming the file and the reason.
    static std::shared_ptr<Template> LoadFile(const std::string& fullPath, const std::string& path);

    const std::string& path() const { return path_; }
    const nlohmann::json& data() const { return data_; }

    // Reads the root object's first component of type T without building the template (its references stay empty).
    template <class T>
    std::unique_ptr<T> Peek(Engine& engine) const {
        std::unique_ptr<Component> c = PeekComponent(engine, [](const Component& x) {
            return dynamic_cast<const T*>(&x) != nullptr;
        });
        return std::unique_ptr<T>(static_cast<T*>(c.release()));
    }
    // Whether the root object carries a component of the registered type (or a type derived from it).
    bool RootHas(Engine& engine, const std::string& typeName) const;

private:
    std::unique_ptr<Component> PeekComponent(Engine& engine, bool (*match)(const Component&)) const;

    std::string path_;
    nlohmann::json data_;
};

}  // namespace engine
