#include "game/app/App.h"

#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlVibration.h"
#include "engine/backend/sdl/WindowScreen.h"
#include "engine/device/Device.h"
#include "engine/device/SdlUrlOpener.h"
#include "engine/input/Input.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/TemporaryFiles.h"
#include "engine/log/Log.h"
#include "engine/media/AudioDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TaskPump.h"
#include "engine/net/WorkerPool.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "game/app/ObjectDump.h"
#include "game/content/CatalogueCheck.h"
#include "game/core/EventNames.h"
#include "game/core/GameEvents.h"
#include "game/core/ProjectConsts.h"
#include "game/scenes/DiagnosticsPanel.h"
#include "game/scenes/ScenePictures.h"
#include "game/scenes/SceneRegistry.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace {
// A free-running loop without a window sleeps this long a frame, sparing the CPU.
void IdleBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
// The scene picture that is the window's icon.
constexpr const char *ICON_PICTURE = "app_icon";
// How long quitting waits for cancelled background work to end.
constexpr std::chrono::milliseconds QUIT_DRAIN_TIMEOUT{5000};
// Game seconds `wait-menu` runs frames before it gives up on the menu.
constexpr double WAIT_MENU_LIMIT_SECONDS = 30;
} // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    HttpClient::HoldNetwork(false);
    EndAsyncWork();
    GameEvents::on_current_set = nullptr;
    events_.reset();
    renderer_.reset();
    engine_.reset();
    window_.reset();
    offscreen_.reset();
    HttpClient::ShutdownShared();
    WorkerPool::ShutdownShared();
    PreferenceStore::CloseShared();
    SdlEventPump::Shutdown();
}

void App::Fail(const std::string &message) {
    Log::Error(message);
    failed_ = true;
}

// Transfers are cancelled first (their temporary files go) and later ones fail at once; with
// every object gone the content code's references read empty, so each waiting task ends at its
// next step, and draining runs them to their end instead of leaving their frames behind.
void App::EndAsyncWork() {
    if (!engine_) {
        return;
    }
    HttpClient::CloseShared();
    const std::vector<std::shared_ptr<SceneObject>> roots = engine_->Roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        engine_->DestroyImmediate(root->get());
    }
    if (!TaskPump::DrainAll(QUIT_DRAIN_TIMEOUT)) {
        Log::Error("quit: background work still running after " +
                   std::to_string(QUIT_DRAIN_TIMEOUT.count()) + " ms");
    }
}

// ---- start-up -----------------------------------------------------------------------------

void App::ConfigureDirectories() {
    if (!options_.data_dir.empty()) {
        DataDirectories::SetDataDirectory(options_.data_dir);
    }
    if (!options_.assets_dir.empty()) {
        DataDirectories::SetResourcesDirectory(options_.assets_dir);
    } else if (!std::filesystem::exists(DataDirectories::ResourcesDirectory())) {
        // A binary run from the build tree finds the assets the build generated.
        DataDirectories::SetResourcesDirectory(GLIMMERFOLD_BUILD_ASSETS_DIR);
    }
    DataDirectories::EnsureDataDirectory();
    // A run killed between writing a file and renaming it into place left its stand-in.
    TemporaryFiles::RemoveStray(DataDirectories::DataDirectory());
    if (!options_.content_url.empty()) {
        ProjectConsts::BackendServerURL = options_.content_url;
    }
}

bool App::OpenScreen() {
    RenderDevice *device = nullptr;
    if (options_.headless) {
        offscreen_ = std::make_unique<OffscreenScreen>(options_.width, options_.height);
        if (!offscreen_->IsValid()) {
            Fail("cannot make the offscreen screen");
            return false;
        }
        device = &offscreen_->Device();
    } else {
        std::string error;
        window_ = WindowScreen::Open("Glimmerfold", options_.width, options_.height, error);
        if (!window_) {
            std::fprintf(stderr,
                         "glimmerfold: %s. Without a display run it headless: glimmerfold "
                         "--headless --fixed-step 0.016 --script FILE (see --help)\n",
                         error.c_str());
            failed_ = true;
            return false;
        }
        device = &window_->Device();
        // Decoded in the background: the loading screen shows the same picture, and the window
        // takes it once the menu is on screen (AfterFirstMenuFrame).
        std::string icon = "ui/" + std::string(ICON_PICTURE) + ".png";
        if (AtomicFile::Exists(DataDirectories::InResources(icon))) {
            icon_ = LoadScenePicture(ICON_PICTURE).texture;
        }
    }
    device->SetFontDirectory((DataDirectories::ResourcesDirectory() / "fonts").string());
    renderer_ = std::make_unique<SceneRenderer>(*engine_, *device);
    return true;
}

