#include "engine/render/RenderDevice.h"

#include "engine/log/Log.h"
#include "engine/render/TextPreparation.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Rect ToSdl(const Rect &r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

SDL_Color ToSdl(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

unsigned Packed(SDL_Color color) {
    return (unsigned{color.r} << 24) | (unsigned{color.g} << 16) | (unsigned{color.b} << 8) |
           color.a;
}

bool IsOpaque(const Texture &texture) {
    for (size_t i = 3; i < texture.rgba.size(); i += 4) {
        if (texture.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

bool HasPixels(const Texture &texture) {
    return texture.width > 0 && texture.height > 0 &&
           texture.rgba.size() >= static_cast<size_t>(texture.width) * texture.height * 4;
}

} // namespace

// The renderer's copy of a texture, kept with the Texture. A texture can outlive the device
// (the process-wide texture cache is freed at exit, after the window): the device then destroys
// the copy itself and leaves the holder empty, so nothing frees it twice or too late.
struct RenderDevice::GpuTexture {
    SDL_Renderer *owner = nullptr;
    SDL_Texture *texture = nullptr;
    // Every pixel fully opaque: drawn untinted it needs no blending (a plain copy, several
    // times faster in the software renderer of the offscreen screen).
    bool opaque = false;
    // The picture (its `scaled_source` part) at the size it is drawn: `scaled_width` x
    // `scaled_height` output pixels. Made at the first draw of a picture shrunk from its kept
    // pixels, else once it has been drawn at one size twice; null until then.
    SDL_Texture *scaled = nullptr;
    SDL_Rect scaled_source{};
    int scaled_width = 0;
    int scaled_height = 0;
    // The part and size the last scaled draw asked for.
    SDL_Rect asked_source{};
    int asked_width = 0;
    int asked_height = 0;

    void DropScaled() {
        if (scaled) {
            SDL_DestroyTexture(scaled);
            scaled = nullptr;
        }
    }
    // `copy` becomes the copy of the `source` part at `width` x `height`, in place of the last.
    void KeepScaled(SDL_Texture *copy, const SDL_Rect &source, int width, int height) {
        DropScaled();
        scaled = copy;
        scaled_source = source;
        scaled_width = width;
        scaled_height = height;
    }
    ~GpuTexture() {
        DropScaled();
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
};

RenderDevice::RenderDevice(SDL_Renderer *renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_AddEventWatch(WatchTargetsReset, this);
}

int RenderDevice::WatchTargetsReset(void *device, SDL_Event *event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<RenderDevice *>(device)->scaled_copies_lost_ = true;
    }
    return 0;
}

void RenderDevice::DropScaledCopiesIfLost() {
    if (!scaled_copies_lost_.exchange(false)) {
        return;
    }
    for (const auto &weak : uploads_) {
        if (auto gpu = weak.lock()) {
            gpu->DropScaled();
        }
    }
}

RenderDevice::~RenderDevice() {
    SDL_DelEventWatch(WatchTargetsReset, this);
    for (const auto &weak : uploads_) {
        if (auto gpu = weak.lock()) {
            gpu->DropScaled();
            if (gpu->texture) {
                SDL_DestroyTexture(gpu->texture);
            }
            gpu->texture = nullptr;
            gpu->owner = nullptr;
        }
    }
    for (auto &[key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
    TakePreparedTexts();
    DropPreparedLines();
    for (auto &[key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

void RenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    ApplyClip();
}

void RenderDevice::FillRect(const Rect &screen, Color color) {
    if (color.a <= 0) {
        return; // invisible hit areas and drag catchers cost nothing
    }
    // An opaque fill is a plain write (blending it costs the software renderer a full pass).
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_FRect r{screen.x, screen.y, screen.width, screen.height};
    SDL_RenderFillRectF(renderer_, &r);
}

RenderDevice::GpuTexture *RenderDevice::Holder(Texture &texture) {
    auto *gpu = static_cast<GpuTexture *>(texture.gpu_texture.get());
    if (gpu && gpu->owner == renderer_) {
        return gpu;
    }
    if (texture.fill_when_drawn) {
        std::function<void(Texture &)> fill = std::move(texture.fill_when_drawn);
        texture.fill_when_drawn = nullptr;
        fill(texture);
    }
    if (!HasPixels(texture)) {
        return nullptr;
    }
    auto holder = std::make_shared<GpuTexture>();
    holder->owner = renderer_;
    holder->opaque = texture.opaque || IsOpaque(texture);
    texture.gpu_texture = holder;
    uploads_.push_back(holder);
    if (uploads_.size() > 2 * live_uploads_ + 64) {
        // Forget holders whose textures are gone, so the list stays as long as what is alive.
        std::erase_if(uploads_, [](const std::weak_ptr<GpuTexture> &w) { return w.expired(); });
        live_uploads_ = uploads_.size();
    }
    return holder.get();
}

SDL_Texture *RenderDevice::FullTexture(GpuTexture &gpu, Texture &texture) {
    if (gpu.texture || !HasPixels(texture)) {
        return gpu.texture;
    }
    SDL_Texture *uploaded = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    if (!uploaded) {
        Log::Error("texture upload of '" + texture.name + "' failed: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, texture.rgba.data(), texture.width * 4);
    if (!texture.keep_pixels) {
        std::vector<std::uint8_t>().swap(texture.rgba);
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    // Pictures are nearly always drawn scaled (a 1080-pixel picture into 540 screen pixels, or
    // zoomed to 300 %): filtered, fine detail neither shimmers nor turns into blocks.
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    gpu.texture = uploaded;
    return uploaded;
}

bool RenderDevice::WantsScaledCopy(const SDL_Rect &source, int width, int height) {
    return (width != source.w || height != source.h) &&
           static_cast<long long>(source.w) * source.h >= MIN_SCALED_COPY_SOURCE_PIXELS &&
           static_cast<long long>(width) * height <= MAX_SCALED_COPY_PIXELS && width > 0 &&
           height > 0;
}

SDL_Texture *RenderDevice::ShrunkCopyFromPixels(GpuTexture &gpu, Texture &texture,
                                                const SDL_Rect &source, int width, int height) {
    if (static_cast<long long>(width) * height >= static_cast<long long>(source.w) * source.h ||
        !HasPixels(texture)) {
        return nullptr;
    }
    // Shrunk straight into the copy's own pixels (a streaming texture), with the same linear
    // filter the renderer scales with: the copy holds what a scaled draw of the picture gives.
    SDL_Texture *copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
    void *pixels = nullptr;
    int pitch = 0;
    if (!copy || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) {
        if (copy) {
            SDL_DestroyTexture(copy);
        }
        return nullptr;
    }
    SDL_Surface *picture =
        SDL_CreateRGBSurfaceWithFormatFrom(texture.rgba.data(), texture.width, texture.height,
                                           32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface *shrunk = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                             SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from = source;
    bool made = picture && shrunk && SDL_SoftStretchLinear(picture, &from, shrunk, nullptr) == 0;
    SDL_FreeSurface(shrunk);
    SDL_FreeSurface(picture);
    SDL_UnlockTexture(copy);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    gpu.KeepScaled(copy, source, width, height);
    return copy;
}

SDL_Texture *RenderDevice::ScaledCopy(GpuTexture &gpu, Texture &texture, const SDL_Rect &source,
                                      int width, int height) {
    if (!WantsScaledCopy(source, width, height)) {
        return nullptr;
    }
    if (gpu.scaled && SDL_RectEquals(&gpu.scaled_source, &source) && gpu.scaled_width == width &&
        gpu.scaled_height == height) {
        return gpu.scaled;
    }
    // A picture that keeps its pixels and is not yet uploaded is drawn shrunk from a copy made
    // of them: the whole picture goes to the renderer only once a draw needs it (a zoom), which
    // keeps a level's first frame from uploading two full-size pictures. One that frees its
    // pixels is uploaded whole, so it can still be drawn at any size.
    if (!gpu.texture && !gpu.scaled && texture.keep_pixels) {
        return ShrunkCopyFromPixels(gpu, texture, source, width, height);
    }
    // A size that changes from frame to frame (a zoom under way) is drawn from the picture
    // itself; the copy is made once the same size is asked for twice in a row.
    bool steady = SDL_RectEquals(&gpu.asked_source, &source) && gpu.asked_width == width &&
                  gpu.asked_height == height;
    gpu.asked_source = source;
    gpu.asked_width = width;
    gpu.asked_height = height;
    if (!steady || !SDL_RenderTargetSupported(renderer_) || !FullTexture(gpu, texture)) {
        return nullptr;
    }
    SDL_Texture *copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture *previous = SDL_GetRenderTarget(renderer_);
    if (!copy || SDL_SetRenderTarget(renderer_, copy) != 0) {
        if (copy) {
            SDL_DestroyTexture(copy);
        }
        return nullptr;
    }
    // The renderer's own filtered scaling, done once: the copy holds the pixels a scaled draw
    // of the picture would put on the screen.
    if (!gpu.opaque) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(gpu.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu.texture, 255);
    SDL_RenderCopy(renderer_, gpu.texture, &source, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    ApplyClip();
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    gpu.KeepScaled(copy, source, width, height);
    return copy;
}

bool RenderDevice::CanDraw(const Texture &texture) const {
    auto *gpu = static_cast<GpuTexture *>(texture.gpu_texture.get());
    return (gpu && gpu->owner == renderer_) || HasPixels(texture) || texture.fill_when_drawn;
}

void RenderDevice::DrawTexture(Texture &texture, const Rect &source, const Rect &screen,
                               Color tint) {
    DropScaledCopiesIfLost();
    GpuTexture *gpu = Holder(texture);
    if (!gpu || tint.a <= 0) {
        return;
    }
    SDL_Rect src = ToSdl(source);
    int flip = SDL_FLIP_NONE;
    SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    // A large picture drawn at another size than its own is drawn from a copy at the size it
    // covers on the output (sharp on a high-density screen), so a frame moves its pixels once
    // instead of filtering the whole picture again.
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    SDL_Texture *drawn =
        ScaledCopy(*gpu, texture, src, static_cast<int>(std::lround(dst.w * scale_x)),
                   static_cast<int>(std::lround(dst.h * scale_y)));
    if (drawn) {
        src = {0, 0, gpu->scaled_width, gpu->scaled_height};
        dst.w = static_cast<float>(src.w) / scale_x;
        dst.h = static_cast<float>(src.h) / scale_y;
    } else if (!(drawn = FullTexture(*gpu, texture))) {
        return;
    }
    SDL_SetTextureBlendMode(drawn,
                            gpu->opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(drawn, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(drawn, Channel(tint.a));
    SDL_RenderCopyExF(renderer_, drawn, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

TTF_Font *RenderDevice::Font(int size_px, bool bold) {
    TakePreparedTexts();
    auto key = std::make_pair(size_px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font *font = nullptr;
    if (TextPreparation::InitTtf()) {
        font = TextPreparation::OpenFont(font_directory_, size_px, bold);
        if (!font && !font_missing_logged_) {
            font_missing_logged_ = true;
            Log::Error("no font in '" + font_directory_ + "': texts are not drawn");
        }
    }
    fonts_[key] = font;
    return font;
}

float RenderDevice::TextDensity() const {
    // On a high-DPI or enlarged window the renderer scales logical pixels up: glyphs are
    // rasterised at the output's resolution and drawn back at logical size, so text stays sharp.
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    return scale_y > 1 ? scale_y : 1;
}

int RenderDevice::FontPixels(float size_px) const {
    return std::max(1, static_cast<int>(std::lround(size_px * TextDensity())));
}

void RenderDevice::PrepareTexts(const std::vector<PreparedText> &texts) {
    if (!WantsTextsPrepared()) {
        return;
    }
    std::vector<TextPreparation::Line> lines;
    for (const PreparedText &text : texts) {
        for (const std::string &line : SplitLines(text.text)) {
            lines.push_back({line, FontPixels(text.size_px), text.bold, ToSdl(text.color)});
        }
    }
    TextPreparation::Start(font_directory_, std::move(lines));
}

void RenderDevice::TakePreparedTexts() {
    std::optional<TextPreparation::Made> made = TextPreparation::Finish();
    if (!made) {
        return;
    }
    if (made->font_directory != font_directory_) {
        // Made from another device's fonts: none of it fits here.
        for (auto &[key, font] : made->fonts) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        for (auto &[line, surface] : made->lines) {
            SDL_FreeSurface(surface);
        }
        return;
    }
    for (auto &[key, font] : made->fonts) {
        // A font the preparation could not open is tried again here, which reports it.
        if (font && !fonts_.emplace(key, font).second) {
            TTF_CloseFont(font);
        }
    }
    for (auto &[line, surface] : made->lines) {
        SDL_Surface *&kept =
            prepared_lines_[TextKey{line.text, line.size_px, line.bold, Packed(line.color)}];
        SDL_FreeSurface(kept);
        kept = surface;
    }
}

void RenderDevice::DropPreparedLines() {
    for (auto &[key, surface] : prepared_lines_) {
        SDL_FreeSurface(surface);
    }
    prepared_lines_.clear();
}

SDL_Texture *RenderDevice::TextTexture(const std::string &line, int size_px, Color color, bool bold,
                                       int &width, int &height) {
    TextKey key{line, size_px, bold, Packed(ToSdl(color))};
    if (auto it = texts_.find(key); it != texts_.end()) {
        text_ages_.splice(text_ages_.end(), text_ages_, it->second.age);
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    TTF_Font *font = Font(size_px, bold);
    if (!font || line.empty()) {
        return nullptr;
    }
    SDL_Surface *surface = nullptr;
    if (auto prepared = prepared_lines_.find(key); prepared != prepared_lines_.end()) {
        surface = prepared->second;
        prepared_lines_.erase(prepared);
    } else {
        surface = TTF_RenderUTF8_Blended(font, line.c_str(), ToSdl(color));
    }
    if (!surface) {
        return nullptr;
    }
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer_, surface);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    if (texts_.size() >= MAX_CACHED_TEXTS) {
        auto oldest = texts_.find(text_ages_.front());
        SDL_DestroyTexture(oldest->second.texture);
        texts_.erase(oldest);
        text_ages_.pop_front();
    }
    text_ages_.push_back(key);
    texts_[key] = TextEntry{texture, width, height, std::prev(text_ages_.end())};
    return texture;
}

Vec2 RenderDevice::MeasureText(const std::string &text, float size_px, bool bold) {
    TTF_Font *font = Font(std::max(1, static_cast<int>(std::lround(size_px))), bold);
    if (!font) {
        return {0, 0};
    }
    int widest = 0;
    auto lines = SplitLines(text);
    for (const auto &line : lines) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
    }
    return {static_cast<float>(widest),
            static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size()))};
}

void RenderDevice::DrawText(const std::string &text, float size_px, Color color, const Rect &box,
                            TextAlign align, TextVerticalAlign vertical_align, bool bold) {
    float density = TextDensity();
    int size = FontPixels(size_px);
    TTF_Font *font = Font(size, bold);
    if (!font || text.empty()) {
        return;
    }
    auto lines = SplitLines(text);
    float line_height = static_cast<float>(TTF_FontLineSkip(font)) / density;
    float total = line_height * static_cast<float>(lines.size());
    float y = box.y;
    if (vertical_align == TextVerticalAlign::Middle) {
        y = box.y + (box.height - total) / 2;
    } else if (vertical_align == TextVerticalAlign::Bottom) {
        y = box.y + box.height - total;
    }
    for (const auto &line : lines) {
        // Lines outside the clip (a long label in a scroll view) are not rasterised at all.
        if (!clips_.empty() &&
            (y + line_height < clips_.back().y || y > clips_.back().YMax())) {
            y += line_height;
            continue;
        }
        int w = 0, h = 0;
        SDL_Texture *texture = TextTexture(line, size, color, bold, w, h);
        if (texture) {
            float width = static_cast<float>(w) / density;
            float x = box.x;
            if (align == TextAlign::Center) {
                x = box.x + (box.width - width) / 2;
            } else if (align == TextAlign::Right) {
                x = box.x + box.width - width;
            }
            SDL_FRect dst{x, y, width, static_cast<float>(h) / density};
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        y += line_height;
    }
}

void RenderDevice::PushClip(const Rect &screen) {
    Rect clip = screen;
    if (!clips_.empty()) {
        const Rect &outer = clips_.back();
        float x0 = std::max(clip.x, outer.x);
        float y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.XMax(), outer.XMax());
        float y1 = std::min(clip.YMax(), outer.YMax());
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = ToSdl(clips_.back());
    // SDL treats an empty clip rectangle as "no clipping"; a 1-pixel one off screen hides all.
    if (r.w <= 0 || r.h <= 0) {
        r = {-10, -10, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

int RenderDevice::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

Texture RenderDevice::ReadPixels() {
    Texture shot;
    shot.name = "screenshot";
    shot.width = OutputWidth();
    shot.height = OutputHeight();
    shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(),
                         shot.width * 4);
    ApplyClip();
    return shot;
}
