// LevelGameDisplayer: puts the chosen level's upper and lower pictures into the game scene's two
// picture slots. Downloaded levels read Levels/{Id}/upper_image{ext} and lower_image{ext} from the
// data directory; built-in levels the resources pre_levels/{Id}/upper_image and lower_image.
// A missing or damaged picture leaves its slot empty. Keeps no state between calls.
// Thread: main thread.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <string>

class LevelInfo;
class PreLevelInfo;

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

    // The picture file of a downloaded level: data directory / Levels / Id / name + extension of
    // url.
    static std::string DownloadedPicturePath(std::int32_t id, const std::string &name,
                                             const std::string &url);
    // The resource name of a built-in picture: pre_levels/Id/name.
    static std::string BuiltInPictureName(std::int32_t id, const std::string &name);
    // Puts picture (or nothing) on the image of slot; a slot without an image is left alone.
    static void ShowOnSlot(SceneObject *slot, std::optional<Picture> picture);
};
