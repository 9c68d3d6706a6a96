#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class CallbackContext;

// One notification of an action (started, performed or canceled). Handlers are registered under an
// owner key: adding again under the same key replaces the earlier handler, so enable, disable and enable
// again leave exactly one registration.
class InputActionEvent {
  public:
    using Callback = std::function<void(const CallbackContext&)>;

    void Add(const void* owner, Callback callback);
    bool Remove(const void* owner);
    bool Has(const void* owner) const;
    int count() const { return static_cast<int>(entries_.size()); }
    // Handlers added during a raise wait for the next one; one removed during it is not called.
    void Raise(const CallbackContext& context) const;

  private:
    std::vector<std::pair<const void*, Callback>> entries_;
};

}  // namespace engine
