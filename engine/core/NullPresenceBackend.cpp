/*
 * Refuses every connection by throwing NotRunning with the class's fixed message, even when
 * clientOptional is true.
 */
#include "engine/core/NullPresenceBackend.hpp"

namespace engine {

std::unique_ptr<PresenceConnection> NullPresenceBackend::Connect(int64_t /*applicationId*/,
                                                                 bool /*clientOptional*/) {
    throw PresenceError(PresenceResult::NotRunning, Message);
}

}  // namespace engine
