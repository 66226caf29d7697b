// LevelsLoader: builds the menu's level list once per run: the built-in levels at once, then the
// downloaded catalogue's levels one by one as their pictures become ready, each listed level
// becoming a grid cell. When the last downloaded level is listed (or no catalogue text came at
// all, so nothing more will be), `tabs_rdy` is set and the levels-remaining event follows half a
// second later. Levels that cannot be played are never
// listed, nor a level whose Id repeats an earlier one's. One instance survives scene loads; a later
// one destroys its own object. Thread: main thread; every await of the list build resumes here.
#pragma once

#include "engine/net/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/LevelPreviewDisplayer.h"

#include <optional>
#include <string>

class LevelsResourceDownloader;

class LevelsLoader : public Behaviour {
public:
    // Name of the built-in catalogue resource.
    static constexpr const char *PRE_LEVELS_RESOURCE_NAME = "Prelevels";
    // Seconds between the last listed level and the levels-remaining event.
    static constexpr double UPDATE_LEVELS_REMAIN_DELAY = 0.5;

    static inline Ref<LevelsLoader> levelsLoader_instance;

    LevelList Levels;
    Ref<class LevelPreviewDisplayer> LevelPreviewDisplayer;

    LevelsLoader();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // The whole list build; runs on by itself (nothing awaits it).
    Task<void> LoadLevels();
    // The downloaded catalogue text for this start, or nothing.
    Task<std::optional<std::string>> ReadLevelsStr();
    // Parses levelsStr and lists its levels as their pictures become ready; no text lists none.
    Task<void> DisplayLevels(std::optional<std::string> levelsStr);
    // The listable levels of a downloaded catalogue (none repeating the Id of a level already
    // listed); empty for no text or a failed reading.
    LevelList ParseLevels(const std::optional<std::string> &levelsStr);
    // The listable levels of the built-in catalogue; empty when it is missing or fails to read.
    LevelList ParsePreLevels();
    // Lists every level, in order.
    void DisplayLevels(const LevelList &levels);
    // Appends level, publishes the count and adds the level's cell to the grid (its tab rebuild
    // waits for FlushTabOrder).
    void DisplayLevel(const std::shared_ptr<AbstractLevelInfo> &level);
    // Rebuilds the tabs once for the cells added since the last rebuild.
    void FlushTabOrder();
    // Lists the levels one by one as the downloader makes them ready, then marks the list ready.
    Task<void> DownloadResourcesAndDisplayLevels(LevelList levels);
    // The next level whose pictures are ready, or null at the end; skips failed levels.
    Task<std::shared_ptr<AbstractLevelInfo>>
    DownloadNextLevelResources(LevelsResourceDownloader &levelsResourceDownloader);
    // Raises OnUpdateLevelsRemain; called by name ("UpdateLevelsRemain") after a delay.
    void UpdateLevelsRemain();

private:
    void FindPreviewDisplayer();
};
