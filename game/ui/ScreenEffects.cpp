/*
 * Hands out the single slot for full-screen transitions and draws the two tile effects. A tiling
 * call checks its row count, claims the slot through BeginEffect, which also makes and empties the
 * canvas, then works out a grid and a placing order and starts a routine on the caller's
 * component. That routine copies a hidden template onto the canvas cell by cell and gives the slot
 * back when it ends. The slot is static state shared with the banner, bar and keyhole effects: a
 * flag, the holder, its routine id and a serial that tells one claim from the next.
 */
#include "game/ui/ScreenEffects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

using engine::Vector2;

namespace {
constexpr float kTileGrowTime = 0.3f;
}

// The serial must match, so a routine that has lost the slot cannot free it under its successor: a
// hold taken at 4 does nothing once the slot stands at 5. For the same reason the destructor may
// follow an explicit release.
void ScreenEffects::SlotHold::Release() const {
    if (effectActive_ && serial_ == slotSerial_) effectActive_ = false;
}

// A component with destruction requested counts as stopped even if it still reports itself active.
bool ScreenEffects::HostRunning(const engine::Component& host) {
    return host.isActiveAndEnabled() && !host.destroyRequested();
}

// Claims the slot for the caller, or logs why not and returns false. After true, the canvas has
// been emptied and the caller is expected to start its routine with Run.
bool ScreenEffects::BeginEffect(const std::string& effectName, engine::Component* runOnInstance) {
    // A holder that was switched off, removed or unloaded mid-effect no longer keeps the slot.
    engine::Component* holder = currentlyRunning_.get();
    if (effectActive_ && (!holder || !HostRunning(*holder))) {
        // The old routine is stopped so that it cannot go on placing images beside the new effect.
        if (holder && runningRoutine_ != 0) holder->StopCoroutine(runningRoutine_);
        effectActive_ = false;
    }
    if (effectActive_) {
        engine::Log::Warning(effectName + "() called by " + engine::ToString(runOnInstance) +
                             " but an effect is already running on " + engine::ToString(holder) + ".");
        return false;
    }
    if (!runOnInstance) {
        engine::Log::Error(effectName + "() called with no component to run on; not started");
        return false;
    }
    currentlyRunning_ = engine::HandleOf(runOnInstance);
    Initialise(runOnInstance->engine());
    // Must come before the flag is set, because Clear does nothing while an effect is active.
    Clear(runOnInstance->engine());
    effectActive_ = true;
    // Raised before the routine starts, since SlotHold copies the number when it is constructed.
    ++slotSerial_;
    return true;
}

// Keeps the routine's id so that BeginEffect can stop it if the host drops out.
void ScreenEffects::Run(engine::Component& host, engine::Routine routine) {
    runningRoutine_ = host.StartCoroutine(std::move(routine));
}

// Keeps the present canvas while its handle resolves and builds a new one otherwise, so it can be
// called before each effect.
void ScreenEffects::Initialise(engine::Engine& engine) {
    if (targetCanvas_) return;
    engine::GameObject& go = engine.CreateGameObject("Target Canvas");
    engine::RectTransform::Ensure(go);
    engine::Canvas* canvas = go.AddComponent<engine::Canvas>();
    go.AddComponent<engine::CanvasScaler>();
    go.AddComponent<engine::GraphicRaycaster>();
    targetCanvas_ = engine::HandleOf(canvas);
}

// Destroys everything parented to the canvas, which includes the templates CreateTemplate left
// there as well as the placed copies. A running effect is never cleared from under itself.
void ScreenEffects::Clear(engine::Engine& engine) {
    engine::Canvas* canvas = targetCanvas_.get();
    if (!canvas || effectActive_) return;
    for (engine::Transform* child : canvas->transform().children()) engine.Destroy(child->gameObject());
}

// Under a canvas the template is switched off so that only its copies are drawn; PlaceCopy
// switches those on. With no canvas it has no parent and stays active.
engine::RawImage& ScreenEffects::CreateTemplate(engine::Engine& engine) {
    engine::Canvas* canvas = targetCanvas_.get();
    engine::GameObject& go = engine.CreateGameObject("GameObject", canvas ? &canvas->transform() : nullptr);
    engine::RectTransform::Ensure(go);
    engine::RawImage* image = go.AddComponent<engine::RawImage>();
    if (canvas) go.SetActive(false);
    return *image;
}

void ScreenEffects::SetImageColor(engine::RawImage& image, engine::Color colorTint) {
    image.color = colorTint;
}

void ScreenEffects::SetImageColor(engine::Image& image, engine::Color colorTint) {
    image.color = colorTint;
}

void ScreenEffects::SetImageSize(engine::RawImage& image, float width, float height) {
    image.rectTransform().SetSizeDelta({width, height});
}

void ScreenEffects::SetImageAnchor(engine::RawImage& image, bool left, bool bottom) {
    image.rectTransform().SetAnchors({left ? 0.0f : 1.0f, bottom ? 0.0f : 1.0f});
}

