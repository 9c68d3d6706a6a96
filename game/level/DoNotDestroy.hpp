#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Keeps its object across scene loads. One slot serves every such object in the game, whatever it is.
class DoNotDestroy : public engine::Component {
  public:
    enum class DuplicateAction { None = 0, DestroyExisting = 1, DestroyMyself = 2 };

    DuplicateAction duplicateAction = DuplicateAction::DestroyMyself;
    // The one kept; empty once its object is gone.
    static inline engine::Handle<DoNotDestroy> instance;

    static void Reflect(engine::TypeBuilder<DoNotDestroy>& t);
    void Awake() override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::DoNotDestroy::DuplicateAction> {
    static constexpr std::pair<const char*, game::DoNotDestroy::DuplicateAction> values[] = {
        {"None", game::DoNotDestroy::DuplicateAction::None},
        {"DestroyExisting", game::DoNotDestroy::DuplicateAction::DestroyExisting},
        {"DestroyMyself", game::DoNotDestroy::DuplicateAction::DestroyMyself}};
};
