/*
 * Finds, adds and removes named layouts in a slot list with gaps: erase empties a slot and
 * remembers its index, and insert refills the last one remembered before it appends.
 */
#include "game/ui/LayoutMap.hpp"

namespace game {

LayoutMap::iterator LayoutMap::find(const std::string& name) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] && slots_[i]->first == name) return {&slots_, i};
    }
    return end();
}

// The indices in free_ point into slots_, so both must be emptied together.
void LayoutMap::clear() {
    slots_.clear();
    free_.clear();
    size_ = 0;
}

RebindLayoutData& LayoutMap::operator[](const std::string& name) {
    auto it = find(name);
    if (it != end()) return it->second;
    insert(name, RebindLayoutData{});
    // The new entry may sit in a reused slot, so it is looked up again instead of being taken from
    // the back.
    return find(name)->second;
}

bool LayoutMap::insert(const std::string& name, RebindLayoutData data) {
    if (contains(name)) return false;
    if (!free_.empty()) {
        slots_[free_.back()] = Entry{name, std::move(data)};
        free_.pop_back();
    } else {
        slots_.emplace_back(Entry{name, std::move(data)});
    }
    ++size_;
    return true;
}

std::size_t LayoutMap::erase(const std::string& name) {
    auto it = find(name);
    if (it == end()) return 0;
    slots_[it.slot()].reset();
    free_.push_back(it.slot());
    --size_;
    return 1;
}

std::vector<std::string> LayoutMap::names() const {
    std::vector<std::string> out;
    for (const Entry& e : *this) out.push_back(e.first);
    return out;
}

}  // namespace game
