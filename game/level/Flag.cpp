/*
 * Runs the end of a level as a one-way sequence of states: Idle, Sliding, Cutscene. The player's
 * touch picks a double, puts it in the player's place, hides the player and starts a timed
 * coroutine. While the state is Sliding, Update lowers the cloth and the double; when the time is
 * up, the coroutine ends that phase and hands over to the level manager. The slide is bounded by
 * time and not by arrival, so slideTime has to be long enough for the double to get down.
 */
#include "game/level/Flag.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

void Flag::Reflect(engine::TypeBuilder<Flag>& t) {
    t.Field("height", &Flag::height);
    t.Field("starParticlePrefab", &Flag::starParticlePrefab);
    t.Field("finishFlag", &Flag::finishFlag);
    t.Field("flag", &Flag::flag);
    t.Field("pole", &Flag::pole);
    t.Field("cutscenePimbo", &Flag::cutscenePimbo);
    t.Field("optCutsceneBigPimbo", &Flag::optCutsceneBigPimbo);
    t.Field("endPos", &Flag::endPos);
    t.Field("pimboSlideSpeed", &Flag::pimboSlideSpeed);
    t.Field("flagMoveSpeed", &Flag::flagMoveSpeed);
    t.Field("slideTime", &Flag::slideTime);
    t.Field("cutsceneTime", &Flag::cutsceneTime);
    t.Field("flagOnRight", &Flag::flagOnRight);
    t.Method("ChangeHeight", &Flag::ChangeHeight);
}

void Flag::Start() {
    // Reports gaps without stopping: each later step tests its own reference, so an incomplete
    // flag still runs the rest.
    const auto missing = [this](const char* what) {
        engine::Log::Error("Flag on '" + gameObject().name() + "': required " + what +
                           " is missing; the steps that need it are skipped");
    };
    if (!cutscenePimbo) missing("reference 'cutscenePimbo'");
    if (!flag) missing("reference 'flag'");
    if (!GetComponent<engine::AudioSource>()) missing("audio source");
    if (!GetComponent<engine::TimelinePlayer>()) missing("timeline player");
}

void Flag::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touching = other.gameObject();
    // Leaving Idle is final here, so a second touch cannot restart the sequence.
    if (state != FlagState::Idle || touching.tag() != "Player") return;
    GameManager* manager = GameManager::Instance();
    if (manager) manager->StopTimer();

    csPimbo = cutscenePimbo;
    const PimboMovement* player = touching.GetComponent<PimboMovement>();
    // The big double needs all three: the reference, a movement component and a big form.
    // Otherwise the small double chosen above stays.
    if (optCutsceneBigPimbo && player && PowerStates::IsBig(player->powerupState)) {
        csPimbo = optCutsceneBigPimbo;
        const auto* own = touching.GetComponent<engine::SpriteLibrary>();
        auto* worn = optCutsceneBigPimbo->GetComponent<engine::SpriteLibrary>();
        if (own && worn) worn->spriteLibraryAsset = own->spriteLibraryAsset;
        // The big double stops half a unit higher than the default end position of 1.0.
        endPos = {-0.4f, 1.5f, 0.0f};
    }
    engine::GameObject* stand = csPimbo.get();
    if (stand) {
        stand->SetActive(true);
        // Starts beside the pole at the player's own height, so the slide begins where the pole
        // was touched.
        stand->transform().SetPosition(
            {transform().position().x - 0.4f, touching.transform().position().y, 0.0f});
        if (starParticlePrefab)
            StarMoveOutward::SpawnBurst(engine(), *starParticlePrefab, stand->transform().position());
    }
    // Comes after the player's form, sprite library and position have been read for the double.
    touching.SetActive(false);
    if (stand) {
        if (auto* animator = stand->GetComponent<engine::Animator>()) {
            animator->SetBool("isClimbing", true);
            animator->SetFloat("climbSpeed", 1.0f);
        }
    }
    state = FlagState::Sliding;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (manager) manager->StopAllMusic();
    // Runs on the flag, since the player's object has just been switched off.
    StartCoroutine(CutsceneRoutine());
}

engine::Routine Flag::CutsceneRoutine() {
    co_await engine::Wait::Seconds(slideTime);
    // Ends the movement in Update, wherever the cloth and the double are by then.
    state = FlagState::Cutscene;
    engine::Log::Info("Transitioning to cutscene state.");
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("Flag on '" + gameObject().name() + "': no level manager to finish the level");
        co_return;
    }
    StartCoroutine(manager->TriggerEndLevelCutscene(engine::HandleOf(GetComponent<engine::TimelinePlayer>()),
                                                    0.0f, cutsceneTime, false, false, true));
}

void Flag::Update() {
    if (state != FlagState::Sliding) return;
    const float dt = engine().time().deltaTime();
    if (engine::GameObject* cloth = flag.get()) {
        engine::Transform& t = cloth->transform();
        // Works in local space, so the cloth stops 1.1 above the flag's origin at any pole height,
        // on the side given by ClothX.
        t.SetLocalPosition(
            engine::Vector3::MoveTowards(t.localPosition(), {ClothX(), 1.1f, 0.0f}, flagMoveSpeed * dt));
    }
    // Only the double's part is finished at this point; the cloth above keeps moving until the
    // state changes.
    if (pimboAtBottom) return;
    engine::GameObject* stand = csPimbo.get();
    if (!stand) return;
    const engine::Vector3 target = transform().position() + endPos;
    engine::Transform& t = stand->transform();
    t.SetPosition(engine::Vector3::MoveTowards(t.position(), target, pimboSlideSpeed * dt));
    // Exact comparison works because MoveTowards returns the target itself once it is within one
    // step. With the flag at y 3 and an end offset of 1, the target is 4; from y 9 at speed 50 and
    // 0.02 s frames, the double drops 1 per frame and arrives in five.
    if (t.position().y == target.y) {
        pimboAtBottom = true;
        if (auto* animator = stand->GetComponent<engine::Animator>()) animator->SetFloat("climbSpeed", 0.0f);
    }
}

void Flag::ChangeHeight(float h) {
    height = h;
    if (engine::GameObject* cloth = flag.get())
        cloth->transform().SetLocalPosition({ClothX(), h - 0.55f, 0.0f});
    if (engine::GameObject* stick = pole.get()) {
        if (auto* renderer = stick->GetComponent<engine::SpriteRenderer>()) renderer->size = {0.5f, h};
        // The centre lies at (h + 1) / 2, which keeps the lower end at 0.5 for every height. For h
        // = 9 the centre is 5, the pole spans 0.5 to 9.5, and the cloth hangs at 8.45. The trigger
        // box below uses the same numbers.
        stick->transform().SetLocalPosition({0.0f, (h + 1.0f) * 0.5f, 0.0f});
    }
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        box->SetSize({0.25f, h});
        box->SetOffset({0.0f, (h + 1.0f) * 0.5f});
    }
}

}  // namespace game
