// GameRun: one run of the whole game from a cold start for the benchmarks: its own engine, data
// directory, picture cache and screen, the real scenes from start-up on, the fixed-step clock (so
// a run measures work, not waiting). The screen is either the offscreen software surface of the
// headless game or the windowed path (SDL's window and renderer; with SDL_VIDEODRIVER=dummy when
// no display is wanted). Also: wall-clock timing and percentiles of per-frame samples.
// Thread: the benchmark's thread.
#pragma once

#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class Engine;
class OffscreenScreen;
class RenderDevice;
class SceneRenderer;
class WindowScreen;

namespace bench {

constexpr int SCREEN_WIDTH = 540;
constexpr int SCREEN_HEIGHT = 1170;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

enum class ScreenKind { Offscreen, Window };

class GameRun {
public:
    // A run on `data_directory` (a fresh temporary one when empty).
    explicit GameRun(ScreenKind kind = ScreenKind::Offscreen,
                     const std::filesystem::path &data_directory = {});
    ~GameRun();
    GameRun(const GameRun &) = delete;
    GameRun &operator=(const GameRun &) = delete;

    // False when the screen could not be opened.
    bool IsValid() const { return renderer_ != nullptr; }
    // One frame as the game runs it: update, draw, present.
    void Frame();
    // Every frame takes at least the 16.7 ms of a 60 Hz display, as with vsync: work the game
    // spreads over frames or leaves to its workers then costs what it costs on a phone.
    bool paced = false;
    // Frames until `done`; false when it never came within `max_frames`.
    bool FramesUntil(const std::function<bool()> &done, int max_frames = 100000);
    // The active scene is the menu and it lists at least `levels` cells, and the list is ready.
    bool MenuListsAll(size_t levels);
    // Taps the first level cell as a player would; true once the level judges taps. When given,
    // first_frame_ms gets the wall time from the tap to the game scene's first frame.
    bool OpenFirstLevel(double *first_frame_ms = nullptr);
    int Frames() const;
    // The most work one frame has taken so far (its drawing included, the pacing wait not).
    double LongestFrameMs() const { return longest_frame_ms_; }
    Engine &GetEngine() { return *engine_; }

private:
    double longest_frame_ms_ = 0;
    TempDir own_data_;
    std::unique_ptr<OffscreenScreen> offscreen_;
    std::unique_ptr<WindowScreen> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneRenderer> renderer_;
};

// The number of built-in levels (read from the built assets).
size_t BuiltInLevelCount();
// Milliseconds `work` takes on the wall clock.
double WallMs(const std::function<void()> &work);
// The p-th percentile (0..100) of `samples` (nearest rank); 0 for none.
double Percentile(std::vector<double> samples, double p);
// The bytes the process's heap holds in use now (glibc). Unlike the resident size it falls when
// memory is freed, so a figure taken in a benchmark's later runs is not hidden by reused pages.
size_t HeapBytesInUse();

} // namespace bench
