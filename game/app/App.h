// App: the glimmerfold program: sets up the directories, the engine, a window or an offscreen
// screen, sound and vibration, registers the scenes and runs frames until the game quits, the
// window closes or the automation script ends.
// Thread: main thread only.
#pragma once

#include "game/app/CommandLine.h"
#include "game/app/ScriptCommand.h"

#include <iosfwd>
#include <memory>
#include <string>

class Engine;
class OffscreenScreen;
class RenderDevice;
class SceneRenderer;
class SdlAudioDevice;
class SdlEventPump;
class WindowScreen;

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Runs the game; returns the process exit code (0, or 1 when a script line failed or the
    // screen could not be opened).
    int Run();

private:
    bool Start();
    void ConfigureDirectories();
    // Quitting: cancels the transfers, destroys every object and lets the waiting tasks end.
    void EndAsyncWork();
    bool OpenScreen();
    void LogEventsOf(class GameEvents &hub);
    // One frame: window events, the engine's frame, drawing when there is a window.
    void Frame();
    // Once the menu's first whole frame is on screen: lets the network load libcurl, opens the
    // sound card and gives the window its icon (when the loading screen has drawn its pixels),
    // so none of them comes before it.
    void AfterFirstMenuFrame();
    void RunFramesFor(double seconds);
    // Frames until the menu scene shows its first whole frame; a failure after
    // WAIT_MENU_LIMIT_SECONDS.
    void RunFramesUntilMenu();
    void RunScript(std::istream &in, bool acknowledge);
    // Runs one command; false once the game is to quit.
    bool Execute(const ScriptCommand &command);
    void Tap(float x, float y);
    bool Click(const std::string &name);
    bool Screenshot(const std::string &path);
    bool Dump(const std::string &path);
    // The app goes to the background (true) or comes back: the engine's hook, and the sound.
    void SetAppPaused(bool paused);
    void Fail(const std::string &message);

    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WindowScreen> window_;
    std::unique_ptr<OffscreenScreen> offscreen_;
    std::unique_ptr<SceneRenderer> renderer_;
    // The window's events, turned into input and pauses (none without a window).
    std::unique_ptr<SdlEventPump> events_;
    SdlAudioDevice *audio_ = nullptr;      // owned by the engine as its audio service
    std::shared_ptr<struct Texture> icon_; // the window's icon until it is set
    int menu_frames_ = 0;                  // frames drawn with the menu scene active, to 2
    bool started_up_ = false;              // AfterFirstMenuFrame has done its work
    bool failed_ = false;
    bool quit_ = false;
};
