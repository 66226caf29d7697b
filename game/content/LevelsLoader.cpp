/*
 * Builds the list in one detached coroutine: the built-in levels are displayed straight away, then
 * the catalogue text is awaited, parsed and walked by a downloader that yields one level at a
 * time. Levels is the shared state: each displayed level is appended to it, and parsing the
 * downloaded catalogue reads it to drop repeated Ids, so the built-in levels have to be listed
 * first. After an await, the coroutines test a weak reference to the loader before they touch its
 * members again.
 */
#include "game/content/LevelsLoader.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/JsonReadError.h"
#include "engine/io/TextDecoder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/LevelsUpdater.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"

LevelsLoader::LevelsLoader() {
    // The name has to match the one passed to Invoke at the end of the list build.
    RegisterMethod("UpdateLevelsRemain", [this] { UpdateLevelsRemain(); });
}

void LevelsLoader::OnCreate() {
    ClaimSingleInstance(levelsLoader_instance);
    FindPreviewDisplayer();
}

void LevelsLoader::OnStart() {
    // Only the instance holding the claim builds the list; a duplicate that got this far would
    // start a second build.
    if (levelsLoader_instance.Get() == this) {
        LoadLevels().Detach();
    }
}

void LevelsLoader::OnUpdate() {
    // The reference reads as empty until a displayer is found, so the search repeats each frame,
    // but only while the startup scene is active.
    if (!LevelPreviewDisplayer &&
        Owner()->GetEngine().Scenes().ActiveSceneIndex() == STARTUP_SCENE_INDEX) {
        FindPreviewDisplayer();
    }
}

void LevelsLoader::FindPreviewDisplayer() {
    // The member LevelPreviewDisplayer hides the type of the same name inside this class, hence
    // the `class` keyword.
    if (auto *found = Owner()->GetEngine().FindObjectOfType<class LevelPreviewDisplayer>()) {
        LevelPreviewDisplayer = found->RefAs<class LevelPreviewDisplayer>();
    }
}

Task<void> LevelsLoader::LoadLevels() {
    // The loader can be destroyed while a fetch is under way; its frame must not touch it then.
    Ref<LevelsLoader> self = RefAs<LevelsLoader>();
    DisplayLevels(ParsePreLevels());
    std::optional<std::string> text = co_await ReadLevelsStr();
    if (!self) {
        co_return;
    }
    co_await DisplayLevels(std::move(text));
}

Task<std::optional<std::string>> LevelsLoader::ReadLevelsStr() {
    // Awaiting here, instead of returning the task, keeps the updater alive in this frame until
    // Update ends.
    LevelsUpdater updater;
    co_return co_await updater.Update();
}

Task<void> LevelsLoader::DisplayLevels(std::optional<std::string> levelsStr) {
    // No catalogue text at all (offline, a refused body, a recent stamp without levels.json):
    // nothing more will be listed in this run, so the list is ready as after an empty catalogue;
    // otherwise the tabs and the levels-remaining label would stay dead for the whole session.
    co_await DownloadResourcesAndDisplayLevels(ParseLevels(levelsStr));
}

LevelList LevelsLoader::ParseLevels(const std::optional<std::string> &levelsStr) {
    if (!levelsStr || levelsStr->empty()) {
        return {};
    }
    try {
        return LevelCatalogue::ListableOnly(LevelCatalogue::ReadLevelInfos(*levelsStr), Levels);
    } catch (const JsonReadError &) {
        // Ends as an empty list, so the caller still reaches the step that sets tabs_rdy.
        return {};
    }
}

LevelList LevelsLoader::ParsePreLevels() {
    // The first name that can be read decides: a malformed Prelevels.json gives an empty list and
    // Prelevels.txt is not tried.
    for (const char *extension : {".json", ".txt", ""}) {
        std::optional<std::string> bytes = AtomicFile::Read(
            DataDirectories::InResources(std::string(PRE_LEVELS_RESOURCE_NAME) + extension));
        if (!bytes) {
            continue;
        }
        try {
            return LevelCatalogue::ListableOnly(
                LevelCatalogue::ReadPreLevelInfos(TextDecoder::DecodeToUtf8(*bytes)));
        } catch (const JsonReadError &) {
            return {};
        }
    }
    return {};
}

void LevelsLoader::DisplayLevels(const LevelList &levels) {
    for (const std::shared_ptr<AbstractLevelInfo> &level : levels) {
        DisplayLevel(level);
    }
    FlushTabOrder();
}

void LevelsLoader::DisplayLevel(const std::shared_ptr<AbstractLevelInfo> &level) {
    Levels.push_back(level);
    GameManagerData::Levels_Count = static_cast<std::int32_t>(Levels.size());
    if (class LevelPreviewDisplayer *displayer = LevelPreviewDisplayer.Get()) {
        // Set before the cell is added, so a run of cells costs one tab rebuild. Without a
        // displayer the level is still stored and counted but gets no cell here.
        displayer->defer_tab_order = true;
        level->DisplayLevelPreview(*displayer);
    }
}

void LevelsLoader::FlushTabOrder() {
    if (class LevelPreviewDisplayer *displayer = LevelPreviewDisplayer.Get()) {
        displayer->FlushTabOrder();
    }
}

Task<void> LevelsLoader::DownloadResourcesAndDisplayLevels(LevelList levels) {
    Ref<LevelsLoader> self = RefAs<LevelsLoader>();
    // Lives in this frame, so it outlasts each DownloadNextLevelResources task, which holds it by
    // reference.
    LevelsResourceDownloader downloader(std::make_shared<const LevelList>(std::move(levels)));
    co_await downloader.TestCachedLevels();
    if (!self) {
        co_return;
    }
    while (true) {
        Task<std::shared_ptr<AbstractLevelInfo>> next = DownloadNextLevelResources(downloader);
        // A level that needs no wait leaves its task already done, so a run of cached levels
        // passes without a rebuild for each.
        if (!next.IsDone()) {
            FlushTabOrder(); // the tabs are whole whenever the build waits for a transfer
        }
        std::shared_ptr<AbstractLevelInfo> level = co_await next;
        if (!self) {
            co_return;
        }
        if (!level) {
            break;
        }
        DisplayLevel(level);
    }
    // Covers the cells added since the last wait and comes before tabs_rdy, so the tabs are whole
    // when the flag is set.
    FlushTabOrder();
    GameManagerData::tabs_rdy = true;
    Invoke("UpdateLevelsRemain", UPDATE_LEVELS_REMAIN_DELAY);
}

Task<std::shared_ptr<AbstractLevelInfo>>
LevelsLoader::DownloadNextLevelResources(LevelsResourceDownloader &levelsResourceDownloader) {
    // The loop ends because DownloadNext advances its index before any step that can throw. With
    // three levels of which the second fails, the calls give the first, the third, then null.
    while (true) {
        try {
            co_return co_await levelsResourceDownloader.DownloadNext();
        } catch (const std::exception &) {
            // That level is used up; the walk goes on with the next one.
        }
    }
}

void LevelsLoader::UpdateLevelsRemain() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->UpdateLevelsRemain();
    }
}
