#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What a chat client shows of the player: two lines, a large image with its hover text, a small image
// with its text, and the time the game started (Unix milliseconds).
struct PresenceActivity {
    std::string details;
    std::string state;
    std::string largeImage;
    std::string largeText;
    std::string smallImage;
    std::string smallText;
    int64_t startTimestamp = 0;

    bool operator==(const PresenceActivity&) const = default;
};

}  // namespace engine
