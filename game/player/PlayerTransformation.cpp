/*
 * Control runs in two steps joined by a delayed call. startTransformation reads the old player and
 * the new form's template, settles the two power states, dresses the looks and plays a clip;
 * transformPlayer later uses the same states to place the new form. oldPlayer and newPlayer must
 * be assigned before the first step, since both steps depend on them. The power state fields keep
 * their preset values wherever a source cannot be read.
 */
#include "game/player/PlayerTransformation.hpp"

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/PlayerInput.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::GameObject;

namespace {

// A null library is assigned as well, so a look whose source has none does not keep the library it
// came with.
void SetLibrary(GameObject* child, const std::shared_ptr<const engine::SpriteLibraryAsset>& library) {
    if (!child) return;
    if (auto* lib = child->GetComponent<engine::SpriteLibrary>()) lib->spriteLibraryAsset = library;
}

// This only turns the flip on. Looks are expected to face right by default, so it is called just
// for a player facing left.
void FlipLook(GameObject* child) {
    if (!child) return;
    if (auto* renderer = child->GetComponent<engine::SpriteRenderer>()) renderer->flipX = true;
}

}  // namespace

void PlayerTransformation::Reflect(engine::TypeBuilder<PlayerTransformation>& t) {
    t.Field("oldChild", &PlayerTransformation::oldChild)
        .Field("newChild", &PlayerTransformation::newChild)
        .Field("oldPowerupState", &PlayerTransformation::oldPowerupState)
        .Field("newPowerupState", &PlayerTransformation::newPowerupState);
    // The delayed call in startTransformation refers to transformPlayer by this string, so the two
    // names must stay equal.
    t.Method("startTransformation", &PlayerTransformation::startTransformation)
        .Method("transformPlayer", &PlayerTransformation::transformPlayer);
}

void PlayerTransformation::Awake() {
    ValidateReferences();
}

PimboMovement* PlayerTransformation::own() const {
    return GetComponent<PimboMovement>();
}

// Collects every gap before logging, so one run reports them all. Awake ignores the result: a
// missing piece does not stop the change, and the later steps test their own pointers.
bool PlayerTransformation::ValidateReferences() const {
    std::vector<std::string> missing;
    const GameObject& go = gameObject();
    const PimboMovement* movement = own();
    if (!movement) missing.push_back("PimboMovement");
    if (!go.GetComponent<engine::Rigidbody2D>()) missing.push_back("Rigidbody2D");
    if (!go.GetComponent<engine::BoxCollider2D>()) missing.push_back("BoxCollider2D");
    if (!go.GetComponent<engine::SpriteRenderer>()) missing.push_back("SpriteRenderer");
    if (!go.GetComponent<engine::AudioSource>()) missing.push_back("AudioSource");
    if (!go.GetComponent<engine::Animator>()) missing.push_back("Animator");
    if (!go.GetComponent<engine::PlayerInput>()) missing.push_back("PlayerInput");
    if (go.transform().childCount() == 0) missing.push_back("a first child");
    // The member checks need a movement component. When it is absent, only its own absence is
    // reported.
    if (movement && !movement->heldObjectPosition) missing.push_back("PimboMovement.heldObjectPosition");
    if (movement && !movement->deadPimbo) missing.push_back("PimboMovement.deadPimbo");
    if (movement && !movement->damageSound) missing.push_back("PimboMovement.damageSound");
    // Each pair holds a label for the log and a pointer to the handle, so both looks go through
    // the same checks.
    for (const auto& [name, child] : {std::pair{"oldChild", &oldChild}, std::pair{"newChild", &newChild}}) {
        const GameObject* look = child->get();
        if (!look) {
            missing.push_back(name);
            // Without the object there is nothing to ask for a renderer or library, so one entry
            // covers the whole look.
            continue;
        }
        if (!look->GetComponent<engine::SpriteRenderer>())
            missing.push_back(std::string(name) + ".SpriteRenderer");
        if (!look->GetComponent<engine::SpriteLibrary>())
            missing.push_back(std::string(name) + ".SpriteLibrary");
    }
    for (const std::string& piece : missing)
        engine::Log::Error(ToString() + ": the transformation object has no " + piece +
                           "; that step is skipped");
    return missing.empty();
}

// The order of the tests matters: tiny is answered first, so big to tiny gives "SmallToTiny" and
// not "BigToSmall". Power to small gives "BigToSmall", and big to power gives "BigToBig".
std::string PlayerTransformation::ClipFor(PowerupState from, PowerupState to) {
    if (to == PowerupState::tiny) return "SmallToTiny";
    const bool fromBig = PowerStates::IsBig(from);
    const bool toBig = PowerStates::IsBig(to);
    if (fromBig && !toBig) return "BigToSmall";
    if (!fromBig && toBig) return "SmallToBig";
    if (fromBig && toBig) return "BigToBig";
    return "";
}

