/*
 * Runs the life of a bumpable block: detect a hit, bounce, release the contents and take on the
 * empty look. Hits from below, ground pounds and Activate choose between QuestionBlockBounce and
 * BrickBlockBreak; a brick with contents is sent back to the bounce. The Bounce coroutine releases
 * coins before moving and other items after landing, with one RiseUp coroutine per item that keeps
 * its scripts off until it is out. canBounce guards the bounce and limits the contents to one
 * release, and originalPosition, taken in Start, is the reference for block, coin and item
 * heights.
 */
#include "game/level/QuestionBlock.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/Coin.hpp"
#include "game/level/HitFromBelow.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

namespace {

constexpr int kEnemyPoints = 100;
constexpr float kColliderBackAfter = 0.25f;  // seconds into an item's rise

bool IsSmallPlayer(const PimboMovement& player) {
    return PowerStates::IsSmall(player.powerupState);
}

}  // namespace

void QuestionBlock::Reflect(engine::TypeBuilder<QuestionBlock>& t) {
    t.Field("isInvisible", &QuestionBlock::isInvisible)
        .Field("bounceHeight", &QuestionBlock::bounceHeight)
        .Field("bounceSpeed", &QuestionBlock::bounceSpeed)
        .Field("brickBlock", &QuestionBlock::brickBlock)
        .Field("spawnableItems", &QuestionBlock::spawnableItems)
        .Field("itemMoveHeight", &QuestionBlock::itemMoveHeight)
        .Field("itemMoveSpeed", &QuestionBlock::itemMoveSpeed)
        .Field("onBlockActivated", &QuestionBlock::onBlockActivated)
        .Field("originalPosition", &QuestionBlock::originalPosition)
        .Field("emptyBlockSprite", &QuestionBlock::emptyBlockSprite)
        .Field("canBounce", &QuestionBlock::canBounce)
        .Field("itemRiseSound", &QuestionBlock::itemRiseSound)
        .Field("audioSource", &QuestionBlock::audioSource)
        .Field("popUpCoinAnimationName", &QuestionBlock::popUpCoinAnimationName)
        .Field("originalLayer", &QuestionBlock::originalLayer)
        .Field("shouldContinueRiseUp", &QuestionBlock::shouldContinueRiseUp)
        .Field("boxCollider", &QuestionBlock::boxCollider);
    t.Method("Activate", &QuestionBlock::Activate)
        .Method("QuestionBlockBounce", &QuestionBlock::QuestionBlockBounce)
        .Method("BrickBlockBreak", &QuestionBlock::BrickBlockBreak)
        .Method("ChangeSprite", &QuestionBlock::ChangeSprite)
        .Method("StopRiseUp", &QuestionBlock::StopRiseUp)
        .Method("OnPlayerGrabItem", &QuestionBlock::OnPlayerGrabItem);
}

void QuestionBlock::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    boxCollider = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    const engine::Vector3 p = transform().position();
    // Must be taken while the block is at rest; a value read in the middle of a bounce would shift
    // the landing point and the contents with it.
    originalPosition = {p.x, p.y};
    if (isInvisible)
        if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    // Runs last because it tests the handles filled above.
    ReportMissingPieces();
}

void QuestionBlock::ReportMissingPieces() const {
    const auto report = [this](bool present, const std::string& what) {
        if (!present)
            engine::Log::Error("QuestionBlock '" + gameObject().name() + "': required '" + what +
                               "' is missing; the steps that need it are skipped");
    };
    report(GetComponent<engine::SpriteRenderer>() != nullptr, "SpriteRenderer");
    report(static_cast<bool>(boxCollider), "BoxCollider2D");
    report(static_cast<bool>(audioSource), "AudioSource");
    // Only a question block needs an Animator, which ChangeSprite switches off. BreakableBlocks
    // matters only for an empty brick, since one with contents bounces instead of breaking.
    if (!brickBlock) report(GetComponent<engine::Animator>() != nullptr, "Animator");
    if (brickBlock && spawnableItems.empty())
        report(GetComponent<BreakableBlocks>() != nullptr, "BreakableBlocks");
    if (isInvisible) {
        report(GetComponent<engine::PlatformEffector2D>() != nullptr, "PlatformEffector2D");
        report(!engine().layers().LayerToName(originalLayer).empty(),
               "layer " + std::to_string(originalLayer) + " (originalLayer)");
    }
}

// --- the three triggers ---

void QuestionBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsHitFromBelow(collision, transform())) ReactToHitFromBelow(collision);
}

