#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace game {

// Player components by player number. An entry may be empty (never set) or refer to a removed player.
// Only Set needs the player type complete, so the list can be declared where the type is only named.
template <class P>
class PlayerList {
  public:
    // Grows the list with empty entries up to the number, then replaces the entry at it.
    void Set(P* player, int playerNumber) {
        if (playerNumber < 0) return;
        while (static_cast<int>(slots_.size()) < playerNumber + 1) slots_.emplace_back();
        Slot& slot = slots_[static_cast<size_t>(playerNumber)];
        slot.player = player ? engine::Handle<P>(player, player->life()) : engine::Handle<P>();
        slot.object = player ? player->gameObject().handle() : engine::Handle<engine::GameObject>();
    }
    // None past the end or for a negative number; the entry itself may be empty or removed.
    P* Get(int playerNumber) const {
        if (playerNumber < 0 || playerNumber >= size()) return nullptr;
        return slots_[static_cast<size_t>(playerNumber)].player.get();
    }
    // A copy of every entry, empty ones included.
    std::vector<engine::Handle<P>> All() const {
        std::vector<engine::Handle<P>> out;
        out.reserve(slots_.size());
        for (const Slot& s : slots_) out.push_back(s.player);
        return out;
    }
    // The objects of the players that exist, in player-number order.
    std::vector<engine::GameObject*> Objects() const {
        std::vector<engine::GameObject*> out;
        for (const Slot& s : slots_) {
            if (!s.player) continue;
            if (engine::GameObject* go = s.object.get()) out.push_back(go);
        }
        return out;
    }
    int size() const { return static_cast<int>(slots_.size()); }
    void Clear() { slots_.clear(); }

  private:
    struct Slot {
        engine::Handle<P> player;
        engine::Handle<engine::GameObject> object;
    };
    std::vector<Slot> slots_;
};

}  // namespace game
