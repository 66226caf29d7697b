#include "engine/render/SceneRenderer.h"

#include "engine/media/SpriteRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LazyImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace {

TextAlign ToDeviceAlign(TextAlignment a) {
    switch (a) {
    case TextAlignment::Left:
        return TextAlign::Left;
    case TextAlignment::Right:
        return TextAlign::Right;
    default:
        return TextAlign::Center;
    }
}

TextVerticalAlign ToDeviceAlign(TextVerticalAlignment a) {
    switch (a) {
    case TextVerticalAlignment::Top:
        return TextVerticalAlign::Top;
    case TextVerticalAlignment::Bottom:
        return TextVerticalAlign::Bottom;
    default:
        return TextVerticalAlign::Middle;
    }
}

// A screen rectangle mirrored where the object's world scale is negative (the device flips
// pictures drawn into a rectangle of negative width or height).
Rect Mirrored(Rect screen, Vec3 world_scale) {
    if (world_scale.x < 0) {
        screen.x += screen.width;
        screen.width = -screen.width;
    }
    if (world_scale.y < 0) {
        screen.y += screen.height;
        screen.height = -screen.height;
    }
    return screen;
}

// A wrapping label's text with its line breaks, at the width of its rectangle (canvas units).
std::string WrappedText(const Text &text, RectTransform &rect) {
    std::vector<std::string> lines = text.WrappedLines(rect.Size().x);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += (i > 0 ? "\n" : "") + lines[i];
    }
    return joined;
}

} // namespace

