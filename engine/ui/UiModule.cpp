/*
 * Gathers the graphics under the root canvases into one back-to-front list that serves both
 * drawing and pointer hits. Drawing walks it forwards to build commands, and hit testing walks it
 * backwards to find the topmost object first. Both bring the layout up to date beforehand. The
 * module also keeps the registered event systems and the text entry state.
 */
#include "engine/ui/UiModule.hpp"

#include <algorithm>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RendererUiBackend.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiRenderBackend.hpp"

namespace engine {

namespace {

// No clip means unbounded, so the other rectangle is taken whole. Rectangles that do not meet give
// a zero size, not an empty optional, which would lift the clipping: 0..10 with 20..30 starts at
// 20 with width max(0, 10 - 20) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin());
    const float y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax());
    const float y1 = std::min(a->yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool ClipContains(const std::optional<Rect>& clip, Vector2 p) {
    return !clip ||
           (p.x >= clip->xMin() && p.x <= clip->xMax() && p.y >= clip->yMin() && p.y <= clip->yMax());
}

}  // namespace

UiModule::UiModule(Engine& engine) : EngineModule(engine) {}
// Defined here because the header only forward-declares the backend type, and destroying the owned
// backend needs its full definition.
UiModule::~UiModule() = default;

void UiModule::UpdateLayout(bool force) {
    const int64_t frame = engine().time().frameCount();
    if (!force && frame == layoutFrame_) return;
    // Recorded before the work starts, so an unforced call made during the layout returns at once.
    layoutFrame_ = frame;
    const Display& d = engine().display();
    // Canvases take their size first, since the layout beneath them depends on it.
    for (Canvas* c : RootCanvasesInDrawOrder()) c->FitToScreen(d.width(), d.height());
    LayoutRebuilder::RebuildAll(engine());
}

std::vector<Canvas*> UiModule::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine().FindObjectsOfType<Canvas>()) {
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // A stable sort keeps canvases with equal sorting order in the order they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// Walks each root canvas depth first, listing a parent's graphics before its children's, so
// children draw on top. Alpha, raycast permission and clip are passed by value, so what one branch
// changes does not leak into its siblings.
std::vector<UiModule::Visit> UiModule::CollectGraphics() const {
    std::vector<Visit> out;
    struct Walker {
        std::vector<Visit>& out;
        int order;
        bool takesPointer;
        void Walk(const Transform& t, float alpha, bool raycasts, std::optional<Rect> clip) {
            const GameObject& go = t.gameObject();
            // An inactive object ends the walk for its whole subtree.
            if (!go.activeInHierarchy()) return;
            for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores
                // its parents starts afresh from its own settings.
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
                raycasts = g->ignoreParentGroups ? g->blocksRaycasts : raycasts && g->blocksRaycasts;
            }
            for (Graphic* g : go.GetComponents<Graphic>()) {
                if (g->enabled()) out.push_back({g, alpha, raycasts, clip, order, takesPointer});
            }
            // Applied after this object's own graphics are listed, so a mask clips its children
            // but not itself.
            if (const auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
                if (const auto* rt = go.GetComponent<RectTransform>())
                    clip = Intersect(clip, rt->WorldBounds());
            }
            for (const Transform* child : t.children()) Walk(*child, alpha, raycasts, clip);
        }
    };
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        const auto* raycaster = c->GetComponent<GraphicRaycaster>();
        // Order and pointer access come from the root canvas and hold for everything beneath it.
        Walker w{out, c->sortingOrder, raycaster && raycaster->enabled()};
        w.Walk(c->transform(), 1.0f, true, std::nullopt);
    }
    return out;
}

std::vector<GameObject*> UiModule::RaycastAll(Vector2 screenPoint) {
    UpdateLayout();
    std::vector<GameObject*> hits;
    const std::vector<Visit> visits = CollectGraphics();
    for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
        if (!it->canvasTakesPointer || !it->raycastsAllowed || !it->graphic->raycastTarget) continue;
        // A graphic clipped away at this point takes no hit, even if its own shape contains the
        // point.
        if (!ClipContains(it->clip, screenPoint) || !it->graphic->Raycast(screenPoint)) continue;
        hits.push_back(&it->graphic->gameObject());
    }
    return hits;
}

std::vector<UiDrawCommand> UiModule::BuildDrawList() {
    UpdateLayout();
    // Must come before collecting: a refresh can move slider anchors and change a toggle graphic's
    // alpha, which the commands then pick up.
    for (Selectable* s : engine().FindObjectsOfType<Selectable>()) s->RefreshVisualState();
    std::vector<UiDrawCommand> list;
    for (const Visit& v : CollectGraphics()) {
        v.graphic->Populate(list, UiDrawContext{v.groupAlpha, v.clip, v.sortingOrder});
    }
    return list;
}

void UiModule::Draw() {
    // Kept in a member, so the list stays readable after drawing, even when no backend takes it.
    drawList_ = BuildDrawList();
    UiRenderBackend* backend = backend_;
    if (!backend) {
        if (Renderer* renderer = engine().FindModule<Renderer>()) {
            // Created on first need and reused in later frames; a backend set from outside takes
            // precedence.
            if (!rendererBackend_) rendererBackend_ = std::make_unique<RendererUiBackend>(*renderer);
            backend = rendererBackend_.get();
        }
    }
    if (backend) backend->DrawUi(drawList_);
}

EventSystem* UiModule::eventSystem() const {
    for (const Handle<EventSystem>& h : eventSystems_) {
        // The earliest registered system that is active wins; inactive ones stay in the list and
        // can take over later.
        if (EventSystem* es = h.get(); es && es->isActiveAndEnabled()) return es;
    }
    return nullptr;
}

void UiModule::AddEventSystem(EventSystem& system) {
    // Removing first prevents duplicates, and moves a system that is added again to the end of the
    // list.
    RemoveEventSystem(system);
    eventSystems_.push_back(HandleOf(&system));
}

void UiModule::RemoveEventSystem(EventSystem& system) {
    // Handles whose system no longer exists are dropped in the same pass.
    std::erase_if(eventSystems_, [&](const Handle<EventSystem>& h) { return !h || h.get() == &system; });
}

void UiModule::RequestTextInput(bool active) {
    // Repeated requests stop here, so the hook hears changes of state and nothing else.
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (textInputHook_) textInputHook_(active);
}

}  // namespace engine
