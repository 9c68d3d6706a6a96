#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <class E>
struct EnumNames;
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {
        {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

// What a layer is playing, as the last animation update left it.
struct AnimatorStateInfo {
    std::string name;
    // Time in the state divided by its clip length; past 1 while a looping state repeats.
    float normalizedTime = 0.0f;
    // Seconds the state lasts at its speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Runs an animator controller on its object: parameters set by name, transitions, play by name, and the
// clips of the current states applied once per frame on scaled time (after the frame's routines). Switched
// off, it freezes where it is. A Play takes effect at the next animation update.
class Animator : public Component {
  public:
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static void Reflect(TypeBuilder<Animator>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters; a name the controller lacks is ignored with one warning.
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    // Stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Starts a state by name on a layer (-1: the first layer that has it) at a normalised time.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, const std::string& stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // One animation step of dt seconds (the animation system calls it).
    void Advance(float dt);

  private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
        int pending = -1;
        float pendingTime = 0.0f;
    };
    const AnimatorController::Parameter* Param(const std::string& name,
                                               AnimatorController::ParamType type) const;
    void Set(const std::string& name, AnimatorController::ParamType type, float value);
    float StateSpeed(const AnimatorController::State& s) const;
    float ClipTime(const AnimatorController::State& s, float time) const;
    bool Loops(const AnimatorController::State& s) const;
    void FireEvents(const AnimatorController::State& s, float from, float to);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    const AnimatorController::Transition* FindTransition(const AnimatorController::Layer& layer,
                                                         const LayerState& ls) const;
    void Enter(size_t layer, int state, float time);
    void Reset();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, float> values_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string> warned_;
    std::set<std::string> warnedEvents_;
};

}  // namespace engine
