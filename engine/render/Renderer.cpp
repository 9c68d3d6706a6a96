/*
 * Drives drawing from registered renderers to the screen or a screenshot. AfterUpdate advances the
 * renderers, Visibility compares their bounds with the camera views and calls the visibility
 * hooks, and Draw gathers world items, screen items and camera passes into frame_ and replays them
 * on the device. The Submit and DrawScreen methods only queue commands for the next BuildFrame.
 * Because frame_ is kept, RenderLastFrame can replay the same frame on a software renderer. Text
 * goes through a cache of rendered images that is pruned by frame count.
 */
#include "engine/render/Renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/SpriteMask.hpp"

namespace engine {
namespace {

// Inclusive, so zero-sized bounds on a view's edge still count.
bool Touches(const Rect& a, const Rect& b) {
    return a.xMax() >= b.xMin() && a.xMin() <= b.xMax() && a.yMax() >= b.yMin() && a.yMin() <= b.yMax();
}

template <class T>
void Compact(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}

std::filesystem::path FontPath(const std::string& face) {
    std::filesystem::path p(face);
    return p.is_absolute() ? p : Font::DefaultDirectory() / p;
}

std::string TextKey(const std::string& text, const TextStyle& s, float maxWidth) {
    // The size is rounded just as it is for GetFont, so sizes 15.6 and 16.2 share one image. The
    // text comes last, so a '|' in it cannot pass for a field border.
    std::string key = s.font + '|' + std::to_string(std::lround(s.size)) + '|' +
                      std::to_string(static_cast<int>(s.alignment)) + '|' + (s.wrap ? "w" : "-") +
                      (s.richText ? "r" : "-") + '|' + std::to_string(s.lineSpacing) + '|' +
                      std::to_string(std::lround(maxWidth)) + '|';
    // Colour tags bake the colours into the image, so the colour is part of the key only then.
    if (s.richText && text.find("<color") != std::string::npos)
        key += std::to_string(s.color.r8()) + ',' + std::to_string(s.color.g8()) + ',' +
               std::to_string(s.color.b8()) + ',' + std::to_string(s.color.a8()) + '|';
    return key + text;
}

Rect PlaceInRect(const Rect& rect, Vector2 size, TextAlignment a) {
    // The alignment is read as a grid of three columns and three rows from the top left: 5 gives
    // column 2 and row 1, so right-aligned and centred in height. y points up, so the top row
    // starts from yMax.
    const int col = static_cast<int>(a) % 3;
    const int row = static_cast<int>(a) / 3;
    float x = rect.x;
    if (col == 1) x = rect.x + (rect.width - size.x) * 0.5f;
    if (col == 2) x = rect.xMax() - size.x;
    float y = rect.yMax() - size.y;
    if (row == 1) y = rect.y + (rect.height - size.y) * 0.5f;
    if (row == 2) y = rect.y;
    return {std::round(x), std::round(y), size.x, size.y};
}

}  // namespace

Renderer::Renderer(Engine& engine) : EngineModule(engine) {
    const auto& dir = engine.config().contentDir;
    std::error_code ec;
    if (!dir.empty() && std::filesystem::exists(dir / "sorting_layers.json", ec))
        sortingLayers_.Load(dir / "sorting_layers.json");
}

Renderer::~Renderer() = default;

void Renderer::Register(RendererComponent& renderer) {
    renderers_.push_back(HandleOf(&renderer));
}
void Renderer::RegisterMask(SpriteMask& mask) {
    masks_.push_back(HandleOf(&mask));
}

std::vector<Rect> Renderer::CameraViews() const {
    std::vector<Rect> views;
    for (Camera* c : Camera::allCameras(engine())) views.push_back(c->viewRect());
    return views;
}

// --- per frame ---

void Renderer::AfterUpdate() {
    const float dt = engine().time().deltaTime();
    Compact(renderers_);
    // A copy is walked, so a renderer registered during the loop cannot invalidate it. Disabled
    // renderers advance too; only those on inactive objects are left out.
    const auto list = renderers_;
    for (const auto& h : list) {
        RendererComponent* r = h.get();
        if (r && r->gameObject().activeInHierarchy()) r->AdvanceFrame(dt);
    }
}

void Renderer::Visibility() {
    const std::vector<Rect> views = CameraViews();
    cullRect_.reset();
    for (const Rect& v : views) {
        if (!cullRect_) {
            cullRect_ = v;
            continue;
        }
        const float x0 = std::min(cullRect_->xMin(), v.xMin());
        const float y0 = std::min(cullRect_->yMin(), v.yMin());
        // The smallest rectangle around the views: (0,0,10,10) and (20,5,10,10) give (0,0,30,15).
        // It stays unset without cameras.
        cullRect_ = Rect(x0, y0, std::max(cullRect_->xMax(), v.xMax()) - x0,
                         std::max(cullRect_->yMax(), v.yMax()) - y0);
    }
    Compact(renderers_);
    const auto list = renderers_;  // hooks may add renderers
    for (const auto& h : list) {
        RendererComponent* r = h.get();
        if (!r) continue;
        bool visible = r->enabled() && r->gameObject().activeInHierarchy();
        if (visible) {
            const Rect b = r->bounds();
            // Tested against the single views, not cullRect_, so an object in a gap between two
            // cameras is not visible.
            visible = std::any_of(views.begin(), views.end(), [&](const Rect& v) { return Touches(b, v); });
        }
        if (visible == r->visible_) continue;
        // Held back while a first-frame hook of the object is due.
        const auto& comps = r->gameObject().components();
        // visible_ keeps its old value here, so the change is found again on a later call.
        if (std::any_of(comps.begin(), comps.end(), [](const auto& c) { return c->StartPending(); }))
            continue;
        DeliverVisibility(*r, visible);
    }
}

void Renderer::DeliverVisibility(RendererComponent& r, bool visible) {
    r.visible_ = visible;
    // Handles are gathered first because a hook may add or destroy components, or the renderer
    // itself; r is not used once the first hook has run.
    std::vector<Handle<Component>> targets;
    for (const auto& c : r.gameObject().components()) targets.push_back(HandleOf(c.get()));
    for (const auto& h : targets) {
        Component* c = h.get();
        if (!c || c->destroyRequested()) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

void Renderer::Draw() {
    // With nowhere to draw, the queues are still emptied, or they would grow from frame to frame.
    if (!device_ && !capture_) {
        screenItems_.clear();
        worldItems_.clear();
        PruneTextCache();
        return;
    }
    // frame_ is left alone, so RenderLastFrame still gives the last frame that was built.
    if (engine().lastFrameHadPendingLoad()) {
        // A frame with a scene load pending is not shown.
        screenItems_.clear();
        worldItems_.clear();
        return;
    }
    BuildFrame();
    if (device_) {
        RenderFrame(*device_, frame_);
        device_->Present();
        device_->Prune();
    }
    PruneTextCache();
}

void Renderer::BuildFrame() {
    frame_.world.Clear();
    frame_.passes.clear();
    frame_.width = engine().display().width();
    frame_.height = engine().display().height();
    // Compacting first is what lets the loop below use the handles without a null test.
    Compact(masks_);
    std::vector<Rect> maskRects;
    for (const auto& h : masks_) {
        if (h->isActiveAndEnabled()) maskRects.push_back(h->bounds());
    }
    // Set before Collect, since AddPolygon clips against the masks at once.
    frame_.world.SetMasks(std::move(maskRects));
    // The list itself is walked here, so Collect must not register or remove renderers.
    for (const auto& h : renderers_) {
        RendererComponent* r = h.get();
        if (r && r->enabled() && r->gameObject().activeInHierarchy()) r->Collect(frame_.world);
    }
    // Added after the renderers' own items, so with an equal key these are drawn on top.
    for (auto& item : worldItems_) frame_.world.Add(item.key, std::move(item.command));
    worldItems_.clear();
    frame_.world.Sorted();

    std::stable_sort(screenItems_.begin(), screenItems_.end(), [](const ScreenItem& a, const ScreenItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    frame_.screen = std::move(screenItems_);
    screenItems_.clear();
    screenSequence_ = 0;

    auto cams = Camera::allCameras(engine());
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr;
        const bool bt = b->targetTexture != nullptr;
        if (at != bt) return at;  // render textures first, so the screen can show them
        return a->depth < b->depth;
    });
    for (Camera* c : cams) {
        frame_.passes.push_back(
            {c->viewRect(), c->backgroundColor, c->targetTexture, c->pixelWidth(), c->pixelHeight()});
    }
}

void Renderer::DrawWorld(RenderDevice& device, Frame& frame, const CameraPass& pass) {
    if (pass.view.width <= 0.0f || pass.view.height <= 0.0f) return;
    // A view 16 units wide on 800 pixels scales by 50; with its left edge at -8, a vertex at x -6
    // lands on pixel 100.
    const float sx = static_cast<float>(pass.pixelWidth) / pass.view.width;
    const float sy = static_cast<float>(pass.pixelHeight) / pass.view.height;
    DrawCommand scratch;
    for (const auto& item : frame.world.Sorted()) {
        // Copied because the queue's vertices must stay in world units for the next camera and for
        // a replay; the one scratch command reuses its buffers.
        scratch.texture = item.command.texture;
        scratch.indices = item.command.indices;
        scratch.clip = item.command.clip;
        scratch.vertices = item.command.vertices;
        for (DrawVertex& v : scratch.vertices) {
            v.position = {(v.position.x - pass.view.x) * sx, (v.position.y - pass.view.y) * sy};
        }
        device.Draw(scratch);
    }
}

void Renderer::RenderFrame(RenderDevice& device, Frame& frame) {
    std::vector<const Texture*> cleared;
    bool screenCleared = false;
    for (const CameraPass& pass : frame.passes) {
        if (!device.SetTarget(pass.target)) continue;
        const Texture* key = pass.target.get();
        // A target is cleared only by the first pass that reaches it, so later cameras draw over
        // earlier ones. The raw pointers serve just for comparison.
        if (key ? std::find(cleared.begin(), cleared.end(), key) == cleared.end() : !screenCleared) {
            device.Clear(pass.background);
            if (key)
                cleared.push_back(key);
            else
                screenCleared = true;
        }
        DrawWorld(device, frame, pass);
    }
    device.SetTarget(nullptr);
    // No camera drew to the screen, so nothing has wiped the previous contents yet.
    if (!screenCleared) device.Clear(Color::black());
    for (const ScreenItem& item : frame.screen) device.Draw(item.command);
}

// --- output ---

std::shared_ptr<Texture> Renderer::RenderLastFrame() {
    const int w = frame_.width > 0 ? frame_.width : engine().display().width();
    const int h = frame_.height > 0 ? frame_.height : engine().display().height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot surface could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
    if (!sw) {
        Log::Error(std::string("Software renderer could not start: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        // The block ends the device, and with it its textures, before the SDL renderer they belong
        // to is destroyed.
        RenderDevice device(sw);
        RenderFrame(device, frame_);
        // Flushes SDL's batched commands, so the surface is complete before it is read.
        SDL_RenderPresent(sw);
    }
    SDL_DestroyRenderer(sw);
    auto out = std::make_shared<Texture>(w, h, "screenshot");
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(surface);
    // Copied by rows, as the pitch can be longer than w * 4 bytes.
    for (int y = 0; y < h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(w) * 4, px.begin() + static_cast<ptrdiff_t>(y) * w * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screenshot is opaque
    out->SetPixels(0, 0, w, h, px);
    return out;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    auto image = RenderLastFrame();
    if (!image) return false;
    // The surface borrows the pixels of image without copying, so image has to live until the
    // surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->pixels().data()), image->width(),
                                           image->height(), 32, image->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot could not be prepared: ") + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error("Screenshot '" + file.string() + "' could not be written: " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot written to " + file.string());
    return true;
}

// --- screen-space drawing ---

void Renderer::SubmitScreen(int sortOrder, DrawCommand command) {
    if (command.empty()) return;
    screenItems_.push_back({sortOrder, screenSequence_++, std::move(command)});
}

void Renderer::SubmitWorld(const WorldSortKey& key, DrawCommand command) {
    if (command.empty()) return;
    worldItems_.push_back({key, 0, std::move(command)});
}

void Renderer::DrawScreenQuad(int sortOrder, const Rect& rect, Color color, std::optional<Rect> clip) {
    DrawCommand cmd = DrawCommand::Quad(rect, color);
    cmd.clip = clip;
    SubmitScreen(sortOrder, std::move(cmd));
}

void Renderer::DrawScreenTexture(int sortOrder, const Rect& rect, std::shared_ptr<const Texture> texture,
                                 Rect uv, Color color, std::optional<Rect> clip) {
    DrawCommand cmd = DrawCommand::Quad(rect, color, std::move(texture), uv);
    cmd.clip = clip;
    SubmitScreen(sortOrder, std::move(cmd));
}

void Renderer::DrawScreenSprite(int sortOrder, const Rect& rect, const Sprite& sprite, Color color,
                                bool sliced, float borderScale, std::optional<Rect> clip) {
    const Rect uv = sprite.uvRect();
    DrawCommand cmd;
    cmd.texture = sprite.texture();
    cmd.clip = clip;
    if (!sliced || !sprite.hasBorder()) {
        cmd.AddQuad(rect, uv, color);
    } else {
        const float* b = sprite.border();
        const Rect tr = sprite.textureRect();
        // Borders are ordered left, bottom, right, top. On a rectangle from 0 to 100 with side
        // borders of 8 and a scale of 2, the cuts lie at 0, 16, 84 and 100.
        const float xs[4] = {rect.xMin(), rect.xMin() + b[0] * borderScale, rect.xMax() - b[2] * borderScale,
                             rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + b[1] * borderScale, rect.yMax() - b[3] * borderScale,
                             rect.yMax()};
        // borderScale is absent here, as it stretches the border on screen but not the part of the
        // texture it shows: 8 of 32 texture pixels are a quarter of the uv width.
        const float us[4] = {uv.xMin(), uv.xMin() + b[0] / tr.width * uv.width,
                             uv.xMax() - b[2] / tr.width * uv.width, uv.xMax()};
        // Runs from yMax down, because v grows downwards in the texture while y grows up on the
        // screen.
        const float vs[4] = {uv.yMax(), uv.yMax() - b[1] / tr.height * uv.height,
                             uv.yMin() + b[3] / tr.height * uv.height, uv.yMin()};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Skips cells without area. With borders of 16 on a width of 20 the cuts are 0,
                // 16, 4 and 20, so the middle column drops out.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                cmd.AddQuad(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                            Rect(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]), color);
            }
        }
    }
    SubmitScreen(sortOrder, std::move(cmd));
}

void Renderer::DrawScreenMaterialQuad(int sortOrder, const Rect& rect, Color color, const Material& material,
                                      std::shared_ptr<const Texture> texture, Rect uv,
                                      std::optional<Rect> clip) {
    if (material.kind() != "Iris") {
        DrawCommand cmd = DrawCommand::Quad(rect, color * material.color(), std::move(texture), uv);
        cmd.clip = clip;
        SubmitScreen(sortOrder, std::move(cmd));
        return;
    }
    // The cover outside a circle: rays from the centre to the rectangle's edge, the corners among them.
    const float side = std::max(rect.width, rect.height);
    // The radius is a share of the longer side: 0.25 on 800 by 600 gives 200.
    const float radius = std::max(0.0f, material.GetFloat("_Radius", 1.0f) * side);
    Vector2 c{rect.x + material.GetFloat("_CenterX", 0.5f) * rect.width,
              rect.y + material.GetFloat("_CenterY", 0.5f) * rect.height};
    // A centre kept within the rectangle makes the distances to its sides zero or more along any
    // ray.
    c.x = std::clamp(c.x, rect.xMin(), rect.xMax());
    c.y = std::clamp(c.y, rect.yMin(), rect.yMax());
    std::vector<float> angles;
    constexpr int kSegments = 96;
    for (int i = 0; i < kSegments; ++i) angles.push_back(6.2831853f * static_cast<float>(i) / kSegments);
    for (Vector2 corner :
         {rect.min(), Vector2{rect.xMax(), rect.yMin()}, rect.max(), Vector2{rect.xMin(), rect.yMax()}}) {
        // atan2 gives -pi to pi; negative angles gain a full turn to sort among the others.
        // Without the corner rays, the outer edge would cut the corners off.
        float a = std::atan2(corner.y - c.y, corner.x - c.x);
        if (a < 0.0f) a += 6.2831853f;
        angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // The nearest side ahead ends the ray; nearly parallel sides are skipped to avoid huge
    // quotients. From (400,300) in 800 by 600, direction (0.6,0.8) meets the right side at 667 and
    // the top at 375, so 375 counts.
    auto edgeDistance = [&](Vector2 d) {
        float t = INFINITY;
        if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - c.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - c.y) / d.y);
        return std::max(0.0f, t);
    };
    DrawCommand cmd;
    cmd.clip = clip;
    for (size_t i = 0; i < angles.size(); ++i) {
        const float a0 = angles[i];
        const float a1 = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 6.2831853f;
        const Vector2 d0{std::cos(a0), std::sin(a0)};
        const Vector2 d1{std::cos(a1), std::sin(a1)};
        const float e0 = edgeDistance(d0);
        const float e1 = edgeDistance(d1);
        if (radius >= e0 && radius >= e1) continue;
        // On a ray where the radius passes the edge, min brings the inner point onto the outer
        // one, and the quad narrows to a triangle.
        cmd.AddPolygon({{c + d0 * std::min(radius, e0), color, {}},
                        {c + d0 * e0, color, {}},
                        {c + d1 * e1, color, {}},
                        {c + d1 * std::min(radius, e1), color, {}}});
    }
    SubmitScreen(sortOrder, std::move(cmd));
}

void Renderer::DrawScreenText(int sortOrder, const Rect& rect, const std::string& text,
                              const TextStyle& style, std::optional<Rect> clip) {
    // Zero width for unwrapped text keeps the rectangle out of the cache key, so resizing it makes
    // no new image.
    const TextImage& image = RenderText(text, style, style.wrap ? rect.width : 0.0f);
    if (!image.texture) return;
    const Rect placed = PlaceInRect(rect, image.size, style.alignment);
    // An image with baked colours is tinted white, or the style colour would be applied twice;
    // otherwise one image serves text of any colour.
    DrawCommand cmd =
        DrawCommand::Quad(placed, image.colorBaked ? Color::white() : style.color, image.texture);
    cmd.clip = clip;
    SubmitScreen(sortOrder, std::move(cmd));
}

// --- text ---

Font* Renderer::GetFont(const std::string& face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Failure is remembered per face, not per size, so a face that failed once is not opened again
    // at another size.
    if (fontFailed_.count(face)) return nullptr;
    std::unique_ptr<Font> font = Font::Open(FontPath(face), pixelSize);
    if (!font) {
        fontFailed_[face] = true;
        return nullptr;
    }
    Font* raw = font.get();
    fonts_[key] = std::move(font);
    return raw;
}

Vector2 Renderer::MeasureText(const std::string& text, const TextStyle& style, float maxWidth) {
    Font* font = GetFont(style.font, static_cast<int>(std::lround(style.size)));
    if (!font) return {};
    return TextRasterizer::Measure(*font, text, style, maxWidth);
}

const TextImage& Renderer::RenderText(const std::string& text, const TextStyle& style, float maxWidth) {
    const std::string key = TextKey(text, style, maxWidth);
    // Makes an empty entry when the key is new. The returned reference lasts until PruneTextCache
    // drops the entry, so callers should not keep it across frames.
    CachedText& entry = texts_[key];
    entry.lastUsed = engine().time().frameCount();
    if (!entry.image.texture && !text.empty()) {
        if (Font* font = GetFont(style.font, static_cast<int>(std::lround(style.size))))
            entry.image = TextRasterizer::Render(*font, text, style, maxWidth);
    }
    return entry.image;
}

void Renderer::PruneTextCache() {
    const int64_t now = engine().time().frameCount();
    for (auto it = texts_.begin(); it != texts_.end();) {
        // An entry last used in frame 10 stays through frame 12 and goes in frame 13.
        if (now - it->second.lastUsed > 2)
            it = texts_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
