#include "game/content/LevelGameDisplayer.h"

#include "engine/io/DataDirectories.h"
#include "engine/ui/Image.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/FileUtils.h"
#include "game/content/LevelInfo.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/PreLevelInfo.h"

namespace {
std::optional<Picture> PictureFromFile(const std::string &path) {
    return DisplayerUtils::CreateSprite(DisplayerUtils::CreateTexture2D(
        DisplayerUtils::LoadImage(path), DisplayerUtils::MAX_LEVEL_PICTURE_SIDE, path));
}
} // namespace

std::string LevelGameDisplayer::DownloadedPicturePath(std::int32_t id, const std::string &name,
                                                      const std::string &url) {
    std::filesystem::path folder = DataDirectories::DataDirectory() /
                                   LevelsResourceDownloader::LEVELS_RESOURCE_DIRECTORY /
                                   std::to_string(id);
    return (folder / (name + FileUtils::GetExtension(url))).string();
}

std::string LevelGameDisplayer::BuiltInPictureName(std::int32_t id, const std::string &name) {
    return std::string(PRE_LEVELS_DIRECTORY_NAME) + "/" + std::to_string(id) + "/" + name;
}

void LevelGameDisplayer::DisplayLevelUpper(LevelInfo &level) {
    ShowOnSlot(upper_image.Get(), PictureFromFile(DownloadedPicturePath(level.Id, UPPER_IMAGE_NAME,
                                                                        level.UpperImageURL)));
}

void LevelGameDisplayer::DisplayLevelLower(LevelInfo &level) {
    ShowOnSlot(lower_image.Get(), PictureFromFile(DownloadedPicturePath(level.Id, LOWER_IMAGE_NAME,
                                                                        level.LowerImageURL)));
}

void LevelGameDisplayer::DisplayLevelUpper(PreLevelInfo &level) {
    ShowOnSlot(upper_image.Get(), DisplayerUtils::CreateSprite(DisplayerUtils::LoadResourceTexture(
                                      BuiltInPictureName(level.Id, UPPER_IMAGE_NAME),
                                      DisplayerUtils::MAX_LEVEL_PICTURE_SIDE)));
}

void LevelGameDisplayer::DisplayLevelLower(PreLevelInfo &level) {
    ShowOnSlot(lower_image.Get(), DisplayerUtils::CreateSprite(DisplayerUtils::LoadResourceTexture(
                                      BuiltInPictureName(level.Id, LOWER_IMAGE_NAME),
                                      DisplayerUtils::MAX_LEVEL_PICTURE_SIDE)));
}

void LevelGameDisplayer::ShowOnSlot(SceneObject *slot, std::optional<Picture> picture) {
    Image *image = slot ? slot->GetComponent<Image>() : nullptr;
    if (image) {
        image->picture = picture.value_or(Picture{});
    }
}
