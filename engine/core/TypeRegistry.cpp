/*
 * Answers questions about component types, and builds components or calls their operations from
 * names held in data. Two indexes share the same entries: the name map owns each TypeInfo and the
 * type map only points to it. A call by name starts at the object's run-time type and climbs the
 * bases until an operation turns up. A base that is not registered ends that climb like a missing
 * one.
 */
#include "engine/core/TypeRegistry.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"

namespace engine {

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Base(const TypeInfo& info) const { return info.base ? Find(*info.base) : nullptr; }

// Matches the exact run-time type; an unregistered subclass gives null, with no fallback to a
// registered base.
const TypeInfo* TypeRegistry::TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }

bool TypeRegistry::IsA(const Component& c, const std::string& typeName) const {
    for (const TypeInfo* t = TypeOf(c); t; t = Base(*t)) {
        if (t->name == typeName) return true;
    }
    return false;
}

// Starts at the given type, so its own operation hides one of the same name in a base.
const MethodEntry* TypeRegistry::FindMethod(const TypeInfo& info, const std::string& method) const {
    for (const TypeInfo* t = &info; t; t = Base(*t)) {
        if (const MethodEntry* m = t->FindOwnMethod(method)) return m;
    }
    return nullptr;
}

const FieldEntry* TypeRegistry::FindField(const TypeInfo& info, const std::string& field) const {
    for (const TypeInfo* t = &info; t; t = Base(*t)) {
        if (const FieldEntry* f = t->FindOwnField(field)) return f;
    }
    return nullptr;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    // The factory is also empty for the root type and for types without a default constructor;
    // calling an empty std::function would throw.
    if (!info || !info->factory) return nullptr;
    return info->factory();
}

bool TypeRegistry::HasMethod(const Component& c, const std::string& method) const {
    const TypeInfo* info = TypeOf(c);
    return info && FindMethod(*info, method);
}

bool TypeRegistry::Invoke(Component& c, const std::string& method, const Arg& arg) const {
    const TypeInfo* info = TypeOf(c);
    const MethodEntry* m = info ? FindMethod(*info, method) : nullptr;
    if (!m) {
        Log::Error("No operation '" + method + "' on type " + (info ? info->name : std::string(typeid(c).name())));
        return false;
    }
    m->call(c, arg);
    return true;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, info] : byName_) names.push_back(name);
    return names;
}

}  // namespace engine
