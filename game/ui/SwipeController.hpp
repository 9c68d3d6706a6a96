#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Ease.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

// A paged panel: the previous and next buttons, a drag beyond a threshold, or a page number move it a page
// at a time with a tween on unscaled time (so it works while the game is paused).
class SwipeController : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
  public:
    // The page bar's pictures of one page: closed and open sprites for each of its images.
    struct BarOption {
        std::vector<engine::Handle<engine::Image>> barImages;
        std::vector<std::shared_ptr<const engine::Sprite>> barClosed;
        std::vector<std::shared_ptr<const engine::Sprite>> barOpen;
        static void Reflect(engine::FieldSet<BarOption>& f);
    };

    int maxPage = 1;
    // From 1.
    int currentPage = 1;
    engine::Vector3 targetPos;
    engine::Vector3 pageStep;
    engine::Handle<engine::RectTransform> levelPagesRect;
    float tweenTime = 0.5f;
    engine::EaseType tweenType = engine::EaseType::EaseOutCubic;
    float dragThreshold = 0.0f;
    engine::Handle<engine::Button> previousBtn;
    engine::Handle<engine::Button> nextBtn;
    std::vector<BarOption> barOptions;
    std::vector<engine::Handle<engine::CanvasGroup>> pageCanvasGroups;
    engine::Vector3 initialPosition;
    bool preventSelection = false;

    static void Reflect(engine::TypeBuilder<SwipeController>& t);
    void Awake() override;

    void Next();
    void Previous();
    void GoToPage(int page);
    void PreventAutoSelection(bool prevent);

    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    // Screen width / 15 in whole pixels.
    static float DragThresholdFor(int screenWidth);
    // Where a drag of dx pixels leads: the page before (dx > 0), after, or the current one.
    int PredictedPage(float dx) const;

  private:
    void MovePage();
    void UpdateBar();
    void UpdatePageGroups();
    // For a predicted page; -1 means the current one.
    void UpdateArrowButtons(int predictedPage = -1);
    void RefreshAll();
};

}  // namespace game
