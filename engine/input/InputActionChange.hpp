#pragma once

namespace engine {

class InputAction;
class InputActionMap;
class InputActionAsset;

// "Bound controls changed": raised for the object whose bindings changed, an action (a rebind, one
// override applied or removed), a map (its overrides removed) or a whole asset (override text loaded).
struct InputActionChange {
    InputAction* action = nullptr;
    InputActionMap* map = nullptr;
    InputActionAsset* asset = nullptr;

    // True when the change is the action itself, its map or its asset.
    bool Concerns(const InputAction& a) const;
};

}  // namespace engine
