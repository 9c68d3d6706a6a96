#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Arg.hpp"

namespace engine {

class AssetCache;

// A cutscene as content: tracks bound by name to scene objects (the player's bindings say which).
//   {"duration": 4,
//    "tracks": [
//      {"type": "activation", "binding": "Door", "clips": [{"start": 0.5, "end": 2}]},
//      {"type": "animation", "binding": "Hero", "clips": [{"start": 0, "clip": "animations/wave.json",
//      "speed": 1}]},
//      {"type": "signal", "binding": "Music", "signals": [{"time": 1, "method": "PauseGameMusic", "type":
//      "LivesCounter",
//                                                         "arg": 2}, {"time": 2, "method": "Show", "object":
//                                                         "Door"}]}]}
// Without "duration" the timeline lasts until its last clip or signal ends.
class TimelineAsset {
  public:
    enum class TrackType { Activation, Animation, Signal };
    struct TimelineClip {
        float start = 0.0f;
        float end = 0.0f;
        float speed = 1.0f;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct Signal {
        float time = 0.0f;
        std::string type;  // component type; empty: every component that has the operation
        std::string method;
        Arg arg;
        std::string objectBinding;  // an object argument, by binding name
    };
    struct Track {
        TrackType type = TrackType::Signal;
        std::string binding;
        std::vector<TimelineClip> clips;
        std::vector<Signal> signals;
    };

    static std::shared_ptr<TimelineAsset> LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                   const std::string& shownPath);

    float duration = 0.0f;
    std::vector<Track> tracks;
};

}  // namespace engine
