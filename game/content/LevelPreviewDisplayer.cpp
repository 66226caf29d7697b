#include "game/content/LevelPreviewDisplayer.h"

#include "engine/net/WorkerPool.h"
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
    preview->max_side = DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE;
    preview->fit_px = {PREVIEW_DECODE_SIDE, PREVIEW_DECODE_SIDE};
}

void LevelPreviewDisplayer::DisplayLevelPreview(PreLevelInfo &level) {
    std::shared_ptr<Texture> texture;
    if (auto prepared = prepared_previews_.find(level.Id); prepared != prepared_previews_.end()) {
        texture = std::move(prepared->second);
        prepared_previews_.erase(prepared);
    } else {
        texture = DecodeBuiltInPreview(level.Id);
    }
    AddPreviewSprite(level, DisplayerUtils::CreateSprite(std::move(texture)));
}

std::shared_ptr<Texture> LevelPreviewDisplayer::DecodeBuiltInPreview(std::int32_t id) {
    return DisplayerUtils::LoadResourceTexture(
        LevelGameDisplayer::BuiltInPictureName(id, PREVIEW_IMAGE_NAME),
        DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE);
}

void LevelPreviewDisplayer::PreparePreviews(
    const std::vector<std::shared_ptr<AbstractLevelInfo>> &listed) {
    std::vector<std::function<void()>> decodes;
    for (const std::shared_ptr<AbstractLevelInfo> &level : listed) {
        auto *built_in = dynamic_cast<PreLevelInfo *>(level.get());
        if (built_in && !prepared_previews_.contains(built_in->Id)) {
            // Map nodes stay where they are while others are added: each job fills its own.
            std::shared_ptr<Texture> &slot = prepared_previews_[built_in->Id];
            decodes.push_back([&slot, id = built_in->Id] { slot = DecodeBuiltInPreview(id); });
        }
    }
    WorkerPool::RunAll(decodes);
}

std::string LevelPreviewDisplayer::CellExtension(const std::string &upper_image_url) {
    if (upper_image_url.empty()) {
        return "jpg";
    }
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
    index->levelInfo = level.weak_from_this().lock();
    index->level_numbers = levels_number;
    index->Avagrege_time = level.AvaregeTime;
    index->extn = CellExtension(level.UpperImageURL);

    LevelGameDisplayer::ShowOnSlot(cell, std::move(sprite));
    levels.push_back(temp);
    ++level_index;
    ++levels_number;
    if (defer_tab_order) {
        tab_order_due_ = true;
    } else {
        OrderTabs();
    }
    return cell;
}

void LevelPreviewDisplayer::FlushTabOrder() {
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
