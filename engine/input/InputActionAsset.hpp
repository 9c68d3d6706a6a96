#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputControlScheme.hpp"

namespace engine {

class InputSystem;

// An action set: maps in order, then control schemes. Read from the game's JSON (see InputActionReader).
// One instance is shared by everything that names its path, so overrides made in a menu reach play.
class InputActionAsset {
  public:
    explicit InputActionAsset(std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // nullptr, with a log line naming the source and the reason, when the data is broken.
    static std::shared_ptr<InputActionAsset> LoadFile(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    InputActionMap& AddMap(std::string name, std::string id = {});
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
    // By name (letter case ignored) or id.
    InputActionMap* FindActionMap(const std::string& nameOrId) const;
    // "Map/Action", an action name (first map that has it) or an action id.
    InputAction* FindAction(const std::string& nameOrId) const;

    void AddControlScheme(InputControlScheme scheme) { schemes_.push_back(std::move(scheme)); }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    const InputControlScheme* FindControlScheme(const std::string& name) const;
    int FindControlSchemeIndex(const std::string& name) const;

    void Enable();
    void Disable();
    bool enabled() const;

    // The override text of the whole set: "" when nothing is overridden, else
    // {"bindings":[{"action":"Map/Action","id":"…","path":"…","interactions":"","processors":""},…]}.
    std::string SaveBindingOverridesAsJson() const;
    // Existing overrides are removed first; "" means none. Unknown ids and bad paths are skipped (logged).
    void LoadBindingOverridesFromJson(const std::string& text);
    void RemoveAllBindingOverrides();

    InputSystem* system() const { return system_; }
    void AttachToSystem(InputSystem& system) { system_ = &system; }
    void DetachFromSystem() { system_ = nullptr; }

  private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    InputSystem* system_ = nullptr;
};

}  // namespace engine
