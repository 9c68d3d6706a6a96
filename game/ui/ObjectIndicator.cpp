/*
 * Keeps a single indicator object beside the currently selected UI object. Update reads the
 * selection each frame, looks it up in objectSettings and either hands the match to
 * UpdateIndicator or hides the indicator. The match is shared through currentSettings, a pointer
 * into the objectSettings vector, so it holds only until that vector is resized or reassigned.
 * Start caches the indicator's Image, and OnDisable gives the selection back to the first listed
 * object.
 */
#include "game/ui/ObjectIndicator.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void ObjectIndicatorSettings::Reflect(engine::FieldSet<ObjectIndicatorSettings>& f) {
    f.Field("targetObject", &ObjectIndicatorSettings::targetObject);
    f.Field("indicatorSprite", &ObjectIndicatorSettings::indicatorSprite);
    f.Field("indicatorPosition", &ObjectIndicatorSettings::indicatorPosition);
}

void ObjectIndicator::Reflect(engine::TypeBuilder<ObjectIndicator>& t) {
    t.Field("objectSettings", &ObjectIndicator::objectSettings);
    t.Field("existingIndicator", &ObjectIndicator::existingIndicator);
}

void ObjectIndicator::Start() {
    const engine::GameObject* mark = existingIndicator.get();
    if (!mark) {
        engine::Log::Error(ToString() + ": Existing indicator is not assigned in the Inspector!");
        return;
    }
    // Cached once here; if it is empty, the indicator still moves and hides, but its sprite is not
    // changed.
    indicatorImage = engine::HandleOf(mark->GetComponent<engine::Image>());
    if (!indicatorImage)
        engine::Log::Error(ToString() + ": The existing indicator does not have an Image component!");
}

const ObjectIndicatorSettings* ObjectIndicator::GetObjectSettings(const engine::GameObject* object) const {
    // The null test keeps a null object from matching an entry whose own target is empty. If an
    // object is listed twice, the earlier entry wins.
    for (const ObjectIndicatorSettings& s : objectSettings)
        if (object && s.targetObject.get() == object) return &s;
    return nullptr;
}

void ObjectIndicator::Update() {
    const engine::EventSystem* events = engine::EventSystem::current(engine());
    const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // With nothing selected the indicator is left as it was; it is hidden only when something
    // unlisted is selected.
    if (!selected) return;
    currentSettings = GetObjectSettings(selected);
    if (currentSettings)
        UpdateIndicator();
    else if (engine::GameObject* mark = existingIndicator.get())
        mark->SetActive(false);
}

void ObjectIndicator::UpdateIndicator() {
    engine::GameObject* mark = existingIndicator.get();
    const engine::GameObject* target = currentSettings ? currentSettings->targetObject.get() : nullptr;
    if (!target || !mark) {
        engine::Log::Warning(ToString() + ": Target object, settings, or existing indicator is missing!");
        if (mark) mark->SetActive(false);
        return;
    }
    mark->SetActive(true);
    if (!mark->GetComponent<engine::RectTransform>()) {
        engine::Log::Error(ToString() + ": the indicator " + mark->name() + " has no RectTransform");
        return;
    }
    // Sharing the target's parent puts both local positions in the same space, so this must come
    // before the position is set. A target at (10, 20, 0) with an offset of (-5, 0, 0) puts the
    // indicator at (5, 20, 0).
    mark->transform().SetParent(target->transform().parent(), true);
    mark->transform().SetLocalPosition(target->transform().localPosition() +
                                       currentSettings->indicatorPosition);
    // An entry without a sprite leaves the image showing whatever it had before.
    if (engine::Image* image = indicatorImage.get(); image && currentSettings->indicatorSprite)
        image->sprite = currentSettings->indicatorSprite;
}

void ObjectIndicator::OnDisable() {
    // front() on an empty vector is undefined, so this check has to come first.
    if (objectSettings.empty()) return;
    engine::GameObject* first = objectSettings.front().targetObject.get();
    if (engine::EventSystem* events = engine::EventSystem::current(engine()); first && events)
        events->SetSelectedGameObject(first);
}

}  // namespace game
