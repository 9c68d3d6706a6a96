#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One binding of an action map: a control path for an action, or a composite ("Dpad", "2DVector")
// followed by its named parts ("up", "down", "left", "right"). The id is a fixed GUID that saved
// overrides refer to.
struct InputBinding {
    std::string name;  // composite or part name
    std::string id;
    std::string path;    // the default path; the composite kind for a composite
    std::string groups;  // ";"-separated; empty entries are ignored (";Gamepad" is "Gamepad")
    std::string action;  // action name within the map
    bool isComposite = false;
    bool isPartOfComposite = false;

    std::optional<std::string> overridePath;
    std::string overrideInteractions;
    std::string overrideProcessors;

    const std::string& effectivePath() const { return overridePath ? *overridePath : path; }
    bool hasOverride() const { return overridePath.has_value(); }
    bool InGroup(std::string_view group) const;
};

}  // namespace engine
