#pragma once

#include <memory>

#include "engine/core/EngineModule.hpp"
#include "engine/core/PresenceBackend.hpp"

namespace engine {

// Rich presence in a chat client: holds the backend that connections are opened through (the null one
// unless a test or a platform puts in another).
class Presence : public EngineModule {
  public:
    explicit Presence(Engine& engine);
    int order() const override { return InputOrder; }

    static Presence& Of(Engine& engine);
    PresenceBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<PresenceBackend> backend);

  private:
    std::unique_ptr<PresenceBackend> backend_;
};

}  // namespace engine
