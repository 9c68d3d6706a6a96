#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace gametest {

// A quiet mono clip of its own name, a second long unless asked otherwise.
inline std::shared_ptr<engine::AudioClip> TestClip(const std::string& name, float seconds = 1.0f) {
    const int rate = 8000;
    return std::make_shared<engine::AudioClip>(name, rate, 1,
                                               std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
}

}  // namespace gametest