void ScreenEffects::SetImagePivot(engine::RawImage& image, float pivotX, float pivotY) {
    image.rectTransform().SetPivot({pivotX, pivotY});
}

engine::RawImage& ScreenEffects::TemplateOrNew(engine::Engine& engine, engine::RawImage* given) {
    return given ? *given : CreateTemplate(engine);
}

// Returns null when there is no canvas, the copy fails or it carries no RawImage, so callers test
// the result.
engine::RawImage* ScreenEffects::PlaceCopy(engine::Engine& engine, const engine::RawImage& tmpl, Vector2 at) {
    engine::Canvas* canvas = targetCanvas_.get();
    if (!canvas) return nullptr;
    engine::GameObject* copy = engine.Instantiate(tmpl.gameObject(), &canvas->transform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    engine::RawImage* image = copy->GetComponent<engine::RawImage>();
    if (image) SetPosition(*image, at);
    return image;
}

// Gives zero by zero without a canvas, which TileGeometry turns into tiles of no size in one
// column.
Vector2 ScreenEffects::CanvasSize() {
    engine::Canvas* canvas = targetCanvas_.get();
    if (!canvas) return {};
    const engine::Rect r = canvas->pixelRect();
    return {r.width, r.height};
}

void ScreenEffects::SetPosition(engine::RawImage& image, Vector2 at) {
    image.transform().SetPosition({at.x, at.y, image.transform().position().z});
}

float ScreenEffects::Progress(const engine::AnimationCurve* curve, float elapsed, float span) {
    if (span <= 0.0f) return elapsed >= 0.0f ? 1.0f : 0.0f;
    // Only this linear branch clamps, so a negative elapsed time gives 0 and a late one gives 1.
    if (!curve || curve->keys.empty()) return engine::Mathf::Clamp01(elapsed / span);
    const float first = curve->keys.front().value;
    const float last = curve->keys.back().value;
    if (last == first) return 1.0f;
    // The curve's own length is stretched over the span and its values are rescaled from first to
    // last key. With keys running from 2 to 6, a reading of 5 gives 0.75 and a reading of 7
    // overshoots to 1.25.
    return (curve->Evaluate(curve->duration() * elapsed / span) - first) / (last - first);
}

// --- tiles ---

Vector2 ScreenEffects::TileGrid::Centre(int column, int row) const {
    // The half step gives the tile's middle, matching the centred pivot set in TileTemplate: with
    // side 100, column 2 of row 0 lies at (250, 50).
    return {(static_cast<float>(column) + 0.5f) * side, (static_cast<float>(row) + 0.5f) * side};
}

// A 1920 by 1080 canvas with 4 rows gives side 270; 7.11 tiles fit across, so there are 8 columns.
// The row minimum and the test on the side both guard against dividing by zero.
ScreenEffects::TileGrid ScreenEffects::TileGeometry(float width, float height, int numberOfRows) {
    TileGrid grid;
    grid.rows = std::max(1, numberOfRows);
    grid.side = height / static_cast<float>(grid.rows);
    grid.columns = grid.side > 0.0f ? static_cast<int>(std::floor(width / grid.side)) + 1 : 1;
    return grid;
}

// The two lambdas mirror an index when filling starts from the right or the top. With 3 columns
// and 2 rows, rows first from the lower right, the order is (2,0), (1,0), (0,0), (2,1), (1,1),
// (0,1).
std::vector<ScreenEffects::Cell> ScreenEffects::AxialOrder(const TileGrid& grid, bool fillColumnsFirst,
                                                           bool startLeft, bool startBottom) {
    auto column = [&](int k) { return startLeft ? k : grid.columns - 1 - k; };
    auto row = [&](int k) { return startBottom ? k : grid.rows - 1 - k; };
    std::vector<Cell> order;
    const int outer = fillColumnsFirst ? grid.columns : grid.rows;
    const int inner = fillColumnsFirst ? grid.rows : grid.columns;
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j)
            order.emplace_back(fillColumnsFirst ? column(i) : column(j), fillColumnsFirst ? row(j) : row(i));
    }
    return order;
}

// Walks the diagonals on which x + y is constant, counting from 1 and turning round on every other
// one, so the path zigzags. For 3 by 2 it gives (1,1), (2,1), (1,2), (2,2), (3,1), (3,2).
std::vector<ScreenEffects::Cell> ScreenEffects::DiagonallyTileRectangle(int xMax, int yMax) {
    std::vector<Cell> cells;
    for (int s = 2; s <= xMax + yMax; ++s) {
        const bool down = s % 2 == 1;
        for (int i = 1; i <= xMax; ++i) {
            const int x = down ? xMax + 1 - i : i;
            const int y = s - x;
            if (y >= 1 && y <= yMax) cells.emplace_back(x, y);
        }
    }
    return cells;
}

