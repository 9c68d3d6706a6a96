#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class Canvas;
class Image;
class Material;
}  // namespace engine

namespace game {

// The iris: a black square over the screen with a round hole on player 0. The hole opens on the first
// frame; closing (and a further opening) are bound in the scene.
class CircleTransition : public engine::Component {
  public:
    static inline const std::string RADIUS = "_Radius";
    static inline const std::string CENTER_X = "_CenterX";
    static inline const std::string CENTER_Y = "_CenterY";
    // Half the square's side past every corner of the screen: the radius of a clear view.
    static constexpr float OpenRadius = 2.0f;

    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Image> _blackScreen;
    engine::Vector2 _playerCanvasPos;
    float duration = 4.0f;

    static void Reflect(engine::TypeBuilder<CircleTransition>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OpenBlackScreen();
    void CloseBlackScreen();
    void DrawBlackScreen();
    engine::Routine Transition(float beginRadius, float endRadius);

    // The hole's centre in fractions of the square, and the square's side, for a player at a screen
    // point on a canvas of the given size.
    struct Square {
        engine::Vector2 centre;
        float side = 0.0f;
    };
    static Square SquareFor(engine::Vector2 playerScreen, engine::Vector2 screen, engine::Vector2 canvas);

  private:
    engine::Material* material() const;
    bool warnedNoMaterial_ = false;
};

}  // namespace game
