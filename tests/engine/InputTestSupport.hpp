/*
 * Turns input action callbacks into lines of text that a test can compare with what it expects.
 * Trace subscribes to the three phase events of an action, and each callback joins the action's
 * name, its phase and, when asked for, the value as Format prints it. Take hands over the lines
 * gathered so far and empties the record, so a test can check one stretch of input at a time.
 * Trace keeps plain pointers to the actions it watches, so they must outlive it.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"

namespace input_test {

inline constexpr float kDt = 1.0f / 60.0f;

inline engine::EngineConfig ContentConfig() {
    engine::EngineConfig config;
    config.contentDir = PIMBO_CONTENT_DIR;
    return config;
}

inline std::string Format(const engine::InputValue& v) {
    char buffer[64];
    switch (v.type()) {
        case engine::InputValue::Type::Float:
            // Three significant digits hide small rounding differences: 0.70711 prints as 0.707
            // and 1.0 as 1.
            std::snprintf(buffer, sizeof buffer, "%.3g", v.Read<float>(""));
            return buffer;
        case engine::InputValue::Type::Vector2: {
            const engine::Vector2 p = v.Read<engine::Vector2>("");
            std::snprintf(buffer, sizeof buffer, "(%.3g,%.3g)", p.x, p.y);
            return buffer;
        }
        default:
            return "none";
    }
}

inline std::string Phase(const engine::CallbackContext& ctx) {
    return ctx.started() ? "started" : ctx.performed() ? "performed" : ctx.canceled() ? "canceled" : "?";
}

// Records "Action.phase value" for every callback of the actions it watches.
class Trace {
  public:
    explicit Trace(bool withValues = true) : withValues_(withValues) {}
    ~Trace() {
        for (engine::InputAction* a : watched_) {
            a->started.Remove(this);
            a->performed.Remove(this);
            a->canceled.Remove(this);
        }
    }
    void Watch(engine::InputAction& action) {
        // The callbacks capture this, which is also the key that removes them, so a Trace must
        // stay at one address while it watches.
        const auto record = [this](const engine::CallbackContext& ctx) {
            std::string line = ctx.action()->name() + "." + Phase(ctx);
            if (withValues_) line += " " + Format(ctx.value());
            lines.push_back(line);
        };
        action.started.Add(this, record);
        action.performed.Add(this, record);
        action.canceled.Add(this, record);
        watched_.push_back(&action);
    }
    void WatchAll(engine::InputActionMap& map) {
        for (const auto& a : map.actions()) Watch(*a);
    }
    std::vector<std::string> Take() {
        auto out = lines;
        lines.clear();
        return out;
    }
    std::vector<std::string> lines;

  private:
    bool withValues_;
    std::vector<engine::InputAction*> watched_;
};

}  // namespace input_test
