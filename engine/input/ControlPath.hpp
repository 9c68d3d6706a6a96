#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text form of a control path: "<Layout>/control/part", "*/{Usage}" or "<Layout>/{Usage}".
struct ControlPath {
    std::string layout;  // "Keyboard", "Gamepad", ...; "*" for any device
    std::vector<std::string> segments;

    // nullopt when the text is not a control path.
    static std::optional<ControlPath> Parse(std::string_view text);

    // "{Submit}" -> "Submit"; empty when the path names no usage.
    std::string usage() const;
    // The part after the layout: "leftStick/up".
    std::string control() const;
};

}  // namespace engine
