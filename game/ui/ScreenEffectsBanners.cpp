/*
 * Slides coloured strips over the canvas: a set of banners that leave one after another, or two
 * bars that move in from opposite edges. Each public call claims the effect slot, shapes one
 * template, and packs start and end points for its copies into a run record with a copy of the
 * curve. The record moves into a routine on the caller's component, which asks Progress each frame
 * how far along the way each strip should be. Entering and leaving swap the start and end points.
 * Both routines set final positions after their loop and then release the slot.
 */
#include <optional>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace game {

using engine::Vector2;

// The three lists run in parallel: index k is the same banner in each, in the order of departure.
struct ScreenEffects::BannerRun {
    bool horizontal = true;
    std::vector<engine::Handle<engine::RawImage>> banners;
    std::vector<Vector2> starts;
    std::vector<Vector2> ends;
    float delay = 0.0f;
    float across = 0.0f;
    // Copied because the routine goes on after the call that supplied the pointer has returned;
    // empty means linear motion.
    std::optional<engine::AnimationCurve> curve;
};

// Index 0 is the top or right bar, index 1 the bottom or left one.
struct ScreenEffects::BarRun {
    engine::Handle<engine::RawImage> bars[2];
    Vector2 starts[2];
    Vector2 ends[2];
    float time = 0.0f;
    std::optional<engine::AnimationCurve> curve;
};

namespace {

// The crossing time must be above 0 here, whereas Bars accepts any time. It is tested before the
// slot is claimed, so a refused call leaves the canvas as it was.
bool BannersValid(const char* effect, int numberOfBanners, float acrossTime) {
    if (numberOfBanners >= 1 && acrossTime > 0.0f) return true;
    engine::Log::Error(std::string(effect) +
                       "(): needs at least one banner and a crossing time above 0; not started");
    return false;
}

std::optional<engine::AnimationCurve> CurveOf(const engine::AnimationCurve* curve) {
    if (!curve) return std::nullopt;
    return *curve;
}

// Progress takes null as linear. The pointer leads into the optional itself and is good only while
// the run record lives.
const engine::AnimationCurve* Ptr(const std::optional<engine::AnimationCurve>& curve) {
    return curve ? &*curve : nullptr;
}

}  // namespace

// Moves every banner that has set off, each on its own clock, until the last one has had time to
// cross.
engine::Routine ScreenEffects::BannerRoutine(engine::Component& host, BannerRun run) {
    const SlotHold hold;
    const int n = static_cast<int>(run.banners.size());
    // The last banner leaves after n - 1 delays and then needs a full crossing: 4 banners, a delay
    // of 0.2 and a crossing of 0.5 make 1.1 seconds.
    const float total = run.across + run.delay * static_cast<float>(n - 1);
    float elapsed = 0.0f;
    int joined = 0;
    while (elapsed < total) {
        // At most one banner joins per frame; with no delay they join frame after frame.
        const bool due = run.delay <= 0.0f || elapsed / run.delay >= static_cast<float>(joined + 1);
        if (due && joined < n - 1) ++joined;
        for (int k = 0; k <= joined; ++k) {
            engine::RawImage* banner = run.banners[k].get();
            if (!banner) continue;
            // Time counts from the banner's planned departure, not from the frame it joined, so
            // one that joins late appears where it should already be.
            const float p = Progress(Ptr(run.curve), elapsed - run.delay * static_cast<float>(k), run.across);
            SetPosition(*banner, run.starts[k] + (run.ends[k] - run.starts[k]) * p);
        }
        elapsed += host.engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
        // Leaving here skips the final positions; the hold's destructor frees the slot.
        if (!HostRunning(host)) co_return;
    }
    for (int k = 0; k <= joined; ++k) {
        engine::RawImage* banner = run.banners[k].get();
        if (!banner) continue;
        const engine::Vector3 at = banner->transform().position();
        // Only the axis of travel is set, and the other coordinate stays as it is now.
        SetPosition(*banner, run.horizontal ? Vector2{run.ends[k].x, at.y} : Vector2{at.x, run.ends[k].y});
    }
    hold.Release();
}

