#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What the stompable enemies give a player that lands on them.
class StompRules {
  public:
    static constexpr int kDefeatPoints = 100;

    // The stomp bounce: a moving jump of normal height.
    static void Bounce(engine::GameObject& player);
    // The score of a defeat, through the level manager when there is one.
    static void AddDefeatPoints();
};

}  // namespace game
