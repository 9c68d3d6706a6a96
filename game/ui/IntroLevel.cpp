/*
 * Fills the level card from the shared level record, slides its elements in, waits, and then loads
 * the level. Start picks the path: without a record it leaves the card, without moves or usable
 * targets it goes straight to the wait, and otherwise the last finished slide begins the wait. The
 * timed coroutine and the skip check in Update both end in startTransition, whose flag lets only
 * one load through. A locale change refreshes the condition text at any time while the component
 * is enabled.
 */
#include "game/ui/IntroLevel.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/TweenRunner.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {
namespace {

// Empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which UTF-8 bytes can produce.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void IntroLevel::TargetData::Reflect(engine::FieldSet<TargetData>& f) {
    f.Field("target", &TargetData::target);
    f.Field("targetPosition", &TargetData::targetPosition);
    f.Field("easingType", &TargetData::easingType);
    f.Field("shouldMoveIfNoConditionText", &TargetData::shouldMoveIfNoConditionText);
}

void IntroLevel::Reflect(engine::TypeBuilder<IntroLevel>& t) {
    t.Field("normalPimboObject", &IntroLevel::normalPimboObject);
    t.Field("tinyPimboObject", &IntroLevel::tinyPimboObject);
    t.Field("vintroPimboObject", &IntroLevel::vintroPimboObject);
    t.Field("conditionTextBox", &IntroLevel::conditionTextBox);
    t.Field("xImage", &IntroLevel::xImage);
    t.Field("conditionIconImage", &IntroLevel::conditionIconImage);
    t.Field("infiniteImage", &IntroLevel::infiniteImage);
    t.Field("lives", &IntroLevel::lives);
    t.Field("conditionText", &IntroLevel::conditionText);
    t.Field("livesText", &IntroLevel::livesText);
    t.Field("capeMove", &IntroLevel::capeMove);
    t.Field("spinMove", &IntroLevel::spinMove);
    t.Field("wallJumpMove", &IntroLevel::wallJumpMove);
    t.Field("groundPoundMove", &IntroLevel::groundPoundMove);
    t.Field("crawlMove", &IntroLevel::crawlMove);
    t.Field("targetDataList", &IntroLevel::targetDataList);
    t.Field("moveDuration", &IntroLevel::moveDuration);
    t.Field("delayBeforeMove", &IntroLevel::delayBeforeMove);
    t.Field("delayBeforeSceneTransition", &IntroLevel::delayBeforeSceneTransition);
    t.Field("lineColor", &IntroLevel::lineColor);
    t.Field("OnMoveStart", &IntroLevel::OnMoveStart);
    t.Field("OnTargetReached", &IntroLevel::OnTargetReached);
    t.Field("audioSource", &IntroLevel::audioSource);
    t.Method("startTransition", &IntroLevel::startTransition);
}

void IntroLevel::OnEnable() {
    localeSubscription_ = engine().localization().SubscribeLocaleChanged(
        [this](const std::string& locale) { OnLocaleChanged(locale); });
}

void IntroLevel::OnDisable() {
    // The callback captures this, so it must not stay registered while the component is disabled.
    engine().localization().UnsubscribeLocaleChanged(localeSubscription_);
    localeSubscription_ = 0;
}

void IntroLevel::OnLocaleChanged(const std::string& locale) {
    engine::Log::Info("Locale changed to: " + locale);
    UpdateConditionText();
}

