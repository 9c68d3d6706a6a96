/*
 * Bobs the holder up and down while its children list has entries, then lets the wings go. Start
 * fills the list with the direct children that are not listed wings, Update drops the ones that
 * are gone, and an empty list sets fell, which ends both the bobbing and the checks. A holder with
 * nothing to hold drops its wings in its first Update.
 */
#include "game/level/WingedObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/Wing.hpp"

namespace game {

void WingedObject::Reflect(engine::TypeBuilder<WingedObject>& t) {
    t.Field("wings", &WingedObject::wings)
        .Field("moveDistance", &WingedObject::moveDistance)
        .Field("moveSpeed", &WingedObject::moveSpeed)
        .Field("fell", &WingedObject::fell);
    t.Method("WingsFall", &WingedObject::WingsFall);
}

void WingedObject::Start() {
    for (engine::Transform* child : transform().children()) {
        const Wing* wing = child->gameObject().GetComponent<Wing>();
        // A Wing child missing from wings counts as held cargo.
        const bool listed = wing && std::any_of(wings.begin(), wings.end(),
                                                [wing](const auto& w) { return w.get() == wing; });
        if (!listed) children.push_back(child->gameObject().handle());
    }
}

bool WingedObject::IsChildDisabled(const engine::GameObject& child) {
    const auto* collider = child.GetComponent<engine::Collider2D>();
    const auto* sprite = child.GetComponent<engine::SpriteRenderer>();
    // A child lacking either component never counts as disabled; it holds the wings until it is
    // destroyed.
    return collider && !collider->enabled() && sprite && !sprite->enabled();
}

void WingedObject::Update() {
    if (fell) return;
    const float dt = engine().time().deltaTime();
    // This is a speed, not an offset: with 3 and 5 the path swings about 3 / 5 = 0.6 units to each
    // side of its middle.
    const float rise = moveDistance * std::cos(engine().time().time() * moveSpeed) * dt;
    transform().SetPosition(transform().position() + engine::Vector3(0.0f, rise, 0.0f));
    std::erase_if(children, [](const engine::Handle<engine::GameObject>& c) {
        return !c || c->destroyRequested() || IsChildDisabled(*c);
    });
    if (children.empty()) {
        fell = true;
        WingsFall();
    }
}

void WingedObject::WingsFall() {
    for (const engine::Handle<Wing>& wing : wings) {
        if (!wing) continue;
        // Detached first, so the wing's drop no longer depends on the holder's transform.
        wing->transform().SetParent(nullptr);
        wing->Fall();
    }
}

}  // namespace game
