#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/PresenceActivity.hpp"
#include "engine/core/PresenceError.hpp"

namespace engine {

// One open connection to a chat client. Any call may throw PresenceError (or another exception); callers
// guard every call.
class PresenceConnection {
  public:
    using ResultCallback = std::function<void(PresenceResult)>;
    virtual ~PresenceConnection() = default;
    // Delivers the client's pending answers; result callbacks run inside, on the calling thread.
    virtual void RunCallbacks() = 0;
    virtual void UpdateActivity(const PresenceActivity& activity, ResultCallback done) = 0;
    // Clears the activity and closes; the connection is not used afterwards.
    virtual void Close() = 0;
};

// Opens connections to the chat client of this machine.
class PresenceBackend {
  public:
    virtual ~PresenceBackend() = default;
    // Throws PresenceError when there is no client to talk to (and clientOptional is false) or it refuses
    // the application.
    virtual std::unique_ptr<PresenceConnection> Connect(int64_t applicationId, bool clientOptional) = 0;
};

}  // namespace engine
