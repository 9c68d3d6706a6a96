/*
 * On waking, settles which object holds the shared static slot and marks the holder to survive
 * scene loads.
 */
#include "game/level/DoNotDestroy.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void DoNotDestroy::Reflect(engine::TypeBuilder<DoNotDestroy>& t) {
    t.Field("duplicateAction", &DoNotDestroy::duplicateAction);
}

void DoNotDestroy::Awake() {
    switch (duplicateAction) {
        case DuplicateAction::None:
            // The slot stays untouched, and this object is not kept across loads either.
            return;
        case DuplicateAction::DestroyExisting:
            if (DoNotDestroy* existing = instance.get();
                existing && existing != this && !existing->destroyRequested())
                engine().Destroy(existing->gameObject());
            break;
        case DuplicateAction::DestroyMyself:
            // A holder already due for destruction does not count, so the newcomer takes over the
            // slot.
            if (DoNotDestroy* existing = instance.get();
                existing && existing != this && !existing->destroyRequested()) {
                engine().Destroy(gameObject());
                return;
            }
            break;
    }
    instance = HandleOf(this);
    engine().DontDestroyOnLoad(gameObject());
}

}  // namespace game
