#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A simple particle effect on scaled time, simulated headless too: bursts and a steady rate, lifetime,
// start speed within a spread around a direction, gravity, size and colour (alpha included) from start to
// end of life, drawn as a sprite or as plain squares. Particles live in world space.
class ParticleSystem : public RendererComponent {
  public:
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;
    int burstCount = 10;        // emitted at once when playing starts
    float rateOverTime = 0.0f;  // per second while playing
    int maxParticles = 200;
    float startLifetime = 0.6f;
    float startSpeed = 3.0f;
    float direction = 90.0f;  // degrees, 0 = +x, 90 = up
    float spread = 360.0f;    // degrees around the direction
    float gravity = -9.81f;   // world units per second², along y
    float startSize = 0.25f;
    float endSize = 0.05f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    std::shared_ptr<const Sprite> sprite;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    Rect bounds() const override;
    void Collect(RenderQueue& queue) override;
    void AdvanceFrame(float scaledDelta) override;

  protected:
    void OnRendererAwake() override;

  private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    float Uniform(float a, float b);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::minstd_rand rng_{12345u};
};

}  // namespace engine
