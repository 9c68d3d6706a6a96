/*
 * Reacts to a player's touch with a weighted random note and a short hop. Start checks the note
 * lists once and records the result in notesUsable_, which PlayNote obeys; a silent block still
 * hops. AnimateBlock chains two Blend runs, out and back, and isAnimating makes the block ignore
 * touches until both are done.
 */
#include "game/level/NoteBlockController.hpp"

#include <numeric>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collision2D.hpp"

namespace game {

using engine::Vector3;

void NoteBlockController::Reflect(engine::TypeBuilder<NoteBlockController>& t) {
    t.Field("animationDuration", &NoteBlockController::animationDuration)
        .Field("noteSounds", &NoteBlockController::noteSounds)
        .Field("noteSoundProbabilities", &NoteBlockController::noteSoundProbabilities)
        .Field("startPosition", &NoteBlockController::startPosition)
        .Field("isAnimating", &NoteBlockController::isAnimating);
}

int NoteBlockController::ChooseNote(const std::vector<float>& weights, float r) {
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 1 and 3 the sums are 1 and 4: r = 0.5 gives index 0, and r = 2 gives index
        // 1. A value equal to a sum belongs to that entry.
        sum += weights[i];
        if (r <= sum) return static_cast<int>(i);
    }
    return 0;
}

void NoteBlockController::Start() {
    startPosition = transform().position().xy();
    if (noteSounds.empty()) {
        engine::Log::Error(ToString() + ": noteSounds is empty; the block stays silent");
        // Extra weights could yield an index past the end of noteSounds, hence the check below.
        // Fewer weights are accepted, but notes without one are not drawn.
        notesUsable_ = false;
    } else if (noteSoundProbabilities.size() > noteSounds.size()) {
        engine::Log::Error(ToString() +
                           ": noteSoundProbabilities has more weights than noteSounds has notes; "
                           "the block stays silent");
        notesUsable_ = false;
    }
    if (!GetComponent<engine::AudioSource>())
        engine::Log::Error(ToString() + ": no AudioSource for the notes; the block stays silent");
}

void NoteBlockController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player") || isAnimating) return;
    PlayNote();
    const Vector3 here = transform().position();
    // Equal height counts as above. A block at y = 2 touched by a player at y = 3 dips to 1.5.
    const bool fromAbove = collision.gameObject->transform().position().y >= here.y;
    const Vector3 end = here + (fromAbove ? Vector3::down() : Vector3::up()) * 0.5f;
    StartCoroutine(AnimateBlock(here, end, animationDuration));
}

void NoteBlockController::PlayNote() {
    if (!notesUsable_) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // Drawing up to the total means the weights need not add up to 1. With no weights the total is
    // 0 and the first note plays.
    const float total = std::accumulate(noteSoundProbabilities.begin(), noteSoundProbabilities.end(), 0.0f);
    const int index = ChooseNote(noteSoundProbabilities, engine().random().Range(0.0f, total));
    source->clip = noteSounds[static_cast<size_t>(index)];
    source->Play();
}

engine::Routine NoteBlockController::AnimateBlock(Vector3 start, Vector3 end, float duration) {
    isAnimating = true;
    // Each half takes the full duration, so the default 0.2 gives a hop of 0.4 seconds.
    co_await Blend(start, end, duration);
    co_await Blend(end, start, duration);
    isAnimating = false;
}

engine::Routine NoteBlockController::Blend(Vector3 from, Vector3 to, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        transform().SetPosition(Vector3::Lerp(from, to, elapsed / duration));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The loop stops short of the end point, so it is written here. A duration of zero skips the
    // loop, and its division, and jumps straight to it.
    transform().SetPosition(to);
}

}  // namespace game
