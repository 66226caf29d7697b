// soundgen: synthesises the game's sound effects and music as 16-bit mono WAV files.
//   soundgen OUTDIR    writes OUTDIR/sounds/*.wav and OUTDIR/music/{theme}/clip_{1,2,3}.wav
#include "tools/soundgen/MusicComposer.h"
#include "tools/soundgen/SoundEffects.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// Writes the effects one after another, then the music in parallel. Returns 2 for a wrong argument
// count, 1 when an exception is caught here and 0 on success.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTDIR\n";
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    try {
        fs::path out(argv[1]);
        // Save opens files but creates no folders, so they must exist first. Folders already
        // present are no error.
        fs::create_directories(out / "sounds");
        int count = 0;
        for (const auto &[name, wav] : SoundEffects::All()) {
            wav.Save((out / "sounds" / name).string());
            ++count;
        }
        // One thread per theme: the clips are independent and take most of the time.
        std::vector<std::thread> workers;
        std::vector<MusicTheme> themes = MusicComposer::Themes();
        for (const MusicTheme &theme : themes) {
            fs::create_directories(out / "music" / theme.name);
            // The theme is copied into the worker, while the output path is shared by reference
            // and must outlive the thread.
            workers.emplace_back([&out, theme] {
                for (int i = 0; i < MusicComposer::CLIPS_PER_THEME; ++i)
                    MusicComposer::Compose(theme, i).Save(
                        (out / "music" / theme.name / ("clip_" + std::to_string(i + 1) + ".wav"))
                            .string());
            });
        }
        // Joining must come before these locals go out of scope: workers still read the path, and
        // destroying an unjoined std::thread ends the process.
        for (std::thread &t : workers)
            t.join();
        // Music is counted here so that workers share no counter: 3 themes of 3 clips add 9 to the
        // 12 effects, giving 21.
        count += static_cast<int>(themes.size()) * MusicComposer::CLIPS_PER_THEME;
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "soundgen: " << count << " sounds in " << seconds << " s\n";
    } catch (const std::exception &e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
