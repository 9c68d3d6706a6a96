/*
 * Plays out the end of a castle bridge from one touch by the player. The touch pauses the level
 * and may freeze the player; a small axe then vanishes and goes straight to SharedSteps, while a
 * big one is turned by Update until Land calls it. SharedSteps sets up the common schedule of
 * named delayed calls that break the bridge, drop the enemies and release the player. Their delays
 * all count from that moment, so their order depends on the values set.
 */
#include "game/level/Axe.hpp"

#include <algorithm>

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/AnimatedSprite.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void Axe::Reflect(engine::TypeBuilder<Axe>& t) {
    t.Field("Size", &Axe::Size);
    t.Field("Rotation", &Axe::Rotation);
    t.Field("destructionType", &Axe::destructionType);
    t.Field("rotationSpeed", &Axe::rotationSpeed);
    t.Field("bridgeTiles", &Axe::bridgeTiles);
    t.Field("timerStop", &Axe::timerStop);
    t.Field("startFromLastTile", &Axe::startFromLastTile);
    t.Field("tilesPerStep", &Axe::tilesPerStep);
    t.Field("enableObjectFalling", &Axe::enableObjectFalling);
    t.Field("fallDistance", &Axe::fallDistance);
    t.Field("tileFallDestroyDelay", &Axe::tileFallDestroyDelay);
    t.Field("grabSound", &Axe::grabSound);
    t.Field("hitGroundSound", &Axe::hitGroundSound);
    t.Field("bridgeBreakSound", &Axe::bridgeBreakSound);
    t.Field("enemyFallSound", &Axe::enemyFallSound);
    t.Field("cameraFollow", &Axe::cameraFollow);
    t.Field("numberOfShakes", &Axe::numberOfShakes);
    t.Field("delayBetweenShakes", &Axe::delayBetweenShakes);
    t.Field("duration", &Axe::duration);
    t.Field("intensity", &Axe::intensity);
    t.Field("decreaseFactor", &Axe::decreaseFactor);
    t.Field("axisUp", &Axe::axisUp);
    t.Field("freezePlayerOnHit", &Axe::freezePlayerOnHit);
    t.Field("bridgeDestroyDelay", &Axe::bridgeDestroyDelay);
    t.Field("enemyFallDelay", &Axe::enemyFallDelay);
    t.Field("playerResumeDelay", &Axe::playerResumeDelay);
    t.Field("endingScene", &Axe::endingScene);
    t.Field("endingSceneDelay", &Axe::endingSceneDelay);
    t.Field("timeUntilWinScreen", &Axe::timeUntilWinScreen);
    t.Field("musicStopMode", &Axe::musicStopMode);
    // SharedSteps schedules this method and the next two by these strings, so a name must change
    // in both places.
    t.Method("DestroyBridge", &Axe::DestroyBridge);
    t.Method("makeObjectsFall", &Axe::makeObjectsFall);
    t.Method("ResumePlayerAndTriggerCutscene", &Axe::ResumePlayerAndTriggerCutscene);
    t.Method("resumePlayer", &Axe::resumePlayer);
}

void Axe::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    axeCollider = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    animatedSprite = engine::HandleOf(GetComponent<AnimatedSprite>());
    const std::string where = "Axe on '" + gameObject().name() + "': ";
    // The camera is used only in Land, which a small axe does not reach.
    if (Size == AxeSize::Big && !cameraFollow)
        engine::Log::Error(
            where + "required reference 'cameraFollow' is not set; the landing does not shake the camera");
    if (!axeCollider) engine::Log::Error(where + "required box collider is missing");
    for (size_t i = 0; i < bridgeTiles.size(); ++i)
        if (!bridgeTiles[i]) engine::Log::Error(where + "bridge tile " + std::to_string(i) + " is not set");
}

void Axe::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touching = other.gameObject();
    if (touching.tag() != "Player" || isRotating || struck_) return;
    struck_ = true;
    GameManager* manager = GameManager::Instance();
    if (manager) manager->PausePauseableObjects();
    if (freezePlayerOnHit) {
        player = engine::HandleOf(&touching);
        if (auto* movement = touching.GetComponent<PimboMovement>()) movement->Freeze();
    }
    if (musicStopMode == MusicStopMode::StopOnTouch && manager) manager->StopAllMusic();
    if (Size == AxeSize::Big) {
        isRotating = true;
        // Left is a quarter turn counterclockwise, Right a clockwise one. At the default 120
        // degrees per second, a fall from zero rotation takes 0.75 s.
        targetRotation =
            engine::Quaternion::Euler(0.0f, 0.0f, Rotation == AxeRotation::Left ? 90.0f : -90.0f);
        if (engine::BoxCollider2D* box = axeCollider.get()) box->SetEnabled(false);
        return;
    }
    PlayOnce(grabSound);
    // Only hidden, not destroyed: the delayed calls and the tile coroutines still have to run on
    // this component.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    if (engine::BoxCollider2D* box = axeCollider.get()) box->SetEnabled(false);
    SharedSteps();
}

