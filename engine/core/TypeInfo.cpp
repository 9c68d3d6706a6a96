/*
 * Looks up the fields and operations a component type declares itself, by exact name, and gives
 * argument kinds their words. Bases are left to TypeRegistry, which calls these lookups once per
 * type in the chain.
 */
#include "engine/core/TypeInfo.hpp"

#include "engine/core/Arg.hpp"

namespace engine {

// Scans in list order, so the first of two equal names wins. The result points into the fields
// vector and dies if that reallocates.
const FieldEntry* TypeInfo::FindOwnField(const std::string& field) const {
    for (const FieldEntry& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodEntry* TypeInfo::FindOwnMethod(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
        case ArgKind::Component: return "component";
    }
    return "?";
}

}  // namespace engine
