#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Brings an object in once the player has stayed inside for a while: the object, hidden from the first
// frame, appears where it was placed and moves to its destination. Leaving early starts the count over.
class TimedSpawnAndMoveObject : public engine::Component {
  public:
    engine::Handle<engine::GameObject> targetObject;
    engine::Handle<engine::GameObject> destination;
    float requiredStayTime = 2.0f;
    float moveSpeed = 5.0f;
    bool isPlayerInTrigger = false;
    float stayTimer = 0.0f;

    static void Reflect(engine::TypeBuilder<TimedSpawnAndMoveObject>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    engine::Routine SpawnAndMoveObject();
    bool referencesPresent_ = true;
};

}  // namespace game
