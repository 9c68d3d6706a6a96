#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Engine;
class GameObject;

// What a field reader needs while a scene or template is built: the engine, the ids of the objects made
// so far, and where we are, for log lines.
struct LoadContext {
    Engine* engine = nullptr;
    std::unordered_map<int64_t, GameObject*> objects;
    std::string file;
    std::string where;
};

}  // namespace engine