// Banners are full-width strips stacked in height. When leaving, they go out by the same side that
// startLeft names for entering.
void ScreenEffects::HorizontalBanners(engine::Color colorTint, int numberOfBanners, float delayBetweenBanners,
                                      float acrossTimeForOneBanner, engine::Component* runOnInstance,
                                      bool startLeft, bool entering, bool startTop,
                                      engine::RawImage* bannerTemplate,
                                      const engine::AnimationCurve* animCurve) {
    if (!BannersValid("HorizontalBanners", numberOfBanners, acrossTimeForOneBanner) ||
        !BeginEffect("HorizontalBanners", runOnInstance))
        return;
    engine::Component& host = *runOnInstance;
    const Vector2 size = CanvasSize();
    const float h = size.y / static_cast<float>(numberOfBanners);
    engine::RawImage& tmpl = TemplateOrNew(host.engine(), bannerTemplate);
    SetImageColor(tmpl, colorTint);
    SetImageSize(tmpl, size.x, h);
    SetImageAnchor(tmpl, false, true);
    // The pivot sits on the leading edge, so x is where that edge stands. From the left, x = 0
    // leaves the banner just outside and x = the canvas width covers it; from the right the two
    // values swap.
    SetImagePivot(tmpl, startLeft ? 1.0f : 0.0f, startTop ? 1.0f : 0.0f);
    const float outside = startLeft ? 0.0f : size.x;
    const float covering = startLeft ? size.x : 0.0f;
    BannerRun run;
    run.horizontal = true;
    run.delay = delayBetweenBanners;
    run.across = acrossTimeForOneBanner;
    run.curve = CurveOf(animCurve);
    for (int i = 0; i < numberOfBanners; ++i) {
        // From the top y is the banner's upper edge, from the bottom its lower one: 4 banners on a
        // height of 1000 start at 1000, 750, 500 and 250, or at 0, 250, 500 and 750.
        const float y = startTop ? size.y - static_cast<float>(i) * h : static_cast<float>(i) * h;
        const Vector2 start{entering ? outside : covering, y};
        const Vector2 end{entering ? covering : outside, y};
        engine::RawImage* banner = PlaceCopy(host.engine(), tmpl, start);
        run.banners.push_back(engine::HandleOf(banner));
        run.starts.push_back(start);
        run.ends.push_back(end);
    }
    Run(host, BannerRoutine(host, std::move(run)));
}

// The upright counterpart of HorizontalBanners: full-height strips side by side, travelling in y.
void ScreenEffects::VerticalBanners(engine::Color colorTint, int numberOfBanners, float delayBetweenBanners,
                                    float acrossTimeForOneBanner, engine::Component* runOnInstance,
                                    bool startTop, bool isEntering, bool startLeft,
                                    engine::RawImage* bannerTemplate,
                                    const engine::AnimationCurve* animCurve) {
    if (!BannersValid("VerticalBanners", numberOfBanners, acrossTimeForOneBanner) ||
        !BeginEffect("VerticalBanners", runOnInstance))
        return;
    engine::Component& host = *runOnInstance;
    const Vector2 size = CanvasSize();
    const float w = size.x / static_cast<float>(numberOfBanners);
    engine::RawImage& tmpl = TemplateOrNew(host.engine(), bannerTemplate);
    SetImageColor(tmpl, colorTint);
    SetImageSize(tmpl, w, size.y);
    SetImageAnchor(tmpl, true, false);
    // From the top y is the lower edge, so the canvas height is outside and 0 covers; from the
    // bottom y is the upper edge and the values swap.
    SetImagePivot(tmpl, startLeft ? 0.0f : 1.0f, startTop ? 0.0f : 1.0f);
    const float outside = startTop ? size.y : 0.0f;
    const float covering = startTop ? 0.0f : size.y;
    BannerRun run;
    run.horizontal = false;
    run.delay = delayBetweenBanners;
    run.across = acrossTimeForOneBanner;
    run.curve = CurveOf(animCurve);
    for (int i = 0; i < numberOfBanners; ++i) {
        // Counted from the right, x is the strip's right edge: 3 banners on a width of 1200 stand
        // at 1200, 800 and 400.
        const float x = startLeft ? static_cast<float>(i) * w : size.x - static_cast<float>(i) * w;
        const Vector2 start{x, isEntering ? outside : covering};
        const Vector2 end{x, isEntering ? covering : outside};
        engine::RawImage* banner = PlaceCopy(host.engine(), tmpl, start);
        run.banners.push_back(engine::HandleOf(banner));
        run.starts.push_back(start);
        run.ends.push_back(end);
    }
    Run(host, BannerRoutine(host, std::move(run)));
}

