#pragma once

#include <string>

namespace engine {

class InputActionAsset;

// The override text of a whole action set, as the layouts store it.
class BindingOverrides {
  public:
    // "" when no binding is overridden; otherwise the compact
    // {"bindings":[{"action":"Map/Action","id":"<guid>","path":"<Keyboard>/x","interactions":"","processors":""}]}
    // with entries in the set's binding order (maps in order, bindings in list order).
    static std::string Save(const InputActionAsset& asset);
    // Removes every override, then applies the listed ones, matched by id. An unknown id, a path that does
    // not resolve or an entry of the wrong shape is skipped with a log line; text that is not JSON leaves
    // no overrides. One bound-controls-changed for the set.
    static void Load(InputActionAsset& asset, const std::string& text);
};

}  // namespace engine
