// LevelsResourceDownloader: makes the three pictures (upper, lower, preview) of each downloaded
// level ready in Levels/{Id}/, one level per DownloadNext() call, in list order. A picture is
// fetched when its marker file (the URL it was last downloaded from) differs from its URL, or
// when the picture file is gone. Pictures arrive under a temporary name and are renamed only
// when complete and decoded whole within their size bound; markers are replaced atomically and
// only after that. A transfer fails when it moves no data for DOWNLOAD_TIMEOUT_SECONDS, runs
// longer than PICTURE_TRANSFER_SECONDS or passes MAX_PICTURE_BYTES; only http and https URLs
// are fetched. Thread: main thread; marker tests run on the worker pool, transfers and picture
// checks on the network thread, and every await resumes on the main thread.
#pragma once

#include "engine/net/Task.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/LevelCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class LevelsResourceDownloader {
public:
    static constexpr const char *LEVELS_RESOURCE_DIRECTORY = "Levels";
    static constexpr const char *UPPER_IMAGE_FILE_NAME = "upper_image";
    static constexpr const char *LOWER_IMAGE_FILE_NAME = "lower_image";
    static constexpr const char *PREVIEW_IMAGE_FILE_NAME = "preview_image";
    static constexpr const char *UPPER_MARKER_FILE_NAME = "upper_last_downloaded.txt";
    static constexpr const char *LOWER_MARKER_FILE_NAME = "lower_last_downloaded.txt";
    static constexpr const char *PREVIEW_MARKER_FILE_NAME = "preview_last_downloaded.txt";
    // Seconds a transfer may go without receiving data before it counts as failed (tests lower it).
    static inline int DOWNLOAD_TIMEOUT_SECONDS = 30;
    // Seconds one picture transfer may take in all, so a trickle cannot hold up the level list
    // (tests lower it), and the most bytes a picture may have.
    static inline int PICTURE_TRANSFER_SECONDS = 120;
    static constexpr std::uint64_t MAX_PICTURE_BYTES = 16 * 1024 * 1024;

    // Walks levels in order; a null list throws std::invalid_argument("levels: ").
    explicit LevelsResourceDownloader(std::shared_ptr<const LevelList> levels);
    ~LevelsResourceDownloader();
    LevelsResourceDownloader(const LevelsResourceDownloader &) = delete;
    LevelsResourceDownloader &operator=(const LevelsResourceDownloader &) = delete;

    const std::shared_ptr<const LevelList> levels;
    std::int32_t currentLevel = -1;

    // The next level with its pictures ready, or null when every level was handed out. Fails when
    // the level's pictures could not be made ready; that level is used up all the same. A level
    // that TestCachedLevels found ready is handed out at once, without a wait.
    Task<std::shared_ptr<AbstractLevelInfo>> DownloadNext();
    // Runs the marker tests of every level on the worker pool, a run of levels per worker, and
    // remembers which levels have all three pictures in place under matching markers, so a warm
    // start lists them all in one frame instead of one frame per level.
    Task<void> TestCachedLevels();
    // True when the three pictures of `level` are in its `folder` under matching markers.
    static bool IsLevelCached(const AbstractLevelInfo &level, const std::filesystem::path &folder);
    // The three pictures of level, fetched at the same time; fails with the first failure once
    // all three have ended.
    Task<void> DownloadLevelResources(std::shared_ptr<AbstractLevelInfo> level,
                                      std::string saveDirectoryPath);
    // Creates Levels/{Id}/ with its parents and returns its path; throws when it cannot.
    std::string CreateResourcesDirectory(const AbstractLevelInfo &level);
    // One picture: the marker test, the transfer into saveFilePath (kept only when it decodes
    // whole within max_side pixels a side), then the marker.
    Task<void> DownloadResource(std::string resourceURL, std::string saveFilePath,
                                std::string lastDownloadedURLFilePath,
                                int max_side = DisplayerUtils::MAX_LEVEL_PICTURE_SIDE);
    // True when the marker file is missing or unreadable or does not hold exactly resourceURL.
    static bool IsResourceDownloadRequired(const std::string &resourceURL,
                                           const std::string &lastDownloadedURLFilePath);
    // The marker test with the file test: true when the marker does not hold resourceURL or the
    // picture file itself is missing. Thread: any.
    static bool IsPictureDownloadDue(const std::string &resourceURL,
                                     const std::string &lastDownloadedURLFilePath,
                                     const std::string &saveFilePath);
    // IsPictureDownloadDue on a worker thread.
    static Task<bool> IsResourceDownloadRequiredAsync(std::string resourceURL,
                                                      std::string lastDownloadedURLFilePath,
                                                      std::string saveFilePath);
    // The folder joined with the picture's fixed name followed by the URL's extension.
    static std::string GetLocalResourcePath(const std::string &resourceURL,
                                            const std::string &saveDirectoryPath,
                                            const std::string &localResourceName);

private:
    bool AllPicturesExist(const AbstractLevelInfo &level, const std::string &folder) const;

    std::vector<char> cached_; // per level, from TestCachedLevels; empty before it
};
