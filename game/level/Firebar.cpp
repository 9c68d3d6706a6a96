/*
 * Keeps the bar's angle in its own transform and rebuilds the whole line of fireballs from that
 * angle each frame. A ball's index in the list is its place on the line, so Update skips a
 * vanished ball without closing the gap. The list and numFireballs must change together, as they
 * do in SetNumFireballs, because the count also sets the turning speed.
 */
#include "game/level/Firebar.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Quaternion.hpp"

namespace game {

void Firebar::Reflect(engine::TypeBuilder<Firebar>& t) {
    t.Field("firebarRotationSpeed", &Firebar::firebarRotationSpeed)
        .Field("clockwise", &Firebar::clockwise)
        .Field("firebarRotationAngle", &Firebar::firebarRotationAngle)
        .Field("numFireballs", &Firebar::numFireballs)
        .Field("fireballPrefab", &Firebar::fireballPrefab)
        .Field("fireballDistance", &Firebar::fireballDistance)
        .Field("fireballRadius", &Firebar::fireballRadius);
    t.Method("SetNumFireballs", &Firebar::SetNumFireballs);
}

engine::Handle<engine::GameObject> Firebar::CreateFireball(int i, int n) {
    if (!fireballPrefab) return {};
    // Spreads n balls evenly over a full circle: ball 1 of 4 sits at 90 degrees, straight above
    // the centre. Callers pass an i below n, so n is at least 1 and the division holds.
    const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    const engine::Vector3 at =
        centerPosition + engine::Vector3{std::cos(a), std::sin(a), 0.0f} * fireballRadius;
    return engine::HandleOf(engine().Instantiate(*fireballPrefab, at, {}, &transform()));
}

void Firebar::Start() {
    // Taken once; the balls keep circling this point even if the bar's object is moved later.
    centerPosition = transform().position();
    if (numFireballs < 0) {
        engine::Log::Warning(ToString() + ": numFireballs " + std::to_string(numFireballs) + " taken as 0");
        numFireballs = 0;
    }
    if (!fireballPrefab && numFireballs > 0)
        engine::Log::Error(ToString() + ": no fireballPrefab; the bar has no fireballs");
    fireballs.clear();
    for (int i = 0; i < numFireballs; ++i) fireballs.push_back(CreateFireball(i, numFireballs));
    transform().SetEulerAngles({0.0f, 0.0f, firebarRotationAngle});
}

void Firebar::Update() {
    // The turn divides by the count: a bar without fireballs stands still.
    if (numFireballs <= 0) return;
    const float full = clockwise ? -360.0f : 360.0f;
    // Four balls at speed 2 turn 360 / 4 * 2 = 180 degrees per second, a full turn in 2 seconds.
    // Adding balls slows the bar.
    const float turn =
        full / static_cast<float>(numFireballs) * engine().time().deltaTime() * firebarRotationSpeed;
    transform().Rotate({0.0f, 0.0f, turn});
    // Brings the angle into 0 to 360: fmod keeps the sign, so -90 becomes 270.
    float degrees = std::fmod(transform().eulerAngles().z, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    const engine::Quaternion rotation = engine::Quaternion::Euler({0.0f, 0.0f, degrees});
    for (size_t i = 0; i < fireballs.size(); ++i) {
        engine::GameObject* ball = fireballs[i].get();
        if (!ball) continue;
        const engine::Vector3 along{static_cast<float>(i) * fireballDistance, 0.0f, 0.0f};
        // Sets a world position, which overrides what the parent's rotation did to the ball. At 90
        // degrees and a spacing of 0.5, ball 2 lands 1.0 above the centre.
        ball->transform().SetPosition(centerPosition + rotation * along);
    }
}

void Firebar::SetNumFireballs(int newNumFireballs) {
    if (newNumFireballs < 0) {
        engine::Log::Warning(ToString() + ": SetNumFireballs(" + std::to_string(newNumFireballs) +
                             ") taken as 0");
        newNumFireballs = 0;
    }
    if (newNumFireballs == numFireballs) return;
    const auto keep = static_cast<size_t>(std::min(newNumFireballs, numFireballs));
    // The inner balls keep their places. The second min covers a list shorter than the count, as
    // before Start has filled it; the loop below then creates the balls from the first empty
    // place.
    std::vector<engine::Handle<engine::GameObject>> next(
        fireballs.begin(), fireballs.begin() + static_cast<long>(std::min(keep, fireballs.size())));
    for (int i = static_cast<int>(next.size()); i < newNumFireballs; ++i)
        next.push_back(CreateFireball(i, newNumFireballs));
    // Going from 5 to 3 destroys balls 3 and 4, the outer end. When growing, keep is the old count
    // and nothing is destroyed.
    for (size_t i = keep; i < fireballs.size(); ++i)
        if (engine::GameObject* ball = fireballs[i].get()) engine().Destroy(*ball);
    fireballs = std::move(next);
    numFireballs = newNumFireballs;
}

}  // namespace game
