#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Scripted input: one event a line, "FRAME press CONTROL", "FRAME release CONTROL" or "FRAME type TEXT".
// FRAME counts input updates from 0 at start-up; CONTROL is a control path that can be pressed (a key, a
// button, a trigger, a stick or d-pad direction, a mouse button); TEXT is typed text without spaces (as the
// keyboard's text input delivers it; a key press types nothing by itself); "FRAME point X,Y" moves the mouse
// to a screen point (pixels, y up), so a scripted mouse button can press, drag and let go of what is there.
// "#" starts a comment; blank lines are skipped.
//   0   press   <Keyboard>/rightArrow
//   90  press   <Keyboard>/space   # jump
//   100 release <Keyboard>/space
//   120 type    hello
//   130 point   960,540
class InputScript {
  public:
    struct Event {
        int64_t frame = 0;
        bool press = true;
        std::string control;
        // Typed text; set for a "type" event, which has no control.
        std::string text;
        // Set for a "point" event.
        std::optional<std::pair<float, float>> point;
        int line = 0;
    };

    // nullopt on the first malformed line; the error names the line number and what is wrong.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error);
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path, std::string* error);

    // In frame order; events of one frame keep their line order.
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
};

}  // namespace engine