void IntroLevel::Start() {
    if (!SetLevelData()) {
        // Nothing to introduce: back to the level select rather than reading a missing record.
        FadeInOutScene::Request(engine(), LevelSelectScene, true);
        return;
    }
    // Has to come before AnimateTargets, or it would cancel the card's own slides as well.
    engine::TweenRunner::Of(engine()).CancelAll();
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Evaluated before the moves check because it also shows or hides the condition box, which is
    // needed even when nothing slides.
    const bool hasConditionText = UpdateConditionText();
    if (GlobalVariables::levelInfo->pimboMoves == PimboMoves::None) {
        engine::Log::Info("PimboMoves is None. Skipping animations.");
        BeginWait();
        return;
    }
    if (targetDataList.empty()) {
        engine::Log::Error("No target data assigned for IntroLevel.");
        return;
    }
    std::vector<TargetData> targets;
    // Drops entries without a target, and those that move only with a condition text when there is
    // none. Of three entries, one unset and one of that kind, a single one is left to slide.
    for (const TargetData& data : targetDataList)
        if (data.target && (data.shouldMoveIfNoConditionText || hasConditionText)) targets.push_back(data);
    // The wait normally begins when the last slide completes; with no slides that would never
    // happen, so it begins here.
    if (targets.empty()) {
        engine::Log::Info("No valid targets left to animate.");
        BeginWait();
        return;
    }
    AnimateTargets(targets);
}

bool IntroLevel::SetLevelData() {
    // The local shared pointer keeps the record alive for the whole method, even if the global one
    // is replaced.
    const std::shared_ptr<const LevelInfo> info = GlobalVariables::levelInfo;
    if (!info) {
        engine::Log::Error("No level info found!");
        return false;
    }
    EnableCorrectPimboObject(info->pimboType);
    UIExtensions::SetSprite(xImage, info->xImage);
    UIExtensions::SetSprite(conditionIconImage, info->conditionIconImage);
    UIExtensions::SetText(livesText, std::to_string(info->lives));
    ApplyMoveSettings(info->pimboMoves);
    // Must follow the text set above, since it has the last word on lives. With 3 in the record
    // and 5 left in the run, the card shows 5; in infinite mode the number is hidden and the
    // infinite picture appears.
    UpdateLivesDisplay();
    return true;
}

// Every form is set on each call, so the one that doesn't match is switched off and at most one
// stays visible.
void IntroLevel::EnableCorrectPimboObject(PimboType type) {
    UIExtensions::SetActive(normalPimboObject, type == PimboType::Normal);
    UIExtensions::SetActive(tinyPimboObject, type == PimboType::Tiny);
    UIExtensions::SetActive(vintroPimboObject, type == PimboType::Vintro);
}

// Each move is tested on its own, so a level with several moves shows several elements, and those
// it lacks are hidden.
void IntroLevel::ApplyMoveSettings(PimboMoves moves) {
    UIExtensions::SetActive(capeMove, HasMove(moves, PimboMoves::Cape));
    UIExtensions::SetActive(spinMove, HasMove(moves, PimboMoves::Spin));
    UIExtensions::SetActive(wallJumpMove, HasMove(moves, PimboMoves::WallJump));
    UIExtensions::SetActive(groundPoundMove, HasMove(moves, PimboMoves::GroundPound));
    UIExtensions::SetActive(crawlMove, HasMove(moves, PimboMoves::Crawl));
}

void IntroLevel::UpdateLivesDisplay() {
    const bool infinite = GlobalVariables::infiniteLivesMode;
    if (livesText) livesText->gameObject().SetActive(!infinite);
    if (infiniteImage) infiniteImage->gameObject().SetActive(infinite);
    if (!infinite) UIExtensions::SetText(livesText, std::to_string(GlobalVariables::lives));
}

// Looks the text up by level: levelID "7" gives the key "ConditionLevel_7". A missing table,
// record or entry, or a blank text, hides the box and returns false; the old text then stays in
// the hidden widget.
bool IntroLevel::UpdateConditionText() {
    const engine::StringTable* table = engine().localization().GetTable(GameTextTable);
    const LevelInfo* info = GlobalVariables::levelInfo.get();
    const std::string key = info ? "ConditionLevel_" + info->levelID : std::string();
    const bool present = table && info && table->Contains(key) && !Blank(table->Get(key));
    UIExtensions::SetActive(conditionTextBox, present);
    if (present) UIExtensions::SetText(conditionText, table->Get(key));
    return present;
}

