/*
 * Builds the menu's grid one cell at a time. Both DisplayLevelPreview overloads go through
 * AddPreviewSprite, which copies the record into the cell's LevelIndex, advances the counters and
 * has the tabs reordered, or notes that this is due. They differ in how the picture arrives: a
 * downloaded level gets an empty cell and then a LazyImage pointing at its file, while a built-in
 * level obtains its texture before the cell is made. The tab manager is looked up once, in
 * OnCreate, so cells added before that do not reach the tabs.
 */
#include "game/content/LevelPreviewDisplayer.h"

#include "engine/media/BackgroundDecode.h"
#include "engine/media/PictureHeader.h"
#include "engine/scene/Engine.h"
#include "engine/ui/LazyImage.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/FileUtils.h"
#include "game/content/LevelGameDisplayer.h"
#include "game/content/LevelInfo.h"
#include "game/content/PreLevelInfo.h"
#include "game/core/GameEvents.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/LevelsTabManager.h"

#include <memory>

void LevelPreviewDisplayer::OnCreate() {
    // Without a tab manager the reference stays empty, and OrderTabs then does nothing.
    if (auto *tabs = Owner()->GetEngine().FindObjectOfType<LevelsTabManager>()) {
        levelsTabManager = tabs->RefAs<LevelsTabManager>();
    }
}

void LevelPreviewDisplayer::OnStart() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseMainScreenEvents(4);
    }
}

void LevelPreviewDisplayer::DisplayLevelPreview(LevelInfo &level) {
    // A catalogue runs to thousands of levels: the preview is decoded while its cell is drawn.
    SceneObject *cell = AddPreviewSprite(level, std::nullopt);
    if (!cell) {
        return;
    }
    auto *preview = cell->AddComponent<LazyImage>();
    preview->path = LevelGameDisplayer::DownloadedPicturePath(level.Id, PREVIEW_IMAGE_NAME,
                                                              level.PreviewImageURL);
    // Two separate limits: max_side bounds the picture in the file, fit_px the size it is decoded
    // to.
    preview->max_side = DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE;
    preview->fit_px = {PREVIEW_DECODE_SIDE, PREVIEW_DECODE_SIDE};
}

void LevelPreviewDisplayer::DisplayLevelPreview(PreLevelInfo &level) {
    AddPreviewSprite(level, DisplayerUtils::CreateSprite(BuiltInPreview(level.Id)));
}

// Looks for the first candidate file whose header can be read and tries to decode that one in the
// background. Whatever does not suit this way falls through to LoadResourceTexture, which goes
// through the candidates again from the start.
std::shared_ptr<Texture> LevelPreviewDisplayer::BuiltInPreview(std::int32_t id) {
    std::string name = LevelGameDisplayer::BuiltInPictureName(id, PREVIEW_IMAGE_NAME);
    for (const std::string &path : DisplayerUtils::ResourcePictureFiles(name)) {
        std::optional<std::vector<std::uint8_t>> head = BackgroundDecode::ReadHeader(path);
        if (!head) {
            continue;
        }
        std::optional<PictureHeader> header = PictureHeader::Read(*head);
        const int bound = DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE;
        // The size is known from the header, before any pixels are decoded: 1024 x 1024 passes,
        // 1025 x 600 goes to the fallback, which refuses it.
        if (header && header->width <= bound && header->height <= bound) {
            // The cell is given the texture before its pixels are decoded, so the result has to be
            // filled into that same object.
            auto keep_decoded = [](Texture &texture, std::shared_ptr<Texture> decoded) {
                BackgroundDecode::FillFrom(texture, std::move(decoded), [](Texture &) {});
            };
            if (auto texture = BackgroundDecode::StartFile(path, *head, keep_decoded)) {
                return texture;
            }
        }
        // A file was found, so the names after it are not tried for background decoding.
        break;
    }
    // Not a PNG within the bound: decoded (or refused, with its log line) here and now.
    return DisplayerUtils::LoadResourceTexture(name, DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE);
}

std::string LevelPreviewDisplayer::CellExtension(const std::string &upper_image_url) {
    if (upper_image_url.empty()) {
        return "jpg";
    }
    // The query stays: "b.jpg?v=3" gives ".jpg?v=3", whereas the file name made by
    // DownloadedPicturePath ends in ".jpg".
    return FileUtils::GetPathExtension(upper_image_url);
}

SceneObject *LevelPreviewDisplayer::AddPreviewSprite(AbstractLevelInfo &level,
                                                     std::optional<Picture> sprite) {
    SceneObject *cell = level_prefab ? level_prefab(Owner())
                                     : Owner()->GetEngine().CreateObject("LevelCell", Owner());
    if (!cell) {
        return nullptr; // a template that builds nothing: no cell, the numbering stays as it was
    }
    temp = cell->Self();
    cell->tag = alllevelstag;

    LevelIndex *index = cell->GetComponent<LevelIndex>();
    // A template may come with its own LevelIndex; the plain fallback object gets one here.
    if (!index) {
        index = cell->AddComponent<LevelIndex>();
    }
    index->index = level_index;
    index->level_id = std::to_string(level.Id);
    index->diffsArrs = level.DiffsArray;
    index->max_hints_gold = level.GoldStandard.MaxHints;
    index->max_mistakes_gold = level.GoldStandard.MaxMistakes;
    index->max_seconds_gold = level.GoldStandard.MaxSeconds;
    index->max_hints_silver = level.SilverStandard.MaxHints;
    index->max_mistakes_silver = level.SilverStandard.MaxMistakes;
    index->max_seconds_silver = level.SilverStandard.MaxSeconds;
    index->current_magglass = 0;
    index->ispre_level = false;
    index->isfirst_time = true;
    // Gives null for a record that no shared_ptr owns, where shared_from_this would throw.
    index->levelInfo = level.weak_from_this().lock();
    index->level_numbers = levels_number;
    index->ShowNumber();
    index->Avagrege_time = level.AvaregeTime;
    index->extn = CellExtension(level.UpperImageURL);

    LevelGameDisplayer::ShowOnSlot(cell, std::move(sprite));
    levels.push_back(temp);
    // The counters move on just when a cell was made, so the numbering has no gaps: by default the
    // first cell has index 0 and number 1, the tenth 9 and 10.
    ++level_index;
    ++levels_number;
    // The cell is complete by now, so a rebuild finds it filled. Thirty cells added while
    // deferring set the flag thirty times and cost one rebuild in FlushTabOrder.
    if (defer_tab_order) {
        tab_order_due_ = true;
    } else {
        OrderTabs();
    }
    return cell;
}

void LevelPreviewDisplayer::FlushTabOrder() {
    // Deferring ends even when no rebuild is due, so a loader must set the flag again before its
    // next batch.
    defer_tab_order = false;
    if (tab_order_due_) {
        tab_order_due_ = false;
        OrderTabs();
    }
}

void LevelPreviewDisplayer::OrderTabs() {
    if (LevelsTabManager *tabs = levelsTabManager.Get()) {
        tabs->OrderTabs();
    }
}
