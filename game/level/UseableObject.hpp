#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class PimboMovement;

// The base of objects the player works with the use button. While the player is inside the trigger area
// the object is on the player's list of usable objects and its prompt shows. `resettable` makes a second
// use reset the object, `reuseable` makes every use work it; with neither it works once.
class UseableObject : public engine::Component {
  public:
    bool hasUsed = false;
    engine::Handle<engine::GameObject> keyActivate;
    bool resettable = true;
    bool reuseable = false;
    bool playerInArea = false;

    static void Reflect(engine::TypeBuilder<UseableObject>& t);

    // The use button, pressed by `player` while this is the object entered last.
    virtual void Use(PimboMovement& player);
    virtual bool CanUseObject() { return true; }
    virtual void UseObject() {}
    virtual void ResetObject() {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  protected:
    void ShowPrompt(bool show) const;
    // The player component of a "Player"-tagged object; nullptr (logged) when the object has none.
    PimboMovement* PlayerOf(engine::GameObject& other) const;
};

}  // namespace game
