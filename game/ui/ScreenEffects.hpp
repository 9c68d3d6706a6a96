#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class AnimationCurve;
class Canvas;
class Component;
class Engine;
class GameObject;
class Image;
class RawImage;
}  // namespace engine

namespace game {

class Keyhole;

// Full-screen transitions drawn on an overlay canvas made on demand. One effect runs at a time, on a
// routine of the caller's component; what it leaves on the canvas stays until the next effect starts.
// Positions are canvas pixels with (0, 0) at the lower left; time is scaled frame time.
class ScreenEffects {
  public:
    using Cell = std::pair<int, int>;

    static void AxialTiling(engine::Color colorTint, int numberOfRows, float betweenTileDelay,
                            engine::Component* runOnInstance, bool fillColumnsFirst = false,
                            bool startLeft = true, bool startBottom = true,
                            engine::RawImage* tileTemplate = nullptr);
    static void DiagonalTiling(engine::Color colorTint, int numberOfRows, float betweenTileDelay,
                               engine::Component* runOnInstance, bool startLeft = true,
                               bool startBottom = true, engine::RawImage* tileTemplate = nullptr);
    static void HorizontalBanners(engine::Color colorTint, int numberOfBanners, float delayBetweenBanners,
                                  float acrossTimeForOneBanner, engine::Component* runOnInstance,
                                  bool startLeft = true, bool entering = true, bool startTop = false,
                                  engine::RawImage* bannerTemplate = nullptr,
                                  const engine::AnimationCurve* animCurve = nullptr);
    static void VerticalBanners(engine::Color colorTint, int numberOfBanners, float delayBetweenBanners,
                                float acrossTimeForOneBanner, engine::Component* runOnInstance,
                                bool startTop = true, bool isEntering = true, bool startLeft = true,
                                engine::RawImage* bannerTemplate = nullptr,
                                const engine::AnimationCurve* animCurve = nullptr);
    static void Bars(engine::Color colorTint, float time, float canvasProportionCovered,
                     engine::Component* runOnInstance, bool isHorizontal = true, bool isEntering = true,
                     engine::RawImage* barTemplate = nullptr,
                     const engine::AnimationCurve* animCurve = nullptr);
    static void Keyhole(const game::Keyhole* holderTemplate, engine::GameObject* target,
                        engine::Color colorTint, float time, const engine::AnimationCurve* animCurve,
                        engine::Component* runOnInstance, bool isEntering = true);

    static void Initialise(engine::Engine& engine);
    static void Clear(engine::Engine& engine);
    static engine::RawImage& CreateTemplate(engine::Engine& engine);
    static void SetImageColor(engine::RawImage& image, engine::Color colorTint);
    static void SetImageColor(engine::Image& image, engine::Color colorTint);
    static void SetImageSize(engine::RawImage& image, float width, float height);
    static void SetImageAnchor(engine::RawImage& image, bool left, bool bottom);
    static void SetImagePivot(engine::RawImage& image, float pivotX, float pivotY);
    static engine::Routine EnterEffect(engine::Component& host, engine::Handle<engine::RawImage> image);
    static std::vector<Cell> DiagonallyTileRectangle(int xMax, int yMax);

    // Tile layout: squares of H / rows, one column more than fits wholly.
    struct TileGrid {
        float side = 0.0f;
        int columns = 0;
        int rows = 0;
        engine::Vector2 Centre(int column, int row) const;
    };
    static TileGrid TileGeometry(float width, float height, int numberOfRows);
    // (column, row) in placing order, 0-based from the lower left.
    static std::vector<Cell> AxialOrder(const TileGrid& grid, bool fillColumnsFirst, bool startLeft,
                                        bool startBottom);
    static std::vector<Cell> DiagonalOrder(const TileGrid& grid, bool startLeft, bool startBottom);
    // The share of the way done after `elapsed` of `span`: through the curve (not clamped) or linear and
    // clamped. No span or a curve that ends where it began gives the end at once.
    static float Progress(const engine::AnimationCurve* curve, float elapsed, float span);

    static bool effectActive() { return effectActive_; }
    static engine::Canvas* targetCanvas() { return targetCanvas_.get(); }
    static engine::Component* currentlyRunningEffectOnInstance() { return currentlyRunning_.get(); }

  private:
    // The slot's hold inside a routine: a routine stopped early (its host disabled, destroyed or unloaded)
    // gives the slot back as it goes.
    class SlotHold {
      public:
        SlotHold() : serial_(slotSerial_) {}
        SlotHold(const SlotHold&) = delete;
        SlotHold& operator=(const SlotHold&) = delete;
        ~SlotHold() { Release(); }
        void Release() const;

      private:
        unsigned serial_;
    };

    static bool BeginEffect(const std::string& effectName, engine::Component* runOnInstance);
    static void Run(engine::Component& host, engine::Routine routine);
    static bool HostRunning(const engine::Component& host);
    static engine::RawImage& TemplateOrNew(engine::Engine& engine, engine::RawImage* given);
    static engine::RawImage& TileTemplate(engine::Engine& engine, engine::RawImage* given,
                                          engine::Color colorTint, const TileGrid& grid, bool startLeft,
                                          bool startBottom);
    static engine::RawImage* PlaceCopy(engine::Engine& engine, const engine::RawImage& tmpl,
                                       engine::Vector2 at);
    static engine::Vector2 CanvasSize();
    static void SetPosition(engine::RawImage& image, engine::Vector2 at);

    static engine::Routine TilingRoutine(engine::Component& host, std::vector<Cell> order, TileGrid grid,
                                         engine::Handle<engine::RawImage> tmpl, float betweenTileDelay);
    struct BannerRun;
    static engine::Routine BannerRoutine(engine::Component& host, BannerRun run);
    struct BarRun;
    static engine::Routine BarRoutine(engine::Component& host, BarRun run);
    struct KeyholeRun;
    static engine::Routine KeyholeRoutine(engine::Component& host, KeyholeRun run);

    static inline engine::Handle<engine::Canvas> targetCanvas_;
    static inline bool effectActive_ = false;
    static inline engine::Handle<engine::Component> currentlyRunning_;
    static inline engine::RoutineId runningRoutine_ = 0;
    static inline unsigned slotSerial_ = 0;
};

}  // namespace game
