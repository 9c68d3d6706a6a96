#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Arg.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

// One call wired in scene data: an operation of a component on a target object, with an optional fixed
// argument.
struct PersistentCall {
    Handle<GameObject> target;
    std::string
        type;  // component type; "GameObject" for the object's own SetActive; empty: the first that has it
    std::string method;
    Arg arg;
    bool hasArg = false;
};

// Runs one persistent call; the dynamic argument is used when the call has no fixed one.
void InvokePersistentCall(const PersistentCall& call, const Arg& dynamicArg);

namespace detail {
template <class A>
Arg ToArg(const A& a) {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, int> || std::is_same_v<P, float> || std::is_same_v<P, bool> ||
                  std::is_same_v<P, std::string>)
        return Arg(a);
    else if constexpr (std::is_same_v<P, double>)
        return Arg(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<P, GameObject*>)
        return Arg(static_cast<GameObject*>(a));
    else
        return Arg();
}
}  // namespace detail

// An event list: calls wired in scene data plus listeners added at run time.
template <class... Args>
class EventList {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.emplace(id, Entry{std::move(listener), {}, false});
        return id;
    }
    // A listener that belongs to a component: it is skipped and dropped once that component is removed,
    // so a list outliving its listener's owner never calls into a removed object.
    int AddListener(const LifeRef& owner, Listener listener) {
        const int id = nextId_++;
        listeners_.emplace(id, Entry{std::move(listener), owner, true});
        return id;
    }
    void RemoveListener(int id) { listeners_.erase(id); }
    // Removes run-time listeners only; the scene's calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Scene calls first, then run-time listeners in the order they were added. Listeners added or removed
    // while the list runs take effect from the next call.
    void Invoke(Args... args) {
        Arg dynamic;
        if constexpr (sizeof...(Args) == 1) dynamic = (detail::ToArg(args), ...);
        const auto calls = persistent;
        for (const PersistentCall& call : calls) InvokePersistentCall(call, dynamic);
        std::erase_if(listeners_,
                      [](const auto& kv) { return kv.second.owned && kv.second.owner.expired(); });
        const auto listeners = listeners_;
        for (const auto& [id, entry] : listeners) {
            if (entry.owned && entry.owner.expired()) continue;
            entry.call(args...);
        }
    }

    std::vector<PersistentCall> persistent;

  private:
    struct Entry {
        Listener call;
        std::weak_ptr<LifeToken> owner;
        bool owned = false;
    };
    std::map<int, Entry> listeners_;
    int nextId_ = 1;
};

namespace detail {
bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, const LoadContext& ctx);
}

template <class... Args>
struct FieldCodec<EventList<Args...>> {
    // [{"target": id, "type": "Door", "method": "Open", "arg": 1}, ...]
    static bool Read(const Json& j, EventList<Args...>& out, const LoadContext& ctx) {
        return detail::ReadPersistentCalls(j, out.persistent, ctx);
    }
};

}  // namespace engine
