/*
 * Shows a level's two pictures, from textures decoded ahead or by decoding on the spot. Both kinds
 * of level are reduced to a list of candidate files, and that list is also the key by which
 * PictureOf finds a prepared texture. To gain from the workers, call PrepareLevel, wait until
 * PicturesReady is true, then make the Display calls; without that order they still work, but
 * decode on the calling thread. The displayer and the decoding task share one Prepared block,
 * whose done flag says when its slots may be read.
 */
#include "game/content/LevelGameDisplayer.h"

#include "engine/io/DataDirectories.h"
#include "engine/net/Task.h"
#include "engine/net/WorkerPool.h"
#include "engine/ui/Image.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/FileUtils.h"
#include "game/content/LevelInfo.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/PreLevelInfo.h"

// Pictures decoded ahead of their Display call, with the files each came from. Shared with the
// decoding task, which may finish after the displayer is gone.
struct LevelGameDisplayer::Prepared {
    struct Slot {
        PictureFiles files;
        // Once decoded: the texture, or nullptr when none of the files decodes. Empty again once
        // handed out, so a later start decodes afresh.
        std::optional<std::shared_ptr<Texture>> texture;
    };
    Slot upper, lower;
    // Set when the decoding task has ended, well or badly. Until then PictureOf leaves the slots
    // alone, as the task may still be writing them.
    bool done = false;
};

namespace {
std::shared_ptr<Texture> Decode(const std::vector<std::string> &files) {
    return DisplayerUtils::LoadFirstTexture(files, DisplayerUtils::MAX_LEVEL_PICTURE_SIDE);
}
} // namespace

// Both decodes are queued before either is awaited, so two workers decode them side by side.
Task<void> LevelGameDisplayer::DecodeBoth(std::shared_ptr<Prepared> into) {
    WorkerPool &pool = WorkerPool::Shared();
    Task<std::shared_ptr<Texture>> upper =
        pool.RunOnWorker([files = into->upper.files] { return Decode(files); });
    Task<std::shared_ptr<Texture>> lower =
        pool.RunOnWorker([files = into->lower.files] { return Decode(files); });
    // The coroutine holds its own shared_ptr to the block, so there is still somewhere to store
    // the results if the displayer has gone or has begun another level.
    into->upper.texture = co_await upper;
    into->lower.texture = co_await lower;
}

std::string LevelGameDisplayer::DownloadedPicturePath(std::int32_t id, const std::string &name,
                                                      const std::string &url) {
    std::filesystem::path folder = DataDirectories::DataDirectory() /
                                   LevelsResourceDownloader::LEVELS_RESOURCE_DIRECTORY /
                                   std::to_string(id);
    // For Id 12, "upper_image" and a URL ending in "b.jpg?v=3", the path ends in
    // 12/upper_image.jpg.
    return (folder / (name + FileUtils::GetExtension(url))).string();
}

std::string LevelGameDisplayer::BuiltInPictureName(std::int32_t id, const std::string &name) {
    return std::string(PRE_LEVELS_DIRECTORY_NAME) + "/" + std::to_string(id) + "/" + name;
}

LevelGameDisplayer::PictureFiles LevelGameDisplayer::DownloadedFiles(const LevelInfo &level,
                                                                     const std::string &name,
                                                                     const std::string &url) {
    return {DownloadedPicturePath(level.Id, name, url)};
}

LevelGameDisplayer::PictureFiles LevelGameDisplayer::BuiltInFiles(const PreLevelInfo &level,
                                                                  const std::string &name) {
    return DisplayerUtils::ResourcePictureFiles(BuiltInPictureName(level.Id, name));
}

void LevelGameDisplayer::DisplayLevelUpper(LevelInfo &level) {
    ShowOnSlot(upper_image.Get(),
               PictureOf(DownloadedFiles(level, UPPER_IMAGE_NAME, level.UpperImageURL)));
}

void LevelGameDisplayer::DisplayLevelLower(LevelInfo &level) {
    ShowOnSlot(lower_image.Get(),
               PictureOf(DownloadedFiles(level, LOWER_IMAGE_NAME, level.LowerImageURL)));
}

void LevelGameDisplayer::DisplayLevelUpper(PreLevelInfo &level) {
    ShowOnSlot(upper_image.Get(), PictureOf(BuiltInFiles(level, UPPER_IMAGE_NAME)));
}

void LevelGameDisplayer::DisplayLevelLower(PreLevelInfo &level) {
    ShowOnSlot(lower_image.Get(), PictureOf(BuiltInFiles(level, LOWER_IMAGE_NAME)));
}

void LevelGameDisplayer::PrepareLevel(LevelInfo &level) {
    Prepare(DownloadedFiles(level, UPPER_IMAGE_NAME, level.UpperImageURL),
            DownloadedFiles(level, LOWER_IMAGE_NAME, level.LowerImageURL));
}

void LevelGameDisplayer::PrepareLevel(PreLevelInfo &level) {
    Prepare(BuiltInFiles(level, UPPER_IMAGE_NAME), BuiltInFiles(level, LOWER_IMAGE_NAME));
}

bool LevelGameDisplayer::PicturesReady() const {
    // True as well when nothing was prepared, so a caller waiting on it is not held up.
    return !prepared_ || prepared_->done;
}

void LevelGameDisplayer::Prepare(PictureFiles upper, PictureFiles lower) {
    auto prepared = std::make_shared<Prepared>();
    prepared->upper.files = std::move(upper);
    prepared->lower.files = std::move(lower);
    // Replaces the block of an earlier call. That decode still runs to its end in its own block,
    // but its textures are no longer looked up.
    prepared_ = prepared;
    // Done also when decoding failed (the slots then decode, and fail, on their own), so a scene
    // load waiting for it always goes on.
    DecodeBoth(prepared).Detach([prepared](std::exception_ptr) { prepared->done = true; });
}

std::optional<Picture> LevelGameDisplayer::PictureOf(const PictureFiles &files) {
    if (prepared_ && prepared_->done) {
        for (Prepared::Slot *slot : {&prepared_->upper, &prepared_->lower}) {
            // Slots are matched by their file list, not by upper or lower. A slot holding nullptr
            // matches too: the failure is already known, so an empty picture is returned without
            // trying the files again.
            if (slot->texture && files == slot->files) {
                std::shared_ptr<Texture> texture = std::move(*slot->texture);
                // A moved-from shared_ptr is null but the optional would still count as filled, so
                // without this reset the next request for the same files would show nothing
                // instead of decoding again.
                slot->texture.reset();
                return DisplayerUtils::CreateSprite(std::move(texture));
            }
        }
    }
    // Reached when nothing was prepared, the decode is unfinished, the files differ, or the
    // texture was already handed out.
    return DisplayerUtils::CreateSprite(Decode(files));
}

void LevelGameDisplayer::ShowOnSlot(SceneObject *slot, std::optional<Picture> picture) {
    Image *image = slot ? slot->GetComponent<Image>() : nullptr;
    if (image) {
        // Having no picture is written as an empty Picture, so one shown earlier on this slot does
        // not stay.
        image->picture = picture.value_or(Picture{});
    }
}
