#include "engine/render/TextPreparation.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <set>
#include <tuple>
#include <thread>

namespace {

// Rendered for a font whose labels are still empty (level numbers, counters).
constexpr const char *DIGITS = "0123456789";

// The one preparation under way: lines handed over wait in `queue` until its thread takes them;
// what it made is read by the main thread only once the thread has ended.
struct Preparation {
    std::mutex mutex;
    std::condition_variable handed_over;
    std::vector<TextPreparation::Line> queue;
    bool closing = false;
    TextPreparation::Made made;
    std::thread thread;
};

Preparation *running = nullptr; // main thread only

using Rendered = std::set<std::tuple<std::string, int, bool, Uint32>>;

void Render(const std::string &font_directory, const TextPreparation::Line &line,
            TextPreparation::Made &made, Rendered &done) {
    auto key = std::make_pair(line.size_px, line.bold);
    auto [at, opened] = made.fonts.try_emplace(key, nullptr);
    if (opened) {
        at->second = TextPreparation::OpenFont(font_directory, line.size_px, line.bold);
    }
    TTF_Font *font = at->second;
    Uint32 rgba = Uint32{line.color.r} << 24 | Uint32{line.color.g} << 16 |
                  Uint32{line.color.b} << 8 | line.color.a;
    if (!font || !done.emplace(line.text, line.size_px, line.bold, rgba).second) {
        return;
    }
    if (line.text.empty()) {
        SDL_FreeSurface(TTF_RenderUTF8_Blended(font, DIGITS, line.color));
    } else if (SDL_Surface *surface =
                   TTF_RenderUTF8_Blended(font, line.text.c_str(), line.color)) {
        made.lines.emplace_back(line, surface);
    }
}

// The preparation's thread: renders what is handed over until it is told to close.
void Work(Preparation &preparation, const std::string &font_directory) {
    bool ready = TextPreparation::InitTtf();
    Rendered done;
    for (;;) {
        std::vector<TextPreparation::Line> batch;
        {
            std::unique_lock lock(preparation.mutex);
            preparation.handed_over.wait(
                lock, [&] { return !preparation.queue.empty() || preparation.closing; });
            if (preparation.queue.empty()) {
                break;
            }
            batch.swap(preparation.queue);
        }
        for (const TextPreparation::Line &line : batch) {
            if (ready) {
                Render(font_directory, line, preparation.made, done);
            }
        }
    }
    // SDL keeps a thread's error text (a font that would not open) in storage it frees by
    // itself only for the threads it started.
    SDL_TLSCleanup();
}

} // namespace

void TextPreparation::Start(const std::string &font_directory, std::vector<Line> lines) {
    if (lines.empty()) {
        return;
    }
    if (!running) {
        running = new Preparation;
        running->made.font_directory = font_directory;
        running->thread = std::thread(Work, std::ref(*running), font_directory);
    }
    {
        std::lock_guard lock(running->mutex);
        running->queue.insert(running->queue.end(), std::make_move_iterator(lines.begin()),
                              std::make_move_iterator(lines.end()));
    }
    running->handed_over.notify_one();
}

std::optional<TextPreparation::Made> TextPreparation::Finish() {
    if (!running) {
        return std::nullopt;
    }
    {
        std::lock_guard lock(running->mutex);
        running->closing = true;
    }
    running->handed_over.notify_one();
    running->thread.join();
    Made made = std::move(running->made);
    delete running;
    running = nullptr;
    return made;
}

bool TextPreparation::InitTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) {
        return true;
    }
    Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    return false;
}

TTF_Font *TextPreparation::OpenFont(const std::string &directory, int size_px, bool bold) {
    TTF_Font *font = nullptr;
    if (bold) {
        font = TTF_OpenFont((directory + "/DejaVuSans-Bold.ttf").c_str(), size_px);
    }
    if (!font) {
        font = TTF_OpenFont((directory + "/DejaVuSans.ttf").c_str(), size_px);
    }
    return font;
}