// Both bars share one progress value and so move together. With a time of 0 or less the loop is
// skipped and they go straight to their ends.
engine::Routine ScreenEffects::BarRoutine(engine::Component& host, BarRun run) {
    const SlotHold hold;
    float elapsed = 0.0f;
    while (elapsed < run.time) {
        const float p = Progress(Ptr(run.curve), elapsed, run.time);
        for (int b = 0; b < 2; ++b) {
            if (engine::RawImage* bar = run.bars[b].get())
                SetPosition(*bar, run.starts[b] + (run.ends[b] - run.starts[b]) * p);
        }
        elapsed += host.engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
        if (!HostRunning(host)) co_return;
    }
    for (int b = 0; b < 2; ++b) {
        if (engine::RawImage* bar = run.bars[b].get()) SetPosition(*bar, run.ends[b]);
    }
    hold.Release();
}

void ScreenEffects::Bars(engine::Color colorTint, float time, float canvasProportionCovered,
                         engine::Component* runOnInstance, bool isHorizontal, bool isEntering,
                         engine::RawImage* barTemplate, const engine::AnimationCurve* animCurve) {
    if (!BeginEffect("Bars", runOnInstance)) return;
    engine::Component& host = *runOnInstance;
    const Vector2 size = CanvasSize();
    const float p = canvasProportionCovered;
    engine::RawImage& tmpl = TemplateOrNew(host.engine(), barTemplate);
    SetImageColor(tmpl, colorTint);
    SetImageSize(tmpl, size.x, size.y);
    SetImageAnchor(tmpl, true, true);
    // Both copies share this pivot, so the far bar is also placed by its bottom or left edge,
    // which is why its coordinates below are negative.
    if (isHorizontal)
        SetImagePivot(tmpl, 0.5f, 0.0f);
    else
        SetImagePivot(tmpl, 0.0f, 0.5f);
    Vector2 outside[2];
    Vector2 covering[2];
    if (isHorizontal) {
        outside[0] = {size.x / 2, size.y};
        // With height 1000 and proportion 0.2, the top bar's lower edge stops at 800. The bottom
        // bar's lower edge stops at -800, which puts its upper edge at 200.
        covering[0] = {size.x / 2, size.y - size.y * p};
        outside[1] = {size.x / 2, -size.y};
        covering[1] = {size.x / 2, -(size.y - size.y * p)};
    } else {
        outside[0] = {size.x, size.y / 2};
        covering[0] = {size.x - size.x * p, size.y / 2};
        outside[1] = {-size.x, size.y / 2};
        covering[1] = {-(size.x - size.x * p), size.y / 2};
    }
    BarRun run;
    run.time = time;
    run.curve = CurveOf(animCurve);
    for (int b = 0; b < 2; ++b) {
        run.starts[b] = isEntering ? outside[b] : covering[b];
        run.ends[b] = isEntering ? covering[b] : outside[b];
        run.bars[b] = engine::HandleOf(PlaceCopy(host.engine(), tmpl, run.starts[b]));
    }
    Run(host, BarRoutine(host, std::move(run)));
}

}  // namespace game
