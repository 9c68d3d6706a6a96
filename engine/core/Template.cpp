/*
 * Loads object templates from JSON and answers questions about their root object without building
 * them in a scene. LoadFile parses and validates before it makes a Template; PeekComponent and
 * RootHas find the root with RootObject and look up its component types in the engine's registry.
 */
#include "engine/core/Template.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

namespace engine {

std::shared_ptr<Template> Template::LoadFile(const std::string& fullPath, const std::string& path) {
    bool ok = false;
    nlohmann::json data = SceneLoader::ParseFile(fullPath, path, ok);
    if (!ok || !SceneLoader::Validate(data, path)) return nullptr;
    return std::make_shared<Template>(path, std::move(data));
}

namespace {

// The first object whose parent is absent, null or 0 counts as the root. The const lookup can't
// add a missing key, so "objects" must be present.
const nlohmann::json* RootObject(const nlohmann::json& data) {
    for (const auto& o : data["objects"]) {
        if (!o.contains("parent") || o["parent"].is_null() || o["parent"] == 0) return &o;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Component> Template::PeekComponent(Engine& engine, bool (*match)(const Component&)) const {
    const nlohmann::json* root = RootObject(data_);
    if (!root || !root->contains("components")) return nullptr;
    for (const auto& c : (*root)["components"]) {
        std::unique_ptr<Component> comp = engine.registry().Create(c["type"].get<std::string>());
        // Matching needs only the type, so it runs before the fields are read; Peek's static_cast
        // relies on this test.
        if (!comp || !match(*comp)) continue;
        if (c.contains("fields")) {
            LoadContext ctx;
            ctx.engine = &engine;
            ctx.file = path_;
            ctx.where = "template root";
            const TypeInfo* type = engine.registry().Find(c["type"].get<std::string>());
            // References cannot resolve outside a build; read the plain values only, quietly.
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it) {
                const FieldEntry* f = engine.registry().FindField(*type, it.key());
                // A key with no registered field is skipped without a message.
                if (f) f->read(it.value(), *comp, ctx);
            }
        }
        return comp;
    }
    return nullptr;
}

bool Template::RootHas(Engine& engine, const std::string& typeName) const {
    const nlohmann::json* root = RootObject(data_);
    if (!root || !root->contains("components")) return false;
    const TypeInfo* wanted = engine.registry().Find(typeName);
    if (!wanted) return false;
    for (const auto& c : (*root)["components"]) {
        // Walks from the component's type up through its bases; an unregistered type ends the walk
        // at once.
        for (const TypeInfo* t = engine.registry().Find(c["type"].get<std::string>()); t; t = engine.registry().Base(*t)) {
            if (t == wanted) return true;
        }
    }
    return false;
}

}  // namespace engine
