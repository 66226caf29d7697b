#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

void SceneManager::Register(int build_index, std::string name, SceneBuilder builder) {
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

void SceneManager::Advance() {
    if (queue_.empty()) {
        return;
    }
    auto load = queue_.front();
    if (load->progress < 0.9f) {
        engine_.BeginSceneBuild(load->build_index);
        try {
            scenes_.at(load->build_index).builder(engine_);
        } catch (const std::exception &e) {
            Log::Error("scene " + std::to_string(load->build_index) +
                       " builder threw: " + e.what());
        }
        engine_.EndSceneBuild();
        load->progress = 0.9f;
        return;
    }
    if (!load->allow_activation) {
        return;
    }
    queue_.pop_front();
    engine_.ActivateBuiltScene(load->build_index);
    load->progress = 1.0f;
    load->is_done = true;
}
