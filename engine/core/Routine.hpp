#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.hpp"

namespace engine {

class Component;
class RoutineScheduler;
using RoutineId = uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0.0;      // Seconds / RealSeconds: the clock value to reach
    int64_t frame = 0;       // the frame in which the wait began
    uint64_t fixedStep = 0;  // FixedStep: the fixed-step count when the wait began
    std::function<bool()> predicate;
    RoutineId child = 0;
};

// A frame-spanning routine: a C++20 coroutine owned by a component. Create one by calling a member
// function returning Routine, and start it with Component::StartCoroutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        RoutineId id = 0;
        // The component whose member function this is (or, for a free function, the component it is
        // handed first): the routine ends when that component goes, even when it runs on another one, so
        // its body never touches a removed component.
        std::weak_ptr<LifeToken> creatorLife;
        bool hasCreator = false;

        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) {
                creatorLife = self.life();
                hasCreator = true;
            }
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await another routine: it starts on the same owner and the caller waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// The waits a routine can co_await. Every wait suspends to a later frame, even a zero-length one.
struct Wait {
    struct Base {
        bool await_ready() const noexcept { return false; }
        void await_resume() const noexcept {}
    };
    struct SecondsAwaiter : Base {
        float seconds;
        bool realTime;
        void await_suspend(Routine::Handle h) const;
    };
    struct FrameAwaiter : Base {
        RoutineWait::Kind kind;
        void await_suspend(Routine::Handle h) const;
    };
    struct PredicateAwaiter : Base {
        std::function<bool()> predicate;
        bool whileTrue;
        void await_suspend(Routine::Handle h) const;
    };

    // Scaled seconds; stands still at time scale 0.
    static SecondsAwaiter Seconds(float s) { return {{}, s, false}; }
    static SecondsAwaiter RealSeconds(float s) { return {{}, s, true}; }
    static FrameAwaiter NextFrame() { return {{}, RoutineWait::Kind::NextFrame}; }
    static FrameAwaiter EndOfFrame() { return {{}, RoutineWait::Kind::EndOfFrame}; }
    static FrameAwaiter FixedStep() { return {{}, RoutineWait::Kind::FixedStep}; }
    static PredicateAwaiter Until(std::function<bool()> p) { return {{}, std::move(p), false}; }
    static PredicateAwaiter While(std::function<bool()> p) { return {{}, std::move(p), true}; }
};

}  // namespace engine