void IntroLevel::AnimateTargets(const std::vector<TargetData>& targets) {
    // The count and its goal are set before any tween exists, so that a completion always compares
    // against the full number of targets.
    completedTweens = 0;
    targetsToReach_ = static_cast<int>(targets.size());
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    // The tweens belong to the runner and can outlast this component. Each callback therefore
    // checks this token before it touches any member.
    const std::weak_ptr<engine::LifeToken> alive = life();
    for (const TargetData& data : targets) {
        engine::GameObject& element = data.target->gameObject();
        const std::string name = element.name();
        engine::Log::Info(engine::Format::Text("Moving {0} to {1} with easing {2}", name, data.targetPosition,
                                               engine::Ease::Name(data.easingType)));
        tweens.MoveAnchored(element, data.targetPosition.xy(), moveDuration)
            .SetDelay(delayBeforeMove)
            .SetEase(data.easingType)
            .SetOnStart([this, alive, name] {
                if (alive.expired()) return;
                engine::Log::Info("Started moving " + name);
                // Invoked once for each element that starts, not once for the whole group.
                OnMoveStart.Invoke();
            })
            .SetOnComplete([this, alive, name] {
                if (alive.expired()) return;
                engine::Log::Info("Completed moving " + name);
                // Only the last completion gets past this line: with three targets the first two
                // return at counts 1 and 2, and the third starts the wait.
                if (++completedTweens != targetsToReach_) return;
                engine::Log::Info("All targets reached positions.");
                OnTargetReached.Invoke();
                BeginWait();
            });
    }
}

void IntroLevel::BeginWait() {
    StartCoroutine(DelayedSceneTransition());
}

engine::Routine IntroLevel::DelayedSceneTransition() {
    // Skipping is allowed from here on, so input during the slides has no effect.
    canSkip = true;
    co_await engine::Wait::Seconds(delayBeforeSceneTransition);
    startTransition();
    // Still fading into the card: go on once the loader is free, rather than waiting for a key.
    if (startedTransition) co_return;
    // A missing loader ends the wait as well; the call that follows then logs the error instead of
    // the coroutine hanging.
    co_await engine::Wait::Until([] {
        const FadeInOutScene* loader = FadeInOutScene::Instance();
        return !loader || !loader->transitioning;
    });
    // Harmless if a skip got there first during the wait, because startTransition returns once the
    // flag is set.
    startTransition();
}

void IntroLevel::Update() {
    if (!canSkip) return;
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    // Any finger on the screen counts, including one that was already down when skipping became
    // possible.
    if (!input.anyKeyDown() && input.touchCount() < 1) return;
    engine::Log::Info("Skip!");
    startTransition();
}

void IntroLevel::startTransition() {
    // Makes repeated calls harmless, so the timer and the player's input need no coordination.
    if (startedTransition) return;
    FadeInOutScene* loader = FadeInOutScene::Instance();
    if (!loader) {
        engine::Log::Error("No FadeInOutScene instance found!");
        return;
    }
    if (loader->transitioning) {
        engine::Log::Info(
            "Scene transition already in progress (Like fading into the level intro). Fine if called by "
            "skip, but "
            "not if called by DelayedSceneTransition.");
        return;
    }
    const std::shared_ptr<const LevelInfo> info = GlobalVariables::levelInfo;
    if (!info) {
        engine::Log::Error("No level info found!");
        return;
    }
    // Set only after every check has passed. An attempt refused because the loader was busy leaves
    // it false, so a later call can still succeed. It also keeps the sound from playing twice.
    startedTransition = true;
    if (engine::AudioSource* source = audioSource.get(); source && info->transitionAudio)
        source->PlayOneShot(info->transitionAudio);
    loader->LoadSceneWithFade(info->levelScene, true);
}

}  // namespace game
