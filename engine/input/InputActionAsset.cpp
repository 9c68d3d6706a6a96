/*
 * Owns the maps and control schemes of one action set and answers lookups across them. Searches
 * run in the order of insertion and return the first match. A system pointer, once attached, gets
 * newly added maps tracked and carries the change notice when all overrides are dropped; without
 * one both steps are skipped.
 */
#include "engine/input/InputActionAsset.hpp"

#include <algorithm>

#include "engine/input/BindingOverrides.hpp"
#include "engine/input/ControlNames.hpp"
#include "engine/input/InputActionChange.hpp"
#include "engine/input/InputActionReader.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() {
    if (system_) system_->Untrack(*this);
}

std::shared_ptr<InputActionAsset> InputActionAsset::LoadFile(const std::filesystem::path& path) {
    return InputActionReader::ReadFile(path);
}

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
    // Each map is its own heap object, so references returned earlier stay valid when maps_ grows.
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this));
    if (system_) system_->Track(*maps_.back());
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId) const {
    for (const auto& m : maps_) {
        // The empty-id test stops an empty search text from matching a map that has no id.
        if (ControlNames::EqualsIgnoreCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId))
            return m.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrId) const {
    if (const size_t slash = nameOrId.find('/'); slash != std::string::npos) {
        // With a slash the map part decides: if that map is unknown or lacks the action, the other
        // maps are not searched.
        const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash));
        return map ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_) {
        if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    return nullptr;
}

const InputControlScheme* InputActionAsset::FindControlScheme(const std::string& name) const {
    const int i = FindControlSchemeIndex(name);
    // Points into the vector, so adding a scheme may invalidate it.
    return i < 0 ? nullptr : &schemes_[i];
}

int InputActionAsset::FindControlSchemeIndex(const std::string& name) const {
    for (size_t i = 0; i < schemes_.size(); ++i) {
        if (ControlNames::EqualsIgnoreCase(schemes_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->enabled(); });
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    return BindingOverrides::Save(*this);
}

void InputActionAsset::LoadBindingOverridesFromJson(const std::string& text) {
    BindingOverrides::Load(*this, text);
}

void InputActionAsset::RemoveAllBindingOverrides() {
    // The maps stay silent so that one asset-wide notice covers all of them.
    for (const auto& m : maps_) m->RemoveAllBindingOverrides(false);
    if (system_) system_->NotifyBoundControlsChanged({nullptr, nullptr, this});
}

}  // namespace engine