void Axe::Update() {
    if (!isRotating) return;
    if (AnimatedSprite* frames = animatedSprite.get()) frames->StopAnimation();
    engine::Transform& t = transform();
    t.SetRotation(engine::Quaternion::RotateTowards(t.rotation(), targetRotation,
                                                    rotationSpeed * engine().time().deltaTime()));
    // The small tolerance absorbs rounding, so the landing does not hang on an exact match.
    if (engine::Quaternion::Angle(t.rotation(), targetRotation) < 0.1f) Land();
}

void Axe::Land() {
    // Cleared first, so that Update does not land the axe again on the next frame.
    isRotating = false;
    PlayOnce(hitGroundSound);
    if (CameraFollow* camera = cameraFollow.get())
        camera->ShakeCameraRepeatedly(duration, intensity, decreaseFactor, axisUp, numberOfShakes,
                                      delayBetweenShakes);
    SharedSteps();
}

void Axe::SharedSteps() {
    if (timerStop)
        if (GameManager* manager = GameManager::Instance()) manager->StopTimer();
    // With the defaults the tiles start to break at 0.5 s, the enemies drop at 2 s and the player
    // is released at 3 s.
    Invoke("DestroyBridge", bridgeDestroyDelay);
    if (enableObjectFalling) Invoke("makeObjectsFall", enemyFallDelay);
    // Raised at once, before a tile has gone; ActivateAfterTime starts its countdown on it.
    bridgeDestroyed = true;
    // The handle is set only when freezePlayerOnHit is on. Without the freeze this call is not
    // scheduled, so the late music stop and the ending scene that hang on it do not run either.
    if (player) Invoke("ResumePlayerAndTriggerCutscene", playerResumeDelay);
}

void Axe::PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void Axe::DestroyBridge() {
    StartCoroutine(BreakTiles());
}

// Handles one tile per pause: with 10 tiles and a delay of 0.2 s the last goes 1.8 s after the
// first. An unset or already destroyed tile still uses up its pause.
engine::Routine Axe::BreakTiles() {
    PlayOnce(bridgeBreakSound);
    const int n = static_cast<int>(bridgeTiles.size());
    for (int k = 0; k < n; ++k) {
        // With 4 tiles and startFromLastTile set, the order is 3, 2, 1, 0.
        const int index = startFromLastTile ? n - 1 - k : k;
        const engine::Handle<engine::GameObject> tile = bridgeTiles[static_cast<size_t>(index)];
        if (engine::GameObject* piece = tile.get()) {
            if (destructionType == BridgeDestructionType::Instant) {
                engine().Destroy(*piece);
            } else {
                auto* body = piece->GetComponent<engine::Rigidbody2D>();
                auto* collider = piece->GetComponent<engine::Collider2D>();
                if (body && collider) {
                    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
                    body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
                    // As a trigger the tile falls through what lies below instead of coming to
                    // rest on it, so it can cover the fallDistance that DropTile waits for.
                    collider->SetIsTrigger(true);
                    StartCoroutine(DropTile(tile));
                } else {
                    // Without a body it cannot fall; the bridge still breaks.
                    engine::Log::Error("Axe on '" + gameObject().name() + "': bridge tile '" + piece->name() +
                                       "' needs a Rigidbody2D and a collider to fall; it is removed at once");
                    engine().Destroy(*piece);
                }
            }
        }
        co_await engine::Wait::Seconds(tileFallDestroyDelay);
    }
}

// Removes the tile by distance, not by time: from y 1 with a fallDistance of 2 it goes once y is
// -1 or lower. The tile must exist when this begins; the loop then checks it each frame, since it
// may be destroyed on the way down.
engine::Routine Axe::DropTile(engine::Handle<engine::GameObject> tile) {
    const float start = tile->transform().position().y;
    while (tile && tile->transform().position().y > start - fallDistance) co_await engine::Wait::NextFrame();
    if (engine::GameObject* piece = tile.get()) engine().Destroy(*piece);
}

void Axe::makeObjectsFall() {
    PlayOnce(enemyFallSound);
    if (GameManager* manager = GameManager::Instance()) manager->FallPauseableObjects();
}

// The player is released before the ending scene starts. StopAfterBridgeDestroyed takes effect
// here, on the timer, and not when the last tile breaks.
void Axe::ResumePlayerAndTriggerCutscene() {
    resumePlayer();
    GameManager* manager = GameManager::Instance();
    if (musicStopMode == MusicStopMode::StopAfterBridgeDestroyed && manager) manager->StopAllMusic();
    if (endingScene && manager)
        StartCoroutine(manager->TriggerEndLevelCutscene(endingScene, endingSceneDelay, timeUntilWinScreen,
                                                        false, false, true));
}

// Does nothing when no player was frozen or the player is gone, so a call from the scene may come
// before the touch.
void Axe::resumePlayer() {
    if (engine::GameObject* frozen = player.get())
        if (auto* movement = frozen->GetComponent<PimboMovement>()) movement->Unfreeze();
}

}  // namespace game