void App::LogEventsOf(GameEvents &hub) {
    ForEachHubEvent(hub, [this](const char *name, GameEvent &event) {
        event.AddCallback(this, [name] {
            std::printf("event %s\n", name);
            std::fflush(stdout);
        });
    });
}

bool App::Start() {
    ConfigureDirectories();
    // In real time the network waits until the menu is on screen (AfterFirstMenuFrame): loading
    // libcurl and the first transfers beside the start-up slow it down, and a player cannot tell
    // a catalogue update that starts 50 ms later. Under the fixed-step clock game time runs far
    // ahead of the wall clock, so a held network would answer seconds later in game time: there
    // the network thread loads libcurl while the screen opens and the first scenes are built,
    // so the first transfer (the catalogue update at the menu) starts without that wait.
    if (options_.fixed_step <= 0) {
        HttpClient::HoldNetwork(true);
    }
    HttpClient::Shared();
    engine_ = std::make_unique<Engine>();
    if (options_.fixed_step > 0) {
        engine_->GetClock().SetFixedStep(options_.fixed_step);
    }
    if (options_.seed) {
        Random::Seed(*options_.seed);
    }
    engine_->MainCamera().SetScreenSize(options_.width, options_.height);
    Device::Of(*engine_).SetSafeArea(options_.safe_area);
    if (!OpenScreen()) {
        return false;
    }
    if (window_) {
        // The sound card opens once the menu is on screen (AfterFirstMenuFrame), or at the
        // first sound if that comes sooner.
        auto audio = std::make_shared<SdlAudioDevice>(engine_->GetClock());
        engine_->SetService<AudioDevice>(audio);
        audio_ = audio.get();
        Device::Of(*engine_).SetVibration(std::make_shared<SdlVibration>());
        Device::Of(*engine_).SetUrlOpener(std::make_shared<SdlUrlOpener>());
        events_ = std::make_unique<SdlEventPump>(*engine_, *window_);
        events_->on_app_paused = [this](bool paused) { SetAppPaused(paused); };
    }
    if (options_.log_events) {
        GameEvents::on_current_set = [this](GameEvents &hub) { LogEventsOf(hub); };
    }
    if (!options_.diagnostics.empty()) {
        std::string error;
        DiagnosticsPanel::catalogue_text = CatalogueCheck::ReadSource(options_.diagnostics, error);
        if (!DiagnosticsPanel::catalogue_text) {
            Fail("--diagnostics: " + error);
            return false;
        }
    }
    RegisterGameScenes(engine_->Scenes());
    engine_->Scenes().LoadScene(STARTUP_SCENE_INDEX);
    return true;
}

// ---- frames -------------------------------------------------------------------------------

void App::Frame() {
    if (events_ && !events_->Pump()) {
        quit_ = true;
    }
    engine_->RunFrame();
    if (window_) {
        renderer_->Render();
        window_->Device().Present();
    }
    if (!started_up_) {
        AfterFirstMenuFrame();
    }
    if (engine_->QuitRequested()) {
        quit_ = true;
    }
}

// Loading libcurl, opening the sound card and setting a large icon cost milliseconds that the
// first menu frame need not wait for (libcurl's loading beside it slows it down most): they come
// once that frame (see RunFramesUntilMenu) is on screen, a frame later, before the player can tap
// anything that sounds.
void App::AfterFirstMenuFrame() {
    if (engine_->Scenes().ActiveSceneIndex() != MENU_SCENE_INDEX || ++menu_frames_ <= 1) {
        return;
    }
    HttpClient::HoldNetwork(false);
    if (audio_) {
        audio_->Open();
    }
    if (icon_ && icon_->fill_when_drawn) {
        return; // the loading screen has not drawn it yet: next frame
    }
    if (icon_) {
        window_->SetIcon(*icon_);
        icon_.reset();
    }
    started_up_ = true;
}

void App::RunFramesFor(double seconds) {
    double end = engine_->GetClock().RealTime() + seconds - 1e-9;
    while (!quit_ && engine_->GetClock().RealTime() < end) {
        if (!engine_->GetClock().IsFixedStep() && !window_) {
            IdleBriefly();
        }
        Frame();
    }
}

// The frame that activates the menu scene draws it whole (the level cells have had their
// first-frame hooks, which give them their numbers): the command ends right after that frame was
// presented.
void App::RunFramesUntilMenu() {
    double end = engine_->GetClock().RealTime() + WAIT_MENU_LIMIT_SECONDS;
    while (!quit_ && engine_->Scenes().ActiveSceneIndex() != MENU_SCENE_INDEX) {
        if (engine_->GetClock().RealTime() >= end) {
            Fail("wait-menu: no menu after " + std::to_string(WAIT_MENU_LIMIT_SECONDS) +
                 " seconds");
            return;
        }
        if (!engine_->GetClock().IsFixedStep() && !window_) {
            IdleBriefly();
        }
        Frame();
    }
}

