#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

class AssetCache;

// An animation state machine as content: parameters, and layers of states with transitions.
//   {"parameters": [{"name": "isRunning", "type": "bool"}, {"name": "jump", "type": "trigger"},
//                   {"name": "walkSpeed", "type": "float", "default": 1}],
//    "layers": [{"name": "Base", "default": "idle",
//      "states": [{"name": "idle", "clip": "animations/hero_idle.json", "speed": 1, "speedParameter":
//      "walkSpeed"}], "transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "isRunning",
//      "mode": "if"}]},
//                      {"from": "any", "to": "hurt", "conditions": [{"parameter": "hurt", "mode": "if"}]},
//                      {"from": "land", "to": "idle", "hasExitTime": true, "exitTime": 1}]}]}
// Condition modes: "if", "ifNot" (bools and triggers), "greater", "less" (floats and ints), "equals",
// "notEqual" (ints); a transition from "any" leaves every state.
class AnimatorController {
  public:
    enum class ParamType { Bool, Float, Int, Trigger };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        float defaultValue = 0.0f;
    };
    struct Condition {
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0.0f;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
        std::string speedParameter;
        // -1: the clip's own loop flag.
        int loop = -1;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = true;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int FindState(const std::string& stateName) const;
    };

    static std::shared_ptr<AnimatorController> LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                        const std::string& shownPath);

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    const Parameter* FindParameter(const std::string& name) const;
};

}  // namespace engine
