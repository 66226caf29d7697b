// RenderDevice: the drawing calls of the renderer on top of an SDL_Renderer: pictures (textures
// uploaded on first use and kept with the Texture, drawn filtered when scaled; a large picture
// first drawn shrunk is drawn from a copy at that size made from its pixels, and uploaded whole
// only when a draw needs it; one drawn at one size for two draws running is then drawn from a
// copy at that size, made by the renderer, and made again when the size settles somewhere
// else), filled rectangles, text through SDL_ttf with font and string caches (the first
// screen's fonts and lines may come ready from a TextPreparation), and a stack of clip
// rectangles.
// The same code draws into a window (accelerated renderer) or into an offscreen surface (software
// renderer) for screenshots.
// Coordinates are screen pixels, origin top left. Thread: main thread only.
#pragma once

#include "engine/media/Texture.h"
#include "engine/scene/Math.h"

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

union SDL_Event;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class RenderDevice {
public:
    // Draws through `renderer`, which the caller owns and keeps alive longer than this device.
    explicit RenderDevice(SDL_Renderer *renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice &) = delete;
    RenderDevice &operator=(const RenderDevice &) = delete;

    // The folder with the .ttf files; the default font is DejaVuSans.ttf in it.
    void SetFontDirectory(const std::string &directory) { font_directory_ = directory; }

    void Clear(Color color);
    void FillRect(const Rect &screen, Color color);
    // Draws the `source` pixels of `texture` into `screen`, tinted; negative width in `screen`
    // mirrors horizontally, negative height vertically.
    void DrawTexture(Texture &texture, const Rect &source, const Rect &screen, Color tint);
    // Whether DrawTexture can draw `texture`: it holds its copy here, or its pixels to upload (or
    // fills them when first drawn).
    bool CanDraw(const Texture &texture) const;
    // Draws one line or several ('\n') of text inside `box`, font size in pixels.
    void DrawText(const std::string &text, float size_px, Color color, const Rect &box,
                  TextAlign align, TextVerticalAlign vertical_align, bool bold = false);
    // Width and height in pixels of text at a size (0, 0 when no font could be opened).
    Vec2 MeasureText(const std::string &text, float size_px, bool bold = false);
    // A text a coming frame may draw, as DrawText takes it.
    struct PreparedText {
        std::string text;
        float size_px;
        Color color;
        bool bold;
    };
    // Before this device has opened any font: opens the fonts of `texts` and renders their
    // lines on another thread (TextPreparation), and the first text drawn takes them. Each call
    // until then hands over more.
    void PrepareTexts(const std::vector<PreparedText> &texts);
    // True until this device has opened a font: only then do prepared texts serve.
    bool WantsTextsPrepared() const { return fonts_.empty(); }

    // Restricts drawing to `screen` intersected with the current clip until the matching Pop.
    void PushClip(const Rect &screen);
    void PopClip();
    // The current clip rectangle, or null when drawing is not clipped.
    const Rect *CurrentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    void Present();
    // The pixels drawn so far, RGBA.
    Texture ReadPixels();
    int OutputWidth() const;
    int OutputHeight() const;

private:
    struct GpuTexture;
    // This renderer's holder of `texture`, made on first use (its pixels filled first when they
    // come at the first draw); null when there is nothing to draw.
    GpuTexture *Holder(Texture &texture);
    // The whole picture on the renderer, uploaded from its pixels on first need; null when it
    // cannot be made.
    SDL_Texture *FullTexture(GpuTexture &gpu, Texture &texture);
    // Whether the `source` part drawn at `width` x `height` output pixels is worth a copy at
    // that size: a large part, drawn at another size, not too large a copy.
    static bool WantsScaledCopy(const SDL_Rect &source, int width, int height);
    // The `source` part of the picture at `width` x `height` output pixels, or null where the
    // part is to be drawn from the whole picture: not worth a copy, or a size not yet asked for
    // twice in a row. The first draw of a picture shrunk on screen makes its copy at once, from
    // the picture's pixels, without uploading the whole picture.
    SDL_Texture *ScaledCopy(GpuTexture &gpu, Texture &texture, const SDL_Rect &source, int width,
                            int height);
    SDL_Texture *ShrunkCopyFromPixels(GpuTexture &gpu, Texture &texture, const SDL_Rect &source,
                                      int width, int height);
    // The copies live in render targets, whose pixels some drivers lose (a device reset):
    // an event watch marks them lost, and the next draw drops them all to be made again.
    static int WatchTargetsReset(void *device, SDL_Event *event);
    void DropScaledCopiesIfLost();
    // The font at a size, opened on first use; the fonts and lines a preparation made are
    // taken first.
    TTF_Font *Font(int size_px, bool bold);
    float TextDensity() const;
    // The font size in output pixels of text drawn at `size_px` logical pixels.
    int FontPixels(float size_px) const;
    SDL_Texture *TextTexture(const std::string &line, int size_px, Color color, bool bold,
                             int &width, int &height);
    void ApplyClip();

    struct TextKey {
        std::string line;
        int size;
        bool bold;
        unsigned color;
        bool operator<(const TextKey &o) const {
            return std::tie(line, size, bold, color) < std::tie(o.line, o.size, o.bold, o.color);
        }
    };
    // Takes what the preparation made (waiting for it if it still runs).
    void TakePreparedTexts();
    void DropPreparedLines();
    struct TextEntry {
        SDL_Texture *texture;
        int width;
        int height;
        std::list<TextKey>::iterator age;
    };
    static constexpr size_t MAX_CACHED_TEXTS = 512;
    // Pictures of fewer pixels are cheap enough to filter on every draw.
    static constexpr long long MIN_SCALED_COPY_SOURCE_PIXELS = 256 * 256;
    // A picture zoomed past this many output pixels is drawn from the picture itself, so a copy
    // never holds more than 16 MB.
    static constexpr long long MAX_SCALED_COPY_PIXELS = 2048 * 2048;

    SDL_Renderer *renderer_;
    std::string font_directory_;
    std::map<std::pair<int, bool>, TTF_Font *> fonts_;
    std::map<TextKey, TextEntry> texts_;
    std::list<TextKey> text_ages_;
    std::vector<Rect> clips_;
    bool font_missing_logged_ = false;
    // Lines a preparation rendered, until drawn (then cached as textures like any other) or
    // until the device goes: a hidden screen's few labels.
    std::map<TextKey, SDL_Surface *> prepared_lines_;
    // Every copy this device made, to destroy those still held by textures when it goes.
    std::vector<std::weak_ptr<GpuTexture>> uploads_;
    size_t live_uploads_ = 0;
    std::atomic<bool> scaled_copies_lost_{false};
};
