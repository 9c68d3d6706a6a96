/*
 * Reads an animation state machine from JSON and answers lookups by name. LoadFile reads the
 * parameters, then hands each layer to ReadLayer, which loads the clips through the asset cache
 * and turns state names into indices. The helpers report bad content by throwing, and LoadFile
 * turns that into one logged error and a null result, so a partly read controller is not handed
 * out.
 */
#include "engine/anim/AnimatorController.hpp"

#include <fstream>

#include "engine/core/AssetCache.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Matching is exact and case-sensitive, as in ModeOf; an unknown word throws and so rejects the
// whole controller.
AnimatorController::ParamType ParamTypeOf(const std::string& s) {
    if (s == "float") return AnimatorController::ParamType::Float;
    if (s == "int") return AnimatorController::ParamType::Int;
    if (s == "trigger") return AnimatorController::ParamType::Trigger;
    if (s == "bool") return AnimatorController::ParamType::Bool;
    throw std::runtime_error("unknown parameter type '" + s + "'");
}

AnimatorController::Mode ModeOf(const std::string& s) {
    using M = AnimatorController::Mode;
    static const std::pair<const char*, M> modes[] = {{"if", M::If},           {"ifNot", M::IfNot},
                                                      {"greater", M::Greater}, {"less", M::Less},
                                                      {"equals", M::Equals},   {"notEqual", M::NotEqual}};
    for (const auto& [name, m] : modes)
        if (s == name) return m;
    throw std::runtime_error("unknown condition mode '" + s + "'");
}

// Turns the -1 of FindState into an error. This matters for transitions, where a from of -1 means
// any state.
int StateIndex(const AnimatorController::Layer& layer, const std::string& name) {
    const int i = layer.FindState(name);
    if (i < 0) throw std::runtime_error("layer '" + layer.name + "' has no state '" + name + "'");
    return i;
}

AnimatorController::Layer ReadLayer(AssetCache& assets, const Json& l) {
    AnimatorController::Layer layer;
    layer.name = l.value("name", std::string("Base Layer"));
    // States are read before the default and the transitions, because both refer to states by name
    // and are stored as positions in this list.
    for (const Json& s : l.at("states")) {
        AnimatorController::State st;
        st.name = s.at("name").get<std::string>();
        // A missing or null clip leaves the pointer empty; such a state is allowed and simply has
        // no animation.
        if (s.contains("clip") && s["clip"].is_string())
            st.clip = assets.Load<AnimationClip>(s["clip"].get<std::string>());
        st.speed = s.value("speed", 1.0f);
        st.speedParameter = s.value("speedParameter", std::string());
        // Three-valued: a missing key keeps -1, so the clip decides, while true or false overrides
        // the clip.
        if (s.contains("loop")) st.loop = s["loop"].get<bool>() ? 1 : 0;
        layer.states.push_back(std::move(st));
    }
    if (layer.states.empty()) throw std::runtime_error("layer '" + layer.name + "' has no states");
    // Without this key the first state is the default, which is why an empty layer is refused
    // above.
    if (l.contains("default")) layer.defaultState = StateIndex(layer, l["default"].get<std::string>());
    for (const Json& t : l.value("transitions", Json::array())) {
        AnimatorController::Transition tr;
        const std::string from = t.at("from").get<std::string>();
        // "any" is a reserved word here: a state with that name could not be given as the source
        // of a transition.
        tr.from = from == "any" ? -1 : StateIndex(layer, from);
        tr.to = StateIndex(layer, t.at("to").get<std::string>());
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = t.value("exitTime", 1.0f);
        // Defaults to false for transitions from any state. Otherwise a bool that stays true would
        // re-enter the target state on each update instead of letting it play.
        tr.canTransitionToSelf = t.value("canTransitionToSelf", tr.from >= 0);
        for (const Json& c : t.value("conditions", Json::array())) {
            tr.conditions.push_back({c.at("parameter").get<std::string>(),
                                     ModeOf(c.value("mode", std::string("if"))), c.value("threshold", 0.0f)});
        }
        layer.transitions.push_back(std::move(tr));
    }
    return layer;
}

}  // namespace

// With duplicate names the first state is found.
int AnimatorController::Layer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the parameters vector, so it is valid only while that vector is unchanged.
const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(AssetCache& assets,
                                                                 const std::filesystem::path& file,
                                                                 const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Animator controller " + shownPath + ": cannot open the file");
        return nullptr;
    }
    auto ctrl = std::make_shared<AnimatorController>();
    try {
        const Json j = Json::parse(in);
        for (const Json& p : j.value("parameters", Json::array())) {
            Parameter param;
            param.name = p.at("name").get<std::string>();
            param.type = ParamTypeOf(p.value("type", std::string("bool")));
            // Values are stored as floats whatever the type: true becomes 1 and false 0, and
            // numbers are taken as they are.
            if (p.contains("default"))
                param.defaultValue = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                                               : p["default"].get<float>();
            ctrl->parameters.push_back(std::move(param));
        }
        for (const Json& l : j.at("layers")) ctrl->layers.push_back(ReadLayer(assets, l));
        // A missing "layers" key already throws in at(); this catches a list that is present but
        // empty.
        if (ctrl->layers.empty()) throw std::runtime_error("no layers");
    } catch (const std::exception& e) {
        Log::Error("Animator controller " + shownPath + ": " + JsonText::Clip(e.what(), 200));
        return nullptr;
    }
    return ctrl;
}

}  // namespace engine
