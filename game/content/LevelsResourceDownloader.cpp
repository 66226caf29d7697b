/*
 * Walks a shared constant level list and brings each level's picture files up to date on disk
 * before handing the level out. TestCachedLevels, when run before the walk, fills cached_ by list
 * position, and DownloadNext uses it to skip all file work for ready levels. Other levels pass
 * through DownloadLevelResources to one DownloadResource per picture, which tests the marker,
 * transfers the file and writes the marker last. The files and markers carry the state from one
 * run to the next.
 */
#include "game/content/LevelsResourceDownloader.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WhenAll.h"
#include "engine/net/WorkerPool.h"
#include "game/content/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

LevelsResourceDownloader::LevelsResourceDownloader(std::shared_ptr<const LevelList> levels_list)
    : levels(std::move(levels_list)) {
    // Tests the member, since the parameter is empty after the move.
    if (!levels) {
        throw std::invalid_argument("levels: ");
    }
}

LevelsResourceDownloader::~LevelsResourceDownloader() = default;

Task<std::shared_ptr<AbstractLevelInfo>> LevelsResourceDownloader::DownloadNext() {
    // The index starts at -1: with two levels the calls hand out indices 0 and 1, then 1 + 1 >= 2
    // gives null, and so does each later call because the index no longer moves.
    if (currentLevel + 1 >= static_cast<std::int32_t>(levels->size())) {
        co_return nullptr;
    }
    // Advanced before anything that can throw; otherwise a caller that tries again after a failure
    // would meet the same level forever.
    ++currentLevel;
    std::shared_ptr<AbstractLevelInfo> level = (*levels)[currentLevel];
    // The size test covers a walk without TestCachedLevels, when cached_ is empty.
    if (static_cast<size_t>(currentLevel) < cached_.size() && cached_[currentLevel]) {
        co_return level;
    }
    std::string folder = CreateResourcesDirectory(*level);

    // The failure is held until the files have been looked at. If all three pictures are on disk,
    // for instance older copies whose refresh failed offline, the level is still handed out; a
    // marker that was not updated makes a later run try again.
    std::exception_ptr failure;
    try {
        co_await DownloadLevelResources(level, folder);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !AllPicturesExist(*level, folder)) {
        std::rethrow_exception(failure);
    }
    co_return level;
}

Task<void> LevelsResourceDownloader::TestCachedLevels() {
    // One run of neighbouring levels per worker: a long catalogue's file tests end within a
    // frame or two instead of keeping one worker busy for several.
    std::shared_ptr<const LevelList> list = levels;
    std::filesystem::path root = DataDirectories::DataDirectory() / LEVELS_RESOURCE_DIRECTORY;
    const size_t parts = static_cast<size_t>(std::max(1, WorkerPool::SharedWorkers()));
    // Rounds up so that no level is left over: 10 levels on 4 workers give (10 + 3) / 4 = 3, so
    // the runs are 0-2, 3-5, 6-8 and 9. An empty list gives 0, but then the loop below does not
    // start.
    const size_t per_part = (list->size() + parts - 1) / parts;
    std::vector<Task<std::vector<char>>> tests;
    for (size_t first = 0; first < list->size(); first += per_part) {
        size_t end = std::min(list->size(), first + per_part);
        // The job shares ownership of the list and copies the rest instead of capturing this, so
        // it does not depend on the downloader staying alive.
        tests.push_back(WorkerPool::Shared().RunOnWorker([list, root, first, end] {
            std::vector<char> cached;
            cached.reserve(end - first);
            for (size_t i = first; i < end; ++i) {
                const AbstractLevelInfo &level = *(*list)[i];
                cached.push_back(IsLevelCached(level, root / std::to_string(level.Id)) ? 1 : 0);
            }
            return cached;
        }));
    }
    cached_.clear();
    // cached_ is indexed by list position, so the parts must be joined in the order their tests
    // were queued.
    for (const std::vector<char> &part : co_await WhenAll(std::move(tests))) {
        cached_.insert(cached_.end(), part.begin(), part.end());
    }
}

bool LevelsResourceDownloader::IsLevelCached(const AbstractLevelInfo &level,
                                             const std::filesystem::path &folder) {
    // True when nothing is due for one picture. The && chain below stops at the first picture that
    // is due, as one is enough to send the level through the full path.
    auto ready = [&](const std::string &url, const char *name, const char *marker) {
        return !IsPictureDownloadDue(url, (folder / marker).string(),
                                     GetLocalResourcePath(url, folder.string(), name));
    };
    return ready(level.UpperImageURL, UPPER_IMAGE_FILE_NAME, UPPER_MARKER_FILE_NAME) &&
           ready(level.LowerImageURL, LOWER_IMAGE_FILE_NAME, LOWER_MARKER_FILE_NAME) &&
           ready(level.PreviewImageURL, PREVIEW_IMAGE_FILE_NAME, PREVIEW_MARKER_FILE_NAME);
}