void App::SetAppPaused(bool paused) {
    engine_->SetAppPaused(paused);
    if (audio_) {
        audio_->SetPaused(paused);
    }
}

// ---- the automation script ----------------------------------------------------------------

void App::Tap(float x, float y) {
    Input &input = Input::Of(*engine_);
    input.InjectTouchDown(0, x, y);
    input.InjectTouchUp(0, x, y);
    Frame();
    Frame();
}

bool App::Click(const std::string &name) {
    // Places as the screen shows them, like a screenshot taken now (off-screen objects too).
    UiLayout::UpdateAll(*engine_);
    SceneObject *object = engine_->Find(name);
    std::optional<Rect> rect = object ? ObjectDump::ScreenRectOf(*engine_, *object) : std::nullopt;
    if (!rect) {
        Fail("click: no active object named '" + name + "' with a place on screen");
        return false;
    }
    Tap(rect->x + rect->width / 2, rect->y + rect->height / 2);
    return true;
}

bool App::Screenshot(const std::string &path) {
    Texture pixels;
    if (window_) {
        // The window's output may be larger (high DPI, a resized window, letterbox bars): the
        // screenshot is the screen itself, drawn once more at its own size.
        pixels = window_->CaptureScreen([this] { renderer_->Render(); });
    } else {
        renderer_->Render();
        pixels = offscreen_->Device().ReadPixels();
    }
    std::string error;
    if (!SavePng(pixels, path, error)) {
        Fail("screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

bool App::Dump(const std::string &path) {
    IoResult written = AtomicFile::Write(path, ObjectDump::ToJson(*engine_));
    if (!written) {
        Fail("dump " + path + ": " + written.error);
        return false;
    }
    return true;
}

bool App::Execute(const ScriptCommand &command) {
    const auto &n = command.numbers;
    auto f = [&](size_t i) { return static_cast<float>(n[i]); };
    Input &input = Input::Of(*engine_);
    switch (command.kind) {
    case ScriptCommand::Kind::Wait:
        RunFramesFor(n[0]);
        break;
    case ScriptCommand::Kind::WaitMenu:
        RunFramesUntilMenu();
        break;
    case ScriptCommand::Kind::Frames:
        for (int i = 0; i < static_cast<int>(n[0]) && !quit_; ++i) {
            Frame();
        }
        break;
    case ScriptCommand::Kind::Tap:
        Tap(f(0), f(1));
        break;
    case ScriptCommand::Kind::Down:
        input.InjectTouchDown(static_cast<int>(n[0]), f(1), f(2));
        Frame();
        break;
    case ScriptCommand::Kind::Move:
        input.InjectTouchMove(static_cast<int>(n[0]), f(1), f(2));
        Frame();
        break;
    case ScriptCommand::Kind::Up:
        input.InjectTouchUp(static_cast<int>(n[0]), f(1), f(2));
        Frame();
        break;
    case ScriptCommand::Kind::Pinch:
        input.InjectPinch(f(0), f(1), f(2), f(3), n[4]);
        while (input.HasPendingInjection() && !quit_) {
            Frame();
        }
        Frame();
        break;
    case ScriptCommand::Kind::Click:
        Click(command.text);
        break;
    case ScriptCommand::Kind::Screenshot:
        Screenshot(command.text);
        break;
    case ScriptCommand::Kind::Dump:
        Dump(command.text);
        break;
    case ScriptCommand::Kind::Quit:
        quit_ = true;
        break;
    }
    return !quit_;
}

void App::RunScript(std::istream &in, bool acknowledge) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::string error;
        auto command = ParseScriptLine(line, error);
        if (!error.empty()) {
            Fail("script line " + std::to_string(number) + ": " + error);
        } else if (command) {
            Execute(*command);
        }
        if (acknowledge) {
            std::printf("done %s\n", line.c_str());
            std::fflush(stdout);
        }
    }
}

int App::Run() {
    if (options_.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!options_.check_catalogue.empty()) {
        return CatalogueCheck::Run(options_.check_catalogue, options_.check_pictures, std::cout);
    }
    if (!Start()) {
        return 1;
    }
    if (options_.script == "-") {
        RunScript(std::cin, true);
    } else if (!options_.script.empty()) {
        std::ifstream file(options_.script);
        if (!file) {
            Fail("cannot read the script " + options_.script);
            return 1;
        }
        RunScript(file, false);
    }
    bool keep_running = options_.script.empty() || window_;
    while (keep_running && !quit_) {
        if (!window_ && !engine_->GetClock().IsFixedStep()) {
            IdleBriefly();
        }
        Frame();
    }
    return failed_ ? 1 : 0;
}
