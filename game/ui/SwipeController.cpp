/*
 * Keeps a page number and a target position in step, and tweens the panel to that target. A
 * finished drag goes through Next or Previous, which move both by one; GoToPage computes them
 * outright. When the tween completes, RefreshAll brings the page bar, the page groups and the
 * arrows in line with currentPage. Awake must run first, since it records the resting position of
 * page 1 and the drag threshold.
 */
#include "game/ui/SwipeController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void SwipeController::BarOption::Reflect(engine::FieldSet<BarOption>& f) {
    f.Field("barImages", &BarOption::barImages);
    f.Field("barClosed", &BarOption::barClosed);
    f.Field("barOpen", &BarOption::barOpen);
}

void SwipeController::Reflect(engine::TypeBuilder<SwipeController>& t) {
    t.Field("maxPage", &SwipeController::maxPage);
    t.Field("pageStep", &SwipeController::pageStep);
    t.Field("levelPagesRect", &SwipeController::levelPagesRect);
    t.Field("tweenTime", &SwipeController::tweenTime);
    t.Field("tweenType", &SwipeController::tweenType);
    t.Field("previousBtn", &SwipeController::previousBtn);
    t.Field("nextBtn", &SwipeController::nextBtn);
    t.Field("barOptions", &SwipeController::barOptions);
    t.Field("pageCanvasGroups", &SwipeController::pageCanvasGroups);
    t.Field("preventSelection", &SwipeController::preventSelection);
    t.Method("Next", &SwipeController::Next);
    t.Method("Previous", &SwipeController::Previous);
    t.Method("GoToPage", &SwipeController::GoToPage);
    t.Method("PreventAutoSelection", &SwipeController::PreventAutoSelection);
}

// Integer division drops the remainder before the cast: a width of 1366 gives 91, 1920 gives 128.
float SwipeController::DragThresholdFor(int screenWidth) {
    return static_cast<float>(screenWidth / 15);
}

void SwipeController::Awake() {
    currentPage = 1;
    if (levelPagesRect)
        initialPosition = levelPagesRect->anchoredPosition3D();
    else
        engine::Log::Error("SwipeController on '" + gameObject().name() +
                           "': required reference 'levelPagesRect' is not set; the pages do not move");
    targetPos = initialPosition;
    dragThreshold = DragThresholdFor(engine().display().width());
    RefreshAll();
    engine::TweenRunner::Of(engine()).CancelAll();
}

void SwipeController::RefreshAll() {
    UpdateBar();
    UpdatePageGroups();
    UpdateArrowButtons();
}

// Closes every well-formed entry, then opens the current page's, so the page left behind needs no
// separate reset.
void SwipeController::UpdateBar() {
    if (barOptions.empty()) return;
    const auto apply = [](const BarOption& option, bool open) {
        const auto& sprites = open ? option.barOpen : option.barClosed;
        for (size_t i = 0; i < option.barImages.size(); ++i)
            if (option.barImages[i]) option.barImages[i]->sprite = sprites[i];
    };
    // apply indexes the sprite lists by image, so a sprite list shorter than barImages would be
    // read past its end.
    const auto fits = [](const BarOption& o) {
        return o.barImages.size() == o.barClosed.size() && o.barImages.size() == o.barOpen.size();
    };
    for (const BarOption& option : barOptions) {
        if (!fits(option)) {
            engine::Log::Warning(
                "Mismatch in BarOption: Ensure barImages, barClosed, and barOpen have the same count.");
            continue;
        }
        apply(option, false);
    }
    const int last = static_cast<int>(barOptions.size()) - 1;
    // Pages count from 1 and entries from 0. With 5 pages but 3 entries, page 5 clamps to entry 2,
    // the last.
    const BarOption& open = barOptions[static_cast<size_t>(std::max(0, std::min(currentPage - 1, last)))];
    if (fits(open)) apply(open, true);
}

void SwipeController::UpdatePageGroups() {
    for (size_t i = 0; i < pageCanvasGroups.size(); ++i) {
        engine::CanvasGroup* group = pageCanvasGroups[i].get();
        if (!group) continue;
        const bool current = currentPage == static_cast<int>(i) + 1;
        group->interactable = current;
        group->blocksRaycasts = current;
    }
}

void SwipeController::UpdateArrowButtons(int predictedPage) {
    const int page = predictedPage == -1 ? currentPage : predictedPage;
    if (previousBtn) previousBtn->SetInteractable(page > 1);
    if (nextBtn) nextBtn->SetInteractable(page < maxPage);
    // Past this point focus moves: on the first or last page the arrow pointing the other way is
    // selected, as the outward one has just been disabled.
    if (preventSelection) return;
    if (page == 1 && nextBtn)
        nextBtn->Select();
    else if (page == maxPage && page > 1 && previousBtn)
        previousBtn->Select();
}

// targetPos moves by a step from the last target, not from the panel's present place, so quick
// presses during a tween still land on whole pages.
void SwipeController::Next() {
    if (currentPage < maxPage) {
        ++currentPage;
        targetPos = targetPos + pageStep;
        MovePage();
    }
    UpdateArrowButtons();
}

void SwipeController::Previous() {
    if (currentPage > 1) {
        --currentPage;
        targetPos = targetPos - pageStep;
        MovePage();
    }
    UpdateArrowButtons();
}

void SwipeController::GoToPage(int page) {
    if (page == currentPage) return;
    if (page < 1 || page > maxPage) {
        engine::Log::Warning(
            engine::Format::Text("Invalid page number: {0}. Must be between 1 and {1}.", page, maxPage));
        return;
    }
    currentPage = page;
    // Counted from page 1, so earlier moves do not matter: page 3 is the initial position plus two
    // steps.
    targetPos = initialPosition + pageStep * static_cast<float>(page - 1);
    MovePage();
}

void SwipeController::PreventAutoSelection(bool prevent) {
    preventSelection = prevent;
}

void SwipeController::MovePage() {
    if (!levelPagesRect) {
        // With no panel there is no tween whose completion would refresh the bar and groups, so it
        // happens at once.
        RefreshAll();
        return;
    }
    engine::TweenRunner::Of(engine())
        .MoveAnchored(levelPagesRect->gameObject(), targetPos.xy(), tweenTime)
        .SetEase(tweenType)
        .SetIgnoreTimeScale()
        .SetOnComplete([life = std::weak_ptr<engine::LifeToken>(life()), this] {
            // The tween may outlive this component; the weak token tells the callback whether
            // `this` still exists.
            if (!life.expired()) RefreshAll();
        });
}

int SwipeController::PredictedPage(float dx) const {
    // A drag of exactly the threshold stays on the page. With a threshold of 128, a dx of 200 on
    // page 3 gives 2, and -200 gives 4 if maxPage allows.
    if (std::fabs(dx) <= dragThreshold) return currentPage;
    return dx > 0.0f ? std::max(currentPage - 1, 1) : std::min(currentPage + 1, maxPage);
}

void SwipeController::OnDrag(const engine::PointerEventData& data) {
    const int predicted = PredictedPage(data.position.x - data.pressPosition.x);
    if (predicted != currentPage) UpdateArrowButtons(predicted);
}

void SwipeController::OnEndDrag(const engine::PointerEventData& data) {
    const float dx = data.position.x - data.pressPosition.x;
    // A short drag tweens to the unchanged target, putting the panel back if it was pulled away.
    if (std::fabs(dx) <= dragThreshold)
        MovePage();
    else if (dx > 0.0f)
        Previous();
    else
        Next();
    // Replaces any arrow preview left by OnDrag, also when the page did not change.
    UpdateArrowButtons();
}

}  // namespace game
