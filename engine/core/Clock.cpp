/*
 * Reads the standard steady and system clocks behind the Clock interface, with one shared instance
 * built on the first call of System and the millisecond date derived from whatever WallClock the
 * object overrides.
 */
#include "engine/core/Clock.hpp"

namespace engine {
namespace {

class SystemClock : public Clock {
  public:
    std::chrono::nanoseconds Monotonic() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    std::chrono::system_clock::time_point WallClock() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace

int64_t Clock::UnixMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(WallClock().time_since_epoch()).count();
}

const Clock& Clock::System() {
    static const SystemClock clock;
    return clock;
}

}  // namespace engine