void SceneRenderer::Render() {
    // Places what the frame's behaviours moved, so nothing is drawn where it stood a frame ago.
    UiLayout::Update(engine_);
    steps_.clear();
    cover_ = std::nullopt;
    canvases_.clear();
    for (const auto &root : engine_.Roots()) {
        CollectTree(root.get(), nullptr);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Indexed: a canvas never adds to the list while it draws (it draws nested ones in place).
    for (size_t i = 0; i < canvases_.size(); ++i) {
        CollectTree(canvases_[i].second, canvases_[i].second);
    }
    // What lies under the last opaque fill of the whole screen is never seen: drawing starts
    // there (it is outside every clip, so the clips before it are all closed).
    if (!cover_) {
        device_.Clear(clear_color);
    }
    drew_text_ = false;
    for (size_t i = cover_.value_or(0); i < steps_.size(); ++i) {
        const DrawStep &step = steps_[i];
        if (step.kind == DrawStep::Kind::PushClip) {
            device_.PushClip(step.clip);
        } else if (step.kind == DrawStep::Kind::PopClip) {
            device_.PopClip();
        } else {
            DrawOwn(step.object);
        }
    }
    // A frame without text (a loading screen, or none yet) leaves the main thread's font work
    // to later frames: the texts made so far are prepared meanwhile, again whenever the
    // scenes have changed.
    SceneSet scenes{engine_.Roots().size(), engine_.BuildingRoots().size(),
                    engine_.Scenes().ActiveSceneIndex()};
    if (!drew_text_ && scenes != texts_prepared_for_ && (scenes.live || scenes.building) &&
        device_.WantsTextsPrepared()) {
        texts_prepared_for_ = scenes;
        PrepareTexts();
    }
}

// The live scenes' texts, hidden ones included: a live screen may show any of them next (the
// surviving menu is hidden while another scene is active). Of a scene being built, the texts it
// shows when it arrives; all of them while it is the first scene (its hidden screens are the
// ones the next scene brings back).
void SceneRenderer::PrepareTexts() {
    std::vector<RenderDevice::PreparedText> texts;
    std::vector<std::pair<SceneObject *, bool>> stack; // an object, and whether hidden ones count
    bool first_scene = engine_.Roots().empty();
    for (const auto &root : engine_.Roots()) {
        stack.emplace_back(root.get(), true);
    }
    for (const auto &root : engine_.BuildingRoots()) {
        stack.emplace_back(root.get(), first_scene);
    }
    while (!stack.empty()) {
        auto [object, hidden_count] = stack.back();
        stack.pop_back();
        if (!hidden_count && !object->IsActiveSelf()) {
            continue;
        }
        for (const auto &child : object->Children()) {
            stack.emplace_back(child.get(), hidden_count);
        }
        auto *text = object->GetComponent<Text>();
        auto *rect = text && text->IsEnabledSelf() ? text->GetRectTransform() : nullptr;
        if (rect) {
            texts.push_back({text->wrap ? WrappedText(*text, *rect) : text->text,
                             FontPixels(*text), text->color, text->bold});
        }
    }
    device_.PrepareTexts(texts);
}

float SceneRenderer::FontPixels(const Text &text) const {
    return text.font_size / engine_.MainCamera().UnitsPerPixel() *
           std::abs(text.Owner()->WorldScale().y);
}

void SceneRenderer::CollectTree(SceneObject *object, SceneObject *canvas_being_drawn) {
    if (!object->IsActiveSelf()) {
        return;
    }
    auto *rect = object->GetComponent<RectTransform>();
    if (!canvas_being_drawn && rect && rect->IsCanvasRoot()) {
        // Canvases draw after the world, in their sort order, wherever they hang.
        auto *canvas = object->GetComponent<Canvas>();
        canvases_.emplace_back(canvas ? canvas->sort_order : 0, object);
        return;
    }
    if (rect && IsClippedGridCell(*object, *rect)) {
        return;
    }
    // The device's clips are pushed while collecting too: the grid cell test reads them.
    auto *mask = object->GetComponent<RectMask>();
    bool clipped = mask && mask->enabled && rect;
    if (clipped) {
        Rect clip = engine_.MainCamera().WorldToScreenRect(rect->WorldRectAsPlaced());
        device_.PushClip(clip);
        steps_.push_back({DrawStep::Kind::PushClip, object, clip});
    }
    if (!device_.CurrentClip() && CoversScreen(*object)) {
        cover_ = steps_.size();
    }
    steps_.push_back({DrawStep::Kind::Own, object, {}});
    UiLayout::ForEachChildInView(
        *object, rect, [&](SceneObject &child) { CollectTree(&child, canvas_being_drawn); });
    if (clipped) {
        device_.PopClip();
        steps_.push_back({DrawStep::Kind::PopClip, object, {}});
    }
}

bool SceneRenderer::CoversScreen(SceneObject &object) const {
    auto *image = object.GetComponent<Image>();
    if (!image || !image->IsActiveAndEnabled() || !image->picture.IsEmpty() ||
        image->color.a < 1) {
        return false;
    }
    const Camera &camera = engine_.MainCamera();
    Rect screen = camera.WorldToScreenRect(image->DrawWorldRect());
    return screen.x <= 0 && screen.y <= 0 &&
           screen.XMax() >= static_cast<float>(camera.ScreenWidth()) &&
           screen.YMax() >= static_cast<float>(camera.ScreenHeight());
}

bool SceneRenderer::IsClippedGridCell(SceneObject &object, RectTransform &rect) {
    const Rect *clip = device_.CurrentClip();
    SceneObject *parent = object.Parent();
    if (!clip || !parent || !parent->GetComponent<GridLayout>()) {
        return false;
    }
    Rect screen = engine_.MainCamera().WorldToScreenRect(rect.WorldRectAsPlaced());
    return screen.XMax() < clip->x || screen.x > clip->XMax() || screen.YMax() < clip->y ||
           screen.y > clip->YMax();
}

void SceneRenderer::DrawOwn(SceneObject *object) {
    const Camera &camera = engine_.MainCamera();
    if (auto *sprite = object->GetComponent<SpriteRenderer>();
        sprite && sprite->enabled && !sprite->picture.IsEmpty()) {
        Rect screen = Mirrored(camera.WorldToScreenRect(sprite->WorldRect()), object->WorldScale());
        device_.DrawTexture(*sprite->picture.texture, sprite->picture.rect, screen, sprite->color);
    }
    if (auto *image = object->GetComponent<Image>(); image && image->IsActiveAndEnabled()) {
        if (auto *lazy = object->GetComponent<LazyImage>()) {
            lazy->Drawn(image->picture.IsEmpty() || device_.CanDraw(*image->picture.texture));
        }
        Rect screen = camera.WorldToScreenRect(image->DrawWorldRect());
        if (image->picture.IsEmpty()) {
            device_.FillRect(screen, image->color);
        } else {
            device_.DrawTexture(*image->picture.texture, image->picture.rect,
                                Mirrored(screen, object->WorldScale()), image->color);
        }
    }
    if (auto *text = object->GetComponent<Text>();
        text && text->IsActiveAndEnabled() && !text->text.empty()) {
        auto *rect = text->GetRectTransform();
        if (rect) {
            Rect screen = camera.WorldToScreenRect(rect->WorldRectAsPlaced());
            const std::string shown = text->wrap ? WrappedText(*text, *rect) : text->text;
            drew_text_ = true;
            device_.DrawText(shown, FontPixels(*text), text->color, screen,
                             ToDeviceAlign(text->alignment),
                             ToDeviceAlign(text->vertical_alignment), text->bold);
        }
    }
}
