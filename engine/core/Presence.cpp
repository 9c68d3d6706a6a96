/*
 * Installs the refusing backend at construction and again when handed null, so backend() can
 * dereference its pointer without a check.
 */
#include "engine/core/Presence.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/NullPresenceBackend.hpp"

namespace engine {

Presence::Presence(Engine& engine)
    : EngineModule(engine), backend_(std::make_unique<NullPresenceBackend>()) {}

Presence& Presence::Of(Engine& engine) {
    return engine.Module<Presence>();
}

void Presence::SetBackend(std::unique_ptr<PresenceBackend> backend) {
    // The old backend is destroyed here; a reference taken earlier from backend() must not be used
    // afterwards.
    backend_ = backend ? std::move(backend) : std::make_unique<NullPresenceBackend>();
}

}  // namespace engine
