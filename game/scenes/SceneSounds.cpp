#include "game/scenes/SceneSounds.h"

#include "engine/io/DataDirectories.h"
#include "engine/log/Log.h"

#include <map>

namespace {

// The clip of a resource file ("sounds/found.wav", "music/meadow/clip_1.wav"), read once; a
// failure is remembered as nullptr. The clip is named by its path below the first folder, without
// the extension ("found", "meadow/clip_1"), so a dump tells the themes' clips apart.
std::shared_ptr<const AudioClip> LoadOnce(const std::string &relative_path) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> loaded;
    std::string path = DataDirectories::InResources(relative_path).string();
    if (auto it = loaded.find(path); it != loaded.end()) {
        return it->second;
    }
    std::string name = relative_path.substr(relative_path.find('/') + 1);
    name = name.substr(0, name.rfind('.'));
    // Measured from its header now, read when first played.
    std::shared_ptr<const AudioClip> clip = AudioClip::TryOpenFile(path, name);
    if (!clip) {
        Log::Error("no sound " + path + ": missing or not a sound file; it stays silent");
    }
    loaded[path] = clip;
    return clip;
}

void AddIfLoaded(std::vector<std::shared_ptr<const AudioClip>> &clips, const std::string &path) {
    if (auto clip = LoadOnce(path)) {
        clips.push_back(std::move(clip));
    }
}

} // namespace

namespace SceneSounds {

std::shared_ptr<const AudioClip> Effect(const std::string &name) {
    return LoadOnce("sounds/" + name + ".wav");
}

std::vector<std::shared_ptr<const AudioClip>> Theme(int theme) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (theme < 0 || theme >= THEMES) {
        return clips;
    }
    for (int i = 1; i <= CLIPS_PER_THEME; ++i) {
        AddIfLoaded(clips, std::string("music/") + THEME_FOLDERS[theme] + "/clip_" +
                               std::to_string(i) + ".wav");
    }
    return clips;
}

std::vector<std::shared_ptr<const AudioClip>> FoundMarkers() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 1; i <= FOUND_MARKERS; ++i) {
        AddIfLoaded(clips, "sounds/found_marker_" + std::to_string(i) + ".wav");
    }
    return clips;
}

} // namespace SceneSounds
