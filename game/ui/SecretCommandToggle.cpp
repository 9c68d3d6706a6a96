/*
 * Collects typed characters in a buffer and searches it for two codes, so a code may arrive over
 * many frames. A match sets a global flag, plays the object's sound if there is one and empties
 * the buffer. Frames without a new key press leave the buffer alone.
 */
#include "game/ui/SecretCommandToggle.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

void SecretCommandToggle::Reflect(engine::TypeBuilder<SecretCommandToggle>& t) {
    t.Field("inputBuffer", &SecretCommandToggle::inputBuffer);
}

void SecretCommandToggle::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
}

void SecretCommandToggle::Update() {
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    if (!input.anyKeyDown()) return;
    TakeTyped(input.inputString());
}

bool SecretCommandToggle::TakeTyped(const std::string& typed) {
    inputBuffer += typed;
    bool matched = false;
    if (inputBuffer.find(secretCodes[0]) != std::string::npos) {
        GlobalVariables::enablePlushies = true;
        matched = true;
    } else if (inputBuffer.find(secretCodes[1]) != std::string::npos) {
        GlobalVariables::enableBetaMode = true;
        matched = true;
    }
    if (matched) {
        if (engine::AudioSource* source = audioSource.get()) source->Play();
        // Without this the same letters would match again at the next key press.
        inputBuffer.clear();
    }
    // Trimming follows the search, so a long burst is searched whole; 20 characters then lose
    // their first 5.
    if (inputBuffer.size() > MaxBuffer) inputBuffer.erase(0, inputBuffer.size() - MaxBuffer);
    return matched;
}

}  // namespace game
