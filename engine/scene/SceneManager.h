// SceneManager: scenes are builder functions registered by build index (0 start-up, 1 menu,
// 2 game). A load builds the new scene's objects (held back, no hooks), reports progress 0.9, waits
// until activation is allowed, then destroys every object of the old scene that does not survive
// scene loads and enables the new scene's objects (progress 1, done).
// Thread: main thread only; loads advance in the engine's scene-load step.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Engine;

using SceneBuilder = std::function<void(Engine &)>;

// The state of one scene load, shared with whoever asked for it.
struct SceneLoad {
    int build_index = -1;
    // 0 until built, 0.9 while waiting for activation, 1 when active.
    float progress = 0;
    // Activation waits while this is false.
    bool allow_activation = true;
    bool is_done = false;
    // True for an unknown build index (the load is done at once and changes nothing).
    bool failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine &engine) : engine_(engine) {}

    // Registers the builder of a scene.
    void Register(int build_index, std::string name, SceneBuilder builder);
    bool IsRegistered(int build_index) const { return scenes_.count(build_index) > 0; }
    // Starts loading a scene in the background; the load advances once per frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int build_index);
    // Loads a scene and activates it as soon as it is built.
    void LoadScene(int build_index) { LoadSceneAsync(build_index); }
    // Build index of the active scene (-1 before the first load).
    int ActiveSceneIndex() const;
    std::string ActiveSceneName() const;
    bool IsLoading() const { return !queue_.empty(); }

    // Called by the engine once per frame: builds or activates the load at the queue's head.
    void Advance();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine &engine_;
    std::map<int, Entry> scenes_;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
};
