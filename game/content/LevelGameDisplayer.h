// LevelGameDisplayer: puts the chosen level's upper and lower pictures into the game scene's two
// picture slots. Downloaded levels read Levels/{Id}/upper_image{ext} and lower_image{ext} from the
// data directory; built-in levels the resources pre_levels/{Id}/upper_image and lower_image.
// A missing or damaged picture leaves its slot empty.
// The game scene calls PrepareLevel while it loads: both pictures are then decoded on the worker
// pool at once, and the Display calls that follow take them ready-made instead of decoding on
// the main thread (a Display call for pictures not prepared, or not yet decoded, decodes them
// itself). The only state kept is those prepared pictures, until they are shown.
// Thread: main thread; only the decoding runs on the workers.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelInfo;
class PreLevelInfo;
template <class T> class Task;

class LevelGameDisplayer : public Behaviour {
public:
    static constexpr const char *PRE_LEVELS_DIRECTORY_NAME = "pre_levels";
    static constexpr const char *UPPER_IMAGE_NAME = "upper_image";
    static constexpr const char *LOWER_IMAGE_NAME = "lower_image";

    // The objects whose image shows the upper and the lower picture; set by the scene.
    Ref<SceneObject> upper_image;
    Ref<SceneObject> lower_image;

    // Shows the downloaded upper picture file of level on upper_image.
    void DisplayLevelUpper(LevelInfo &level);
    // Shows the downloaded lower picture file of level on lower_image.
    void DisplayLevelLower(LevelInfo &level);
    // Shows the built-in upper picture of level on upper_image.
    void DisplayLevelUpper(PreLevelInfo &level);
    // Shows the built-in lower picture of level on lower_image.
    void DisplayLevelLower(PreLevelInfo &level);

    // Starts decoding the two downloaded picture files of level on the worker pool.
    void PrepareLevel(LevelInfo &level);
    // Starts decoding the two built-in pictures of level on the worker pool.
    void PrepareLevel(PreLevelInfo &level);
    // False while pictures started by PrepareLevel are still being decoded.
    bool PicturesReady() const;

    // The picture file of a downloaded level: data directory / Levels / Id / name + extension of
    // url.
    static std::string DownloadedPicturePath(std::int32_t id, const std::string &name,
                                             const std::string &url);
    // The resource name of a built-in picture: pre_levels/Id/name.
    static std::string BuiltInPictureName(std::int32_t id, const std::string &name);
    // Puts picture (or nothing) on the image of slot; a slot without an image is left alone.
    static void ShowOnSlot(SceneObject *slot, std::optional<Picture> picture);

private:
    // The files one slot's picture may come from, tried in order: a downloaded picture has one,
    // a built-in one a file per picture extension.
    using PictureFiles = std::vector<std::string>;
    struct Prepared;

    static PictureFiles DownloadedFiles(const LevelInfo &level, const std::string &name,
                                        const std::string &url);
    static PictureFiles BuiltInFiles(const PreLevelInfo &level, const std::string &name);
    void Prepare(PictureFiles upper, PictureFiles lower);
    static Task<void> DecodeBoth(std::shared_ptr<Prepared> into);
    // The picture of `files`: the prepared one when it is decoded, else decoded now.
    std::optional<Picture> PictureOf(const PictureFiles &files);

    std::shared_ptr<Prepared> prepared_;
};