void QuestionBlock::ReactToHitFromBelow(const engine::Collision2D& collision) {
    if (brickBlock) {
        // A brick needs the player's form to choose between bounce and break, so without the
        // component the hit ends here and onBlockActivated is not fired.
        PimboMovement* player = collision.gameObject->GetComponent<PimboMovement>();
        if (!player) {
            engine::Log::Error("QuestionBlock '" + gameObject().name() + "': '" +
                               collision.gameObject->name() +
                               "' is tagged Player but has no PimboMovement; the hit is skipped");
            return;
        }
        // Enemies are looked up while the brick is still whole and its collider in place, before
        // it may break.
        DefeatEnemy(*collision.collider);
        if (IsSmallPlayer(*player)) {
            QuestionBlockBounce();
        } else {
            BrickBlockBreak();
        }
    } else {
        // A spent question block no longer defeats enemies, and the bounce call then returns at
        // once, yet onBlockActivated still fires.
        if (canBounce) DefeatEnemy(*collision.collider);
        QuestionBlockBounce();
    }
    onBlockActivated.Invoke();
}

void QuestionBlock::OnGroundPound(PimboMovement& player) {
    if (brickBlock && !IsSmallPlayer(player)) {
        BrickBlockBreak();
    } else {
        QuestionBlockBounce();
    }
}

void QuestionBlock::Activate() {
    // Needed here because BrickBlockBreak has no canBounce test of its own.
    if (!canBounce) return;
    if (brickBlock) {
        BrickBlockBreak();
    } else {
        QuestionBlockBounce();
    }
}

// --- bump and break ---

void QuestionBlock::QuestionBlockBounce() {
    // spawnableItems is never emptied, so this flag is what keeps a later hit from releasing the
    // contents again.
    if (!canBounce) return;
    if (isInvisible) Reveal();
    // An empty brick can bump again and again.
    if (!spawnableItems.empty() || !brickBlock) canBounce = false;
    if (auto* timeline = GetComponent<engine::TimelinePlayer>()) timeline->Play();
    StartCoroutine(Bounce(), "Bounce");
}

void QuestionBlock::Reveal() {
    isInvisible = false;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
    if (auto* effector = GetComponent<engine::PlatformEffector2D>()) effector->SetUseOneWay(false);
    gameObject().SetLayer(originalLayer);
}

void QuestionBlock::BrickBlockBreak() {
    // A brick with contents never breaks: it bounces once, and after that canBounce makes this
    // call do nothing.
    if (!spawnableItems.empty()) {
        QuestionBlockBounce();
        return;
    }
    if (BreakableBlocks* breakable = GetComponent<BreakableBlocks>()) {
        breakable->Break();
    } else {
        engine::Log::Error("QuestionBlock '" + gameObject().name() + "' is a brick without BreakableBlocks");
    }
}

void QuestionBlock::DefeatEnemy(const engine::Collider2D& playerCollider) {
    if (!boxCollider) return;
    const engine::Rect bounds = boxCollider->bounds();
    const engine::Vector2 centre{bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f};
    const uint32_t mask = engine().layers().GetMask({"Enemy"});
    const float playerX = playerCollider.gameObject().transform().position().x;
    for (engine::Collider2D* collider : engine().Module<engine::PhysicsWorld>().OverlapBoxAll(
             centre, {bounds.width, bounds.height}, 0.0f, mask)) {
        EnemyAI* enemy = collider->gameObject().GetComponent<EnemyAI>();
        if (!enemy) continue;
        // The first argument is true when the player is to the right of the enemy, as with player
        // x 5 and enemy x 4.
        enemy->KnockAway(playerX > enemy->transform().position().x, true);
        if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kEnemyPoints);
    }
}

void QuestionBlock::ChangeSprite() {
    // A running animator could write its own frame over the empty sprite, so it goes off first.
    if (!brickBlock)
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = emptyBlockSprite;
}

engine::Routine QuestionBlock::Bounce() {
    // These copies share ownership of the templates, so they stay valid across the waits below
    // even if spawnableItems changes.
    std::vector<TemplateRef> coins;
    std::vector<TemplateRef> items;
    for (const TemplateRef& entry : spawnableItems) {
        if (!entry) continue;
        (entry->RootHas(engine(), "Coin") ? coins : items).push_back(entry);
    }
    if (!coins.empty()) PresentCoins(coins);

    // Both loops rely on a positive bounceSpeed; with zero and a positive bounceHeight the top is
    // never reached and the coroutine never ends.
    const float top = originalPosition.y + bounceHeight;
    engine::Vector3 p = transform().position();
    while (true) {
        p = {p.x, p.y + bounceSpeed * engine().time().deltaTime(), 0.0f};
        transform().SetPosition(p);
        // Breaking out skips the wait, so the frame that reaches the top also takes the first step
        // down. With height 0.5, speed 4 and frames of 0.05 seconds, the steps are 0.2, 0.4 and
        // 0.6, then back to 0.4 in that same frame.
        if (p.y >= top) break;
        co_await engine::Wait::NextFrame();
        p = transform().position();
    }
    while (true) {
        p = {p.x, p.y - bounceSpeed * engine().time().deltaTime(), 0.0f};
        transform().SetPosition(p);
        if (p.y <= originalPosition.y) break;
        co_await engine::Wait::NextFrame();
        p = transform().position();
    }
    // The last step can end below the rest height by up to one frame's movement; this puts the
    // block back exactly.
    transform().SetPosition(RestPosition());
    if (!items.empty()) PresentItems(items);
    // The same condition that cleared canBounce: a block that is spent looks empty, while an empty
    // brick keeps its look.
    if (!brickBlock || !spawnableItems.empty()) ChangeSprite();
}