// Shifts the 1-based cells to 0-based ones and mirrors them as needed: starting from the right
// with 8 columns, x = 1 becomes column 7.
std::vector<ScreenEffects::Cell> ScreenEffects::DiagonalOrder(const TileGrid& grid, bool startLeft,
                                                              bool startBottom) {
    std::vector<Cell> order;
    for (auto [x, y] : DiagonallyTileRectangle(grid.columns, grid.rows))
        order.emplace_back(startLeft ? x - 1 : grid.columns - x, startBottom ? y - 1 : grid.rows - y);
    return order;
}

// Grows one tile from nothing to full size. It holds no slot, so the last tiles may still be
// growing after the effect has released it; the handle is read afresh each frame because the next
// effect's Clear may destroy the tile.
engine::Routine ScreenEffects::EnterEffect(engine::Component& host, engine::Handle<engine::RawImage> image) {
    float elapsed = 0.0f;
    while (elapsed < kTileGrowTime) {
        engine::RawImage* tile = image.get();
        if (!tile) co_return;
        const float s = engine::Mathf::Clamp01(elapsed / kTileGrowTime);
        tile->transform().SetLocalScale({s, s, 1.0f});
        elapsed += host.engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The loop ends before the scale reaches 1: with frames of 0.2 seconds it sets 0 and 0.67,
    // then leaves.
    if (engine::RawImage* tile = image.get()) tile->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Routine ScreenEffects::TilingRoutine(engine::Component& host, std::vector<Cell> order, TileGrid grid,
                                             engine::Handle<engine::RawImage> tmpl, float betweenTileDelay) {
    const SlotHold hold;
    for (const auto& [column, row] : order) {
        const engine::RawImage* source = tmpl.get();
        // Losing the template ends the tiling early but keeps the tiles already placed.
        if (!source) break;
        if (engine::RawImage* tile = PlaceCopy(host.engine(), *source, grid.Centre(column, row)))
            host.StartCoroutine(EnterEffect(host, engine::HandleOf(tile)));
        // With no delay the routine does not wait, so all tiles are placed in one frame.
        if (betweenTileDelay > 0.0f) {
            co_await engine::Wait::Seconds(betweenTileDelay);
            if (!HostRunning(host)) co_return;
        }
    }
    hold.Release();
}

namespace {

bool RowsValid(const char* effect, int numberOfRows) {
    if (numberOfRows >= 1) return true;
    engine::Log::Error(std::string(effect) + "(): numberOfRows must be at least 1, got " +
                       std::to_string(numberOfRows) + "; not started");
    return false;
}

}  // namespace

// A template passed in by the caller is itself recoloured and resized, not a copy of it. The
// centred pivot also makes each tile grow from its middle.
engine::RawImage& ScreenEffects::TileTemplate(engine::Engine& engine, engine::RawImage* given,
                                              engine::Color colorTint, const TileGrid& grid, bool startLeft,
                                              bool startBottom) {
    engine::RawImage& tmpl = TemplateOrNew(engine, given);
    SetImageColor(tmpl, colorTint);
    SetImageSize(tmpl, grid.side, grid.side);
    SetImageAnchor(tmpl, startLeft, startBottom);
    SetImagePivot(tmpl, 0.5f, 0.5f);
    return tmpl;
}

void ScreenEffects::AxialTiling(engine::Color colorTint, int numberOfRows, float betweenTileDelay,
                                engine::Component* runOnInstance, bool fillColumnsFirst, bool startLeft,
                                bool startBottom, engine::RawImage* tileTemplate) {
    // The row count is checked first because a successful claim wipes what the last effect left on
    // the canvas.
    if (!RowsValid("AxialTiling", numberOfRows) || !BeginEffect("AxialTiling", runOnInstance)) return;
    engine::Component& host = *runOnInstance;
    const Vector2 size = CanvasSize();
    const TileGrid grid = TileGeometry(size.x, size.y, numberOfRows);
    engine::RawImage& tmpl =
        TileTemplate(host.engine(), tileTemplate, colorTint, grid, startLeft, startBottom);
    Run(host, TilingRoutine(host, AxialOrder(grid, fillColumnsFirst, startLeft, startBottom), grid,
                            engine::HandleOf(&tmpl), betweenTileDelay));
}

// Differs from AxialTiling only in the order of the cells.
void ScreenEffects::DiagonalTiling(engine::Color colorTint, int numberOfRows, float betweenTileDelay,
                                   engine::Component* runOnInstance, bool startLeft, bool startBottom,
                                   engine::RawImage* tileTemplate) {
    if (!RowsValid("DiagonalTiling", numberOfRows) || !BeginEffect("DiagonalTiling", runOnInstance)) return;
    engine::Component& host = *runOnInstance;
    const Vector2 size = CanvasSize();
    const TileGrid grid = TileGeometry(size.x, size.y, numberOfRows);
    engine::RawImage& tmpl =
        TileTemplate(host.engine(), tileTemplate, colorTint, grid, startLeft, startBottom);
    Run(host, TilingRoutine(host, DiagonalOrder(grid, startLeft, startBottom), grid, engine::HandleOf(&tmpl),
                            betweenTileDelay));
}

}  // namespace game
