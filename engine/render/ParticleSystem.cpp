/*
 * Simulates particles on the CPU and turns them into one batch of quads. Play and the steady rate
 * both create particles through Emit; AdvanceFrame moves, ages and removes them, then lets a
 * playing system emit more; bounds and Collect only read the result. The particle list outlives
 * playing, so a stopped system goes on moving and drawing until its last particle dies.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"

namespace engine {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("direction", &ParticleSystem::direction);
    t.Field("spread", &ParticleSystem::spread);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Method("Play", &ParticleSystem::Play);
    // A member pointer carries no default argument, so a lambda supplies it: Stop called by name
    // leaves live particles to finish.
    t.Custom("Stop", ArgKind::None, [](ParticleSystem& p, const Arg&) { p.Stop(); });
}

void ParticleSystem::OnRendererAwake() {
    // Seeded before Play, whose burst already draws random numbers; the same serial gives the same
    // sequence.
    rng_.seed(static_cast<unsigned>(gameObject().serial() * 2654435761u + 1u));
    if (playOnAwake) Play();
}

float ParticleSystem::Uniform(float a, float b) {
    std::uniform_real_distribution<float> d(a, b);
    return d(rng_);
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    // The cap counts live particles: with 195 alive, a limit of 200 and 10 asked for, 5 are added
    // and the rest dropped.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (direction + Uniform(-spread * 0.5f, spread * 0.5f)) * Mathf::Deg2Rad;
        Particle p;
        p.position = {origin.x, origin.y};
        p.velocity = Vector2(std::cos(angle), std::sin(angle)) * startSpeed;
        // The floor keeps Collect, which divides by the lifetime, from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::AdvanceFrame(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their room under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    elapsed_ += dt;
    if (rateOverTime > 0.0f) {
        emitCarry_ += rateOverTime * dt;
        // The fraction is carried over: a rate of 10 at dt 0.25 gives 2.5, emits 2 and keeps 0.5,
        // so the next frame emits 3.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0.0f;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) {
        // An empty rectangle at the object still lets Renderer's visibility test find a system
        // with no particles.
        const Vector3 p = transform().position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // The larger size covers a particle at any age, since Collect blends between the two.
    const float half = std::max(startSize, endSize) * 0.5f;
    for (const Particle& p : particles_) {
        minX = std::min(minX, p.position.x - half);
        minY = std::min(minY, p.position.y - half);
        maxX = std::max(maxX, p.position.x + half);
        maxY = std::max(maxY, p.position.y + half);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleSystem::Collect(RenderQueue& queue) {
    if (particles_.empty()) return;
    DrawCommand cmd;
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        cmd.texture = sprite->texture();
        uv = sprite->uvRect();
    }
    const Color tint = materialColor();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float s = startSize + (endSize - startSize) * t;
        cmd.AddQuad(Rect::FromCenter(p.position, {s, s}), uv, Color::Lerp(startColor, endColor, t) * tint);
    }
    queue.Add(sortKey(), std::move(cmd));
}

}  // namespace engine
