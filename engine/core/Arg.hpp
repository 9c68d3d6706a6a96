#pragma once

#include <string>
#include <variant>

namespace engine {

class GameObject;
class Component;

// The argument of an operation called by name: none, int, float, string, bool or a scene reference.
using Arg = std::variant<std::monostate, int, float, std::string, bool, GameObject*, Component*>;

enum class ArgKind { None, Int, Float, String, Bool, Object, Component };

inline ArgKind KindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

const char* ArgKindName(ArgKind kind);

}  // namespace engine
