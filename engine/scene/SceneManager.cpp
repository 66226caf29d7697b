/*
 * Queues scene loads and works through them one at a time, with Advance as the step that moves the
 * head of the queue. The first Advance for a load runs its builder between BeginSceneBuild and
 * EndSceneBuild and starts the patience deadline; later calls poll the work the builder added,
 * hold at 0.9 until activation is allowed, then activate. The load's progress doubles as its
 * state, since 0 means not built yet. The engine keeps the active scene's index; this class only
 * looks up its name.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/Engine.h"

#include <chrono>

void SceneManager::Register(int build_index, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its entry. The builder is looked up when the build
    // starts, so a load already queued would run the replacement.
    scenes_[build_index] = Entry{std::move(name), std::move(builder)};
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int build_index) {
    auto load = std::make_shared<SceneLoad>();
    load->build_index = build_index;
    if (!IsRegistered(build_index)) {
        Log::Error("LoadSceneAsync: no scene has build index " + std::to_string(build_index));
        load->failed = true;
        load->is_done = true;
        return load;
    }
    queue_.push_back(load);
    return load;
}

int SceneManager::ActiveSceneIndex() const {
    return engine_.ActiveSceneIndex();
}

std::string SceneManager::ActiveSceneName() const {
    auto it = scenes_.find(engine_.ActiveSceneIndex());
    return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneManager::AddLoadWork(std::function<bool()> is_done) {
    // building_ is true only while a builder runs. An empty function is dropped too, as polling it
    // would throw.
    if (building_ && is_done) {
        load_work_.push_back(std::move(is_done));
    }
}

namespace {
// The progress of a built scene whose activation only waits for permission.
constexpr float BUILT_PROGRESS = 0.9f;
} // namespace

bool SceneManager::LoadWorkDone(SceneLoad &load) {
    size_t done = 0;
    for (const std::function<bool()> &is_done : load_work_) {
        // Finished pieces are asked again on every poll, so a predicate must stay callable and
        // keep answering true.
        done += is_done() ? 1 : 0;
    }
    // The build counts as the first step.
    load.progress =
        BUILT_PROGRESS * static_cast<float>(1 + done) / static_cast<float>(1 + load_work_.size());
    return done == load_work_.size();
}

bool SceneManager::WaitForLoadWork(SceneLoad &load) {
    if (!engine_.GetClock().IsFixedStep()) {
        return std::chrono::steady_clock::now() >= work_deadline_;
    }
    while (!LoadWorkDone(load) && std::chrono::steady_clock::now() < work_deadline_) {
        if (MainThreadDispatcher::Instance().RunPending() == 0) {
            // Work that finishes without handing anything over is seen within a millisecond.
            MainThreadDispatcher::Instance().WaitForPosted(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void SceneManager::Advance() {
    if (queue_.empty()) {
        return;
    }
    auto load = queue_.front();
    // Work left over from an earlier load is cleared before the builder can add its own.
    if (load->progress == 0) {
        load_work_.clear();
        engine_.BeginSceneBuild(load->build_index);
        building_ = true;
        try {
            scenes_.at(load->build_index).builder(engine_);
        } catch (const std::exception &e) {
            // A failed build is only logged: the load goes on with whatever objects the builder
            // had created.
            Log::Error("scene " + std::to_string(load->build_index) +
                       " builder threw: " + e.what());
        }
        building_ = false;
        engine_.EndSceneBuild();
        LoadWorkDone(*load);
        work_deadline_ = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(LOAD_WORK_PATIENCE_SECONDS));
        return;
    }
    // The poll comes first so that progress is refreshed even in frames that go on waiting.
    if (!LoadWorkDone(*load) && !WaitForLoadWork(*load)) {
        return;
    }
    load->progress = BUILT_PROGRESS;
    if (!load->allow_activation) {
        return;
    }
    // The local shared_ptr keeps the load alive after the pop. Its owner sees is_done only once
    // activation has returned.
    queue_.pop_front();
    load_work_.clear();
    engine_.ActivateBuiltScene(load->build_index);
    load->progress = 1.0f;
    load->is_done = true;
}