// --- contents ---

void QuestionBlock::PresentCoins(const std::vector<TemplateRef>& coins) {
    engine::Transform* parent = transform().parent();
    // Coins appear one collider height above the rest position: y 3 with height 1 gives 4. Without
    // a collider they appear at the rest position itself.
    const float height = boxCollider ? boxCollider->size().y : 0.0f;
    for (const TemplateRef& tmpl : coins) {
        engine::GameObject* made =
            engine().Instantiate(*tmpl, {originalPosition.x, originalPosition.y + height, 0.0f}, {}, parent);
        if (!made) continue;
        if (Coin* coin = made->GetComponent<Coin>()) {
            coin->popUpAnimationName = popUpCoinAnimationName;
            coin->PopUp();
        }
    }
}

void QuestionBlock::PresentItems(const std::vector<TemplateRef>& items) {
    if (audioSource && itemRiseSound) audioSource->PlayOneShot(itemRiseSound);
    engine::Transform* parent = transform().parent();
    for (const TemplateRef& tmpl : items) {
        engine::GameObject* made = engine().Instantiate(*tmpl, RestPosition(), {}, parent);
        if (!made) continue;
        // RisingItem keeps what RiseUp must restore: the scripts, tag and sorting layer are
        // recorded before the tag and layer are changed. Handles are used because the item can be
        // destroyed while it rises.
        RisingItem rising;
        rising.item = made->handle();
        for (const auto& component : made->components()) {
            if (!component->IsGameBehaviour()) continue;
            // Its own scripts could move the item or react to contacts during the rise; RiseUp
            // switches on every one recorded here.
            component->SetEnabled(false);
            rising.scripts.push_back(component->handle());
        }
        rising.ogTag = made->tag();
        auto* renderer = made->GetComponent<engine::SpriteRenderer>();
        if (renderer) rising.ogLayer = renderer->sortingLayerID();
        made->SetTag("RisingItem");
        made->transform().SetParent(parent);
        // Drawn behind the block while it rises out of it.
        if (renderer) {
            renderer->SetSortingLayerID(0);
            renderer->sortingOrder = -1;
        }
        made->transform().SetPosition(RestPosition());
        StartCoroutine(RiseUp(std::move(rising)));
    }
}

engine::Routine QuestionBlock::RiseUp(RisingItem rising) {
    engine::GameObject* item = rising.item.get();
    auto* box = item ? item->GetComponent<engine::BoxCollider2D>() : nullptr;
    engine::Handle<engine::BoxCollider2D> collider = engine::HandleOf(box);
    if (box) box->SetEnabled(false);
    const float began = engine().time().time();
    bool colliderBack = false;
    const auto switchColliderOn = [&] {
        if (engine::BoxCollider2D* c = collider.get()) c->SetEnabled(true);
        colliderBack = true;
    };
    while (true) {
        // Looked up again after each wait, since the item may be gone by then.
        item = rising.item.get();
        if (!item || item->destroyRequested() || !shouldContinueRiseUp) co_return;
        engine::Vector3 p = item->transform().position();
        p.y += itemMoveSpeed * engine().time().deltaTime();
        item->transform().SetPosition(p);
        // With a speed of 1 the item is about 0.25 up when its collider returns; with a height of
        // 0.2 the loop ends first and the check after it does the job.
        if (!colliderBack && engine().time().time() - began >= kColliderBackAfter) switchColliderOn();
        if (p.y >= originalPosition.y + itemMoveHeight) break;
        co_await engine::Wait::NextFrame();
    }
    // A rise shorter than the collider's wait would otherwise leave the item untouchable for good.
    if (!colliderBack) switchColliderOn();
    for (const auto& script : rising.scripts)
        if (engine::Component* c = script.get()) c->SetEnabled(true);
    item->SetTag(rising.ogTag);
    if (auto* renderer = item->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSortingLayerID(rising.ogLayer);
        renderer->sortingOrder = 0;
    }
}

}  // namespace game
