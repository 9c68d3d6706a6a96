#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// How a chat client answered a call.
enum class PresenceResult { Ok, NotRunning, Refused, ConnectionLost, InternalError };

// A presence call that failed, with the client's answer.
class PresenceError : public std::runtime_error {
  public:
    PresenceError(PresenceResult result, const std::string& message)
        : std::runtime_error(message), result_(result) {}
    PresenceResult result() const { return result_; }

  private:
    PresenceResult result_;
};

}  // namespace engine