// Only a change of size class moves the object. Small to power gives 0.5, big to tiny gives -0.5,
// and tiny to small or big to power gives 0.
float PlayerTransformation::HeightChange(PowerupState from, PowerupState to) {
    const bool fromSmall = PowerStates::IsSmall(from);
    const bool toSmall = PowerStates::IsSmall(to);
    if (fromSmall == toSmall) return 0.0f;
    return fromSmall ? kSizeStep : -kSizeStep;
}

// Reads the scale of the template's first object straight from its data, as no instance exists
// yet. A number applies to all three axes, and an array needs at least two numbers: [2, 3] gives
// (2, 3, 1). Anything else leaves the scale at one.
engine::Vector3 PlayerTransformation::RootScale(const engine::Template& tmpl) {
    engine::Vector3 scale = engine::Vector3::one();
    const auto& objects = tmpl.data().value("objects", nlohmann::json::array());
    if (objects.empty()) return scale;
    const nlohmann::json s = objects.front().value("scale", nlohmann::json());
    if (s.is_number()) return engine::Vector3(s.get<float>(), s.get<float>(), s.get<float>());
    if (s.is_array() && s.size() >= 2 && s[0].is_number() && s[1].is_number()) {
        scale.x = s[0].get<float>();
        scale.y = s[1].get<float>();
        if (s.size() >= 3 && s[2].is_number()) scale.z = s[2].get<float>();
    }
    return scale;
}

void PlayerTransformation::startTransformation() {
    PimboMovement* movement = own();
    GameObject* old = oldPlayer.get();
    const PimboMovement* oldMovement = old ? old->GetComponent<PimboMovement>() : nullptr;
    if (movement) {
        // The object stands still for its second; its clock, contacts and timers still run.
        movement->frozen = true;
        // The old player's number is preferred, so the manager keeps the same player slot through
        // the change. This object's own number is used only when the old movement is gone.
        if (GameManager* manager = GameManager::Instance())
            manager->SetPlayer(movement, oldMovement ? oldMovement->playerNumber : movement->playerNumber);
    }
    if (oldMovement) oldPowerupState = oldMovement->powerupState;
    if (newPlayer) {
        // The new state is read from the template without creating the form. It has to be known
        // before the clip is chosen below.
        if (auto peeked = newPlayer->Peek<PimboMovement>(engine())) {
            newPowerupState = peeked->powerupState;
        } else {
            engine::Log::Error(ToString() + ": the new form " + newPlayer->path() + " has no PimboMovement");
        }
    }
    DressLooks(old);
    if (movement && !movement->facingRight) {
        FlipLook(oldChild.get());
        FlipLook(newChild.get());
    }
    const std::string clip = ClipFor(oldPowerupState, newPowerupState);
    // An empty clip name skips the animation only. The change is still scheduled and takes just as
    // long.
    if (engine::Animator* anim = GetComponent<engine::Animator>(); anim && !clip.empty()) anim->Play(clip);
    Invoke("transformPlayer", kTransformDelay);
}

// The old look copies the live object's scale, which may have changed during play, while the new
// look has only the template to read from. A missing source leaves its look as it was.
void PlayerTransformation::DressLooks(GameObject* old) {
    if (old) {
        const auto* library = old->GetComponent<engine::SpriteLibrary>();
        SetLibrary(oldChild.get(), library ? library->spriteLibraryAsset : nullptr);
        if (GameObject* look = oldChild.get()) look->transform().SetLocalScale(old->transform().localScale());
    }
    if (newPlayer) {
        const auto library = newPlayer->Peek<engine::SpriteLibrary>(engine());
        SetLibrary(newChild.get(), library ? library->spriteLibraryAsset : nullptr);
        if (GameObject* look = newChild.get()) look->transform().SetLocalScale(RootScale(*newPlayer));
    }
}

void PlayerTransformation::transformPlayer() {
    PimboMovement* movement = own();
    // A death during the second goes on: the object leaves with its death routine, not as a new form.
    if (movement && movement->dead) return;
    if (!newPlayer) {
        engine::Log::Error(ToString() + ": no new form to create; the change is dropped");
        return;
    }
    // The new form appears where this object stands now, shifted by the size change. At y = 2,
    // small to big creates it at 2.5.
    engine::Vector3 at = transform().position();
    at.y += HeightChange(oldPowerupState, newPowerupState);
    GameObject* form = engine().Instantiate(*newPlayer, at);
    // The running state lives in this object's movement, so it is handed over before the object is
    // destroyed.
    if (form && movement) movement->transferProperties(*form);
    engine().Destroy(gameObject());
}

}  // namespace game
