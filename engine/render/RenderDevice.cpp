/*
 * Turns DrawCommands into SDL geometry calls and keeps the SDL textures they need. Draw looks its
 * texture up through Upload, which creates or refreshes the device copy by id and version, then
 * flips y with the height of the current target. SetTarget therefore has to run before drawing
 * into another target, as it updates that size. Prune frees device textures once the weak
 * reference to their engine texture has expired, and the destructor frees the rest, so the SDL
 * renderer must outlive this object.
 */
#include "engine/render/RenderDevice.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// SDL's software renderer draws a quad whose corners line up with the screen as a plain (at most flipped)
// copy of its texture region, so a texture turned by a quarter came out upright. Such a quad (its first
// texture edge, which runs along u, standing upright on the screen) gets one corner moved by a hundredth of
// a pixel, which SDL then draws as the two triangles it is.
void NudgeQuarterTurnedQuads(std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    // Without indices the vertices are taken in order; an index out of range yields null and its
    // triangle is skipped.
    const auto at = [&](size_t i) -> SDL_Vertex* {
        const int index = indices.empty() ? static_cast<int>(i) : indices[i];
        return index >= 0 && static_cast<size_t>(index) < vertices.size()
                   ? &vertices[static_cast<size_t>(index)]
                   : nullptr;
    };
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    for (size_t i = 0; i + 2 < count; i += 3) {
        SDL_Vertex* a = at(i);
        SDL_Vertex* b = at(i + 1);
        SDL_Vertex* c = at(i + 2);
        if (!a || !b || !c) continue;
        const bool upright = a->position.x == b->position.x && a->position.y != b->position.y;
        const bool square = b->position.y == c->position.y && b->position.x != c->position.x;
        const bool alongU = a->tex_coord.y == b->tex_coord.y && a->tex_coord.x != b->tex_coord.x;
        // For corners (10,0), (10,20), (30,20) with u changing along the first edge, the second
        // corner becomes (10.01,20), which breaks the exact alignment.
        if (upright && square && alongU) b->position.x += 0.01f;
    }
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // info is read only when the query succeeded; on failure the device counts as not software and
    // quads are left alone.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    RefreshSize();
}

RenderDevice::~RenderDevice() {
    for (auto& [id, e] : textures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

void RenderDevice::RefreshSize() {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
        width_ = 0;
        height_ = 0;
    }
}

SDL_Texture* RenderDevice::Upload(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = textures_[texture->id()];
    // A null texture is no hit, so a failed creation is tried again on the next call.
    if (e.texture && e.version == texture->version()) return e.texture;
    e.source = texture;
    if (texture->isRenderTarget()) {
        // A render target gets no pixel upload: what was drawn into it lives only on the device.
        if (!e.texture) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          texture->width(), texture->height());
            if (!e.texture) {
                Log::Error(std::string("Render texture could not be made: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        e.version = texture->version();
        return e.texture;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!e.texture) {
            Log::Error("Texture '" + texture->name() + "' could not be uploaded: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, texture->smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // The last argument is the row length in bytes: 64 pixels of 4 bytes make 256.
    SDL_UpdateTexture(e.texture, nullptr, texture->pixels().data(), texture->width() * 4);
    e.version = texture->version();
    return e.texture;
}

bool RenderDevice::SetTarget(const std::shared_ptr<const Texture>& renderTexture) {
    SDL_Texture* target = nullptr;
    if (renderTexture) {
        target = Upload(renderTexture);
        if (!target) return false;
    }
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        Log::Error(std::string("Cannot draw into the render texture: ") + SDL_GetError());
        // Falling back to the default target and re-reading its size keeps height_ true for the
        // next Draw.
        SDL_SetRenderTarget(renderer_, nullptr);
        RefreshSize();
        return false;
    }
    if (renderTexture) {
        width_ = renderTexture->width();
        height_ = renderTexture->height();
    } else {
        RefreshSize();
    }
    return true;
}

void RenderDevice::Clear(Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderClear(renderer_);
}

void RenderDevice::Draw(const DrawCommand& command) {
    if (command.vertices.empty()) return;
    SDL_Texture* texture = Upload(command.texture);
    // A command without a texture is drawn in plain colour, but one whose texture failed to upload
    // is skipped.
    if (command.texture && !texture) return;
    const float h = static_cast<float>(height_);
    scratch_.clear();
    scratch_.reserve(command.vertices.size());
    for (const DrawVertex& v : command.vertices) {
        scratch_.push_back({{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    if (texture && software_) NudgeQuarterTurnedQuads(scratch_, command.indices);
    if (command.clip) {
        const Rect& c = *command.clip;
        // SDL measures from the top: with a target 600 high, a clip at y 100 and height 50 starts
        // at 600 - 150 = 450.
        const SDL_Rect r{static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(h - c.yMax())),
                         static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    // With null indices SDL takes the vertices three by three in order.
    const int* indices = command.indices.empty() ? nullptr : command.indices.data();
    const int count = static_cast<int>(command.indices.size());
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices,
                       count);
    // Lifted again, or the next command without a clip would be cut by this one.
    if (command.clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

void RenderDevice::Prune() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
