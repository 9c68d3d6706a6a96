#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeBuilder.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class Component;

template <class T>
concept ReflectedComponent = requires(TypeBuilder<T>& b) { T::Reflect(b); };

// Every component type the engine can build from data or call by name, with its fields and operations.
class TypeRegistry {
public:
    // Registers T under a name, with its base for inherited fields and operations.
    template <class T, class Base = Component>
    TypeInfo& Register(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (!std::is_same_v<Base, void> && !std::is_same_v<T, Component>) info->base = std::type_index(typeid(Base));
        // The root type is a base only: a bare Component does nothing and is never attached from data.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Component>) {
            info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (ReflectedComponent<T>) {
            TypeBuilder<T> builder(*info);
            T::Reflect(builder);
        }
        TypeInfo& ref = *info;
        byType_[ref.type] = &ref;
        byName_[name] = std::move(info);
        return ref;
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Base(const TypeInfo& info) const;
    // The type of a live component (its most derived registered type).
    const TypeInfo* TypeOf(const Component& c) const;
    bool IsA(const Component& c, const std::string& typeName) const;

    // Looked up on the type and then its bases.
    const MethodEntry* FindMethod(const TypeInfo& info, const std::string& method) const;
    const FieldEntry* FindField(const TypeInfo& info, const std::string& field) const;

    std::unique_ptr<Component> Create(const std::string& name) const;
    // Calls an operation by name; logs an error naming the type and operation when there is none.
    bool Invoke(Component& c, const std::string& method, const Arg& arg = {}) const;
    bool HasMethod(const Component& c, const std::string& method) const;

    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
