#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/RebindLayoutData.hpp"

namespace game {

// The named layouts in their stored order. A new entry goes last, except that it takes the place of the
// most recently removed one (so a rename keeps a layout's place in the drop-down and the stored text).
class LayoutMap {
  public:
    using Entry = std::pair<std::string, RebindLayoutData>;

    class iterator {
      public:
        iterator(std::vector<std::optional<Entry>>* slots, std::size_t at) : slots_(slots), at_(at) {
            Skip();
        }
        Entry& operator*() const { return *(*slots_)[at_]; }
        Entry* operator->() const { return &*(*slots_)[at_]; }
        iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        std::size_t slot() const { return at_; }

      private:
        void Skip() {
            while (at_ < slots_->size() && !(*slots_)[at_]) ++at_;
        }
        std::vector<std::optional<Entry>>* slots_;
        std::size_t at_;
    };

    iterator begin() { return {&slots_, 0}; }
    iterator end() { return {&slots_, slots_.size()}; }
    iterator begin() const { return {Slots(), 0}; }
    iterator end() const { return {Slots(), slots_.size()}; }

    iterator find(const std::string& name);
    iterator find(const std::string& name) const { return const_cast<LayoutMap*>(this)->find(name); }
    std::size_t count(const std::string& name) const { return find(name) == end() ? 0u : 1u; }
    bool contains(const std::string& name) const { return count(name) == 1u; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();

    // Adds an empty record when the name is missing.
    RebindLayoutData& operator[](const std::string& name);
    // False when the name is taken.
    bool insert(const std::string& name, RebindLayoutData data);
    std::size_t erase(const std::string& name);
    std::vector<std::string> names() const;

  private:
    std::vector<std::optional<Entry>>* Slots() const {
        return const_cast<std::vector<std::optional<Entry>>*>(&slots_);
    }

    std::vector<std::optional<Entry>> slots_;
    // Removed slots, the most recent last.
    std::vector<std::size_t> free_;
    std::size_t size_ = 0;
};

}  // namespace game
