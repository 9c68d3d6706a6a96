/*
 * Keeps one callback per owner key and calls them in the order the keys were first added, working
 * from a snapshot of the keys so that handlers may add or remove entries during a raise.
 */
#include "engine/input/InputActionEvent.hpp"

#include <algorithm>

namespace engine {

void InputActionEvent::Add(const void* owner, Callback callback) {
    for (auto& [key, cb] : entries_) {
        if (key == owner) {
            cb = std::move(callback);
            return;
        }
    }
    entries_.emplace_back(owner, std::move(callback));
}

bool InputActionEvent::Remove(const void* owner) {
    return std::erase_if(entries_, [&](const auto& e) { return e.first == owner; }) > 0;
}

bool InputActionEvent::Has(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == owner; });
}

void InputActionEvent::Raise(const CallbackContext& context) const {
    std::vector<const void*> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    // A handler removed by an earlier one in this raise is not called.
    for (size_t i = 0; i < keys.size(); ++i) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == keys[i]; });
        // An empty std::function would throw when called, so it is skipped.
        if (it == entries_.end() || !it->second) continue;
        // The copy keeps the callable alive if the handler removes or replaces its own entry while
        // running.
        const Callback cb = it->second;
        cb(context);
    }
}

}  // namespace engine