Task<void>
LevelsResourceDownloader::DownloadLevelResources(std::shared_ptr<AbstractLevelInfo> level,
                                                 std::string saveDirectoryPath) {
    std::vector<Task<void>> transfers;
    // DownloadResource takes its strings by value, so each transfer keeps its own copies after
    // these temporaries are gone.
    transfers.push_back(DownloadResource(
        level->UpperImageURL,
        GetLocalResourcePath(level->UpperImageURL, saveDirectoryPath, UPPER_IMAGE_FILE_NAME),
        (std::filesystem::path(saveDirectoryPath) / UPPER_MARKER_FILE_NAME).string()));
    transfers.push_back(DownloadResource(
        level->LowerImageURL,
        GetLocalResourcePath(level->LowerImageURL, saveDirectoryPath, LOWER_IMAGE_FILE_NAME),
        (std::filesystem::path(saveDirectoryPath) / LOWER_MARKER_FILE_NAME).string()));
    // The preview has its own side limit; the other two pictures use the default one.
    transfers.push_back(DownloadResource(
        level->PreviewImageURL,
        GetLocalResourcePath(level->PreviewImageURL, saveDirectoryPath, PREVIEW_IMAGE_FILE_NAME),
        (std::filesystem::path(saveDirectoryPath) / PREVIEW_MARKER_FILE_NAME).string(),
        DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE));
    co_await WhenAll(std::move(transfers));
}

std::string LevelsResourceDownloader::CreateResourcesDirectory(const AbstractLevelInfo &level) {
    // Must stay the same path that TestCachedLevels builds, or ready levels would be looked for in
    // the wrong folder.
    std::filesystem::path folder =
        DataDirectories::DataDirectory() / LEVELS_RESOURCE_DIRECTORY / std::to_string(level.Id);
    IoResult created = DataDirectories::CreateDirectories(folder);
    if (!created) {
        throw std::runtime_error(created.error);
    }
    return folder.string();
}

Task<void> LevelsResourceDownloader::DownloadResource(std::string resourceURL,
                                                      std::string saveFilePath,
                                                      std::string lastDownloadedURLFilePath,
                                                      int max_side) {
    bool required = co_await IsResourceDownloadRequiredAsync(resourceURL, lastDownloadedURLFilePath,
                                                             saveFilePath);
    if (!required) {
        co_return;
    }
    // Reached only when a download is due, so a picture already in place under a matching marker
    // does not come to this test.
    if (!HttpClient::IsAllowedUrl(resourceURL)) {
        throw HttpError(0, "not an http or https URL: " + resourceURL);
    }
    // The client writes to a temporary file and renames it only when the body is complete and
    // decodes whole, so a failed transfer, a login page or a cut body never takes the picture's
    // name. A dead server fails after the stall time, a trickling one after the total time.
    TransferBounds bounds{std::chrono::seconds(PICTURE_TRANSFER_SECONDS)};
    bounds.max_bytes = MAX_PICTURE_BYTES;
    bounds.stall_time = std::chrono::seconds(DOWNLOAD_TIMEOUT_SECONDS);
    co_await HttpClient::Shared().DownloadToFile(
        resourceURL, saveFilePath, bounds, [max_side](const std::filesystem::path &file) {
            return DisplayerUtils::CheckPicture(file.string(), max_side);
        });
    // Written after the picture is in place. A stop between the two costs one repeated download,
    // while the reverse order could leave a new marker beside an old picture, which would then
    // pass as current.
    IoResult marked = AtomicFile::Write(lastDownloadedURLFilePath, resourceURL);
    if (!marked) {
        throw std::runtime_error(marked.error);
    }
}

bool LevelsResourceDownloader::IsResourceDownloadRequired(
    const std::string &resourceURL, const std::string &lastDownloadedURLFilePath) {
    std::optional<std::string> marker = AtomicFile::Read(lastDownloadedURLFilePath);
    // An exact comparison: any change in the URL, even in its query, makes the picture due again.
    return !marker || *marker != resourceURL;
}

bool LevelsResourceDownloader::IsPictureDownloadDue(const std::string &resourceURL,
                                                    const std::string &lastDownloadedURLFilePath,
                                                    const std::string &saveFilePath) {
    // A matching marker is not enough: a picture deleted since (storage cleaned) comes back.
    return IsResourceDownloadRequired(resourceURL, lastDownloadedURLFilePath) ||
           !AtomicFile::Exists(saveFilePath);
}

Task<bool> LevelsResourceDownloader::IsResourceDownloadRequiredAsync(
    std::string resourceURL, std::string lastDownloadedURLFilePath, std::string saveFilePath) {
    // Captures copies, so the test on the worker refers to nothing in this frame.
    auto test = [resourceURL, lastDownloadedURLFilePath, saveFilePath] {
        return IsPictureDownloadDue(resourceURL, lastDownloadedURLFilePath, saveFilePath);
    };
    // Named, not a temporary inside the await: GCC 12 destroys such temporaries twice.
    Task<bool> on_worker = WorkerPool::Shared().RunOnWorker(test);
    co_return co_await on_worker;
}

std::string LevelsResourceDownloader::GetLocalResourcePath(const std::string &resourceURL,
                                                           const std::string &saveDirectoryPath,
                                                           const std::string &localResourceName) {
    // A URL with another extension leads to another file name, so a picture saved under the old
    // extension does not count as present.
    return (std::filesystem::path(saveDirectoryPath) /
            (localResourceName + FileUtils::GetExtension(resourceURL)))
        .string();
}

bool LevelsResourceDownloader::AllPicturesExist(const AbstractLevelInfo &level,
                                                const std::string &folder) const {
    // Ignores the markers, unlike IsLevelCached: after a failed refresh, a picture from an earlier
    // URL is good enough to show the level.
    return AtomicFile::Exists(
               GetLocalResourcePath(level.UpperImageURL, folder, UPPER_IMAGE_FILE_NAME)) &&
           AtomicFile::Exists(
               GetLocalResourcePath(level.LowerImageURL, folder, LOWER_IMAGE_FILE_NAME)) &&
           AtomicFile::Exists(
               GetLocalResourcePath(level.PreviewImageURL, folder, PREVIEW_IMAGE_FILE_NAME));
}
