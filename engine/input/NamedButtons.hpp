#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputControl.hpp"

namespace engine {

class InputDevices;

// Buttons by name ("Pause", "Select", "Horizontal", "Vertical") from a content table of control paths:
//   {"Pause": ["<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"], ...}
// A button is held while one of its controls is: a button past its press point, an axis direction when
// it is not zero.
class NamedButtons {
  public:
    // Replaces the table; false (with a log line) when the file is missing or broken.
    bool Load(const std::filesystem::path& path);
    // Adds or replaces one button; paths that do not resolve are logged and left out.
    void Define(const std::string& name, const std::vector<std::string>& paths);
    bool Has(const std::string& name) const { return buttons_.count(name) != 0; }

    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    // --- driven by the input system ---
    void BeginUpdate(uint64_t update) { update_ = update; }
    void Update(const InputDevices& devices);

  private:
    struct Button {
        std::vector<InputControl> controls;
        bool held = false;
        uint64_t downAt = 0;
        uint64_t upAt = 0;
    };
    const Button* Find(const std::string& name) const;

    std::map<std::string, Button> buttons_;
    mutable std::set<std::string> reported_;
    uint64_t update_ = 0;
};

}  // namespace engine
