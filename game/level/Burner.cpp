/*
 * Runs a flame as an endless cycle: Start waits offtime, then TurnOn and TurnOff each schedule the
 * other. The animator triggers carry the visible change, while isVisible gates only the sound, so
 * the cycle keeps its rhythm off screen.
 */
#include "game/level/Burner.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

namespace game {

void Burner::Reflect(engine::TypeBuilder<Burner>& t) {
    t.Field("offtime", &Burner::offtime).Field("ontime", &Burner::ontime).Field("anim", &Burner::anim);
    // Invoke is given these same names as strings, so a rename has to change both places.
    t.Method("TurnOn", &Burner::TurnOn).Method("TurnOff", &Burner::TurnOff);
}

void Burner::Start() {
    if (!anim) engine::Log::Warning(ToString() + ": no anim; the flame is never switched");
    Invoke("TurnOn", offtime);
}

void Burner::TurnOn() {
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("On");
    // Only a flame on screen is heard.
    if (auto* audio = GetComponent<engine::AudioSource>(); audio && isVisible) audio->Play();
    Invoke("TurnOff", ontime);
}

void Burner::TurnOff() {
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("Off");
    Invoke("TurnOn", offtime);
}

}  // namespace game
