// LevelsResourceDownloader: makes the three pictures (upper, lower, preview) of each downloaded
// level ready in Levels/{Id}/, one level per DownloadNext() call, in list order. A picture is
// fetched when its marker file (the URL it was last downloaded from) differs from its URL, or
// when the picture file is gone. Pictures arrive under a temporary name and are renamed only
// when complete; markers are replaced atomically and only after their picture is complete.
// A transfer that moves no data for DOWNLOAD_TIMEOUT_SECONDS fails; only http and https URLs are
// fetched. Thread: main thread; marker tests run on the worker pool, transfers on the network
// thread, and every await resumes on the main thread.
#pragma once

#include "engine/net/Task.h"
#include "game/content/LevelCatalogue.h"

#include <cstdint>
#include <memory>
#include <string>

class HttpClient;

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

    // Walks levels in order; a null list throws std::invalid_argument("levels: ").
    explicit LevelsResourceDownloader(std::shared_ptr<const LevelList> levels);
    ~LevelsResourceDownloader();
    LevelsResourceDownloader(const LevelsResourceDownloader &) = delete;
    LevelsResourceDownloader &operator=(const LevelsResourceDownloader &) = delete;

    const std::shared_ptr<const LevelList> levels;
    std::int32_t currentLevel = -1;

    // The next level with its pictures ready, or null when every level was handed out. Fails when
    // the level's pictures could not be made ready; that level is used up all the same.
    Task<std::shared_ptr<AbstractLevelInfo>> DownloadNext();
    // The three pictures of level, fetched at the same time; fails with the first failure once
    // all three have ended.
    Task<void> DownloadLevelResources(std::shared_ptr<AbstractLevelInfo> level,
                                      std::string saveDirectoryPath);
    // Creates Levels/{Id}/ with its parents and returns its path; throws when it cannot.
    std::string CreateResourcesDirectory(const AbstractLevelInfo &level);
    // One picture: the marker test, the transfer into saveFilePath, then the marker.
    Task<void> DownloadResource(std::string resourceURL, std::string saveFilePath,
                                std::string lastDownloadedURLFilePath);
    // True when the marker file is missing or unreadable or does not hold exactly resourceURL.
    static bool IsResourceDownloadRequired(const std::string &resourceURL,
                                           const std::string &lastDownloadedURLFilePath);
    // The marker test on a worker thread; also true when the picture file itself is missing.
    static Task<bool> IsResourceDownloadRequiredAsync(std::string resourceURL,
                                                      std::string lastDownloadedURLFilePath,
                                                      std::string saveFilePath);
    // The folder joined with the picture's fixed name followed by the URL's extension.
    static std::string GetLocalResourcePath(const std::string &resourceURL,
                                            const std::string &saveDirectoryPath,
                                            const std::string &localResourceName);

private:
    HttpClient &Client();
    bool AllPicturesExist(const AbstractLevelInfo &level, const std::string &folder) const;

    std::unique_ptr<HttpClient> client_; // made on the first transfer
};
