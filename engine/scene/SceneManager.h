// SceneManager: scenes are builder functions registered by build index (0 start-up, 1 menu,
// 2 game). A load builds the new scene's objects (held back, no hooks), waits for the background
// work its builder started (progress climbs towards 0.9 as each piece finishes), reports 0.9,
// waits until activation is allowed, then destroys every object of the old scene that does not
// survive scene loads and enables the new scene's objects (progress 1, done).
// Thread: main thread only; loads advance in the engine's scene-load step.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Engine;

using SceneBuilder = std::function<void(Engine &)>;

// The state of one scene load, shared with whoever asked for it.
struct SceneLoad {
    int build_index = -1;
    // 0 until built; then the share of the load's steps done (the build and each piece of
    // background work), scaled to 0.9; 0.9 while waiting for activation; 1 when active.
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
    // For a scene builder: the scene being built is not loaded (progress stays below 0.9 and
    // activation waits) until is_done() is true, or LOAD_WORK_PATIENCE_SECONDS have passed; the
    // owner of the work must then cope without it. Polled on the main thread, so work on other
    // threads reports through the main-thread dispatcher. Outside a build: ignored.
    void AddLoadWork(std::function<bool()> is_done);
    static constexpr double LOAD_WORK_PATIENCE_SECONDS = 2.0;

    // Called by the engine once per frame: builds or activates the load at the queue's head.
    void Advance();

private:
    // True once every piece of the built load's work is done; updates its progress.
    bool LoadWorkDone(SceneLoad &load);
    // True when the load should go on with its work unfinished or done. Under the fixed-step
    // clock frame counts must not depend on how fast other threads are, so the load step waits
    // here for the work (running the main-thread dispatcher); in real time the frames go on
    // while it runs and this only says whether patience has run out.
    bool WaitForLoadWork(SceneLoad &load);

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine &engine_;
    std::map<int, Entry> scenes_;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
    bool building_ = false;
    std::chrono::steady_clock::time_point work_deadline_;
    // The background work of the load at the queue's head.
    std::vector<std::function<bool()>> load_work_;
};
