#pragma once

#include "engine/core/PresenceBackend.hpp"

namespace engine {

// The backend of builds without a chat client integration: every connection is refused as "not running",
// so presence stays off and nothing is sent anywhere.
class NullPresenceBackend : public PresenceBackend {
  public:
    static constexpr const char* Message = "no chat client integration in this build";
    std::unique_ptr<PresenceConnection> Connect(int64_t applicationId, bool clientOptional) override;
};

}  // namespace engine
