#include "engine/render/TextPreparation.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>

#include <mutex>
#include <set>
#include <tuple>
#include <thread>

namespace {

// Rendered for a font whose labels are still empty (level numbers, counters).
constexpr const char *DIGITS = "0123456789";

std::mutex preparation_mutex;
std::thread preparation;
bool started = false;
std::optional<TextPreparation::Made> made;

TextPreparation::Made Prepare(const std::string &font_directory,
                              const std::vector<TextPreparation::Line> &lines) {
    TextPreparation::Made result;
    if (!TextPreparation::InitTtf()) {
        return result;
    }
    std::set<std::tuple<std::string, int, bool, Uint32>> done;
    for (const TextPreparation::Line &line : lines) {
        auto key = std::make_pair(line.size_px, line.bold);
        auto [at, opened] = result.fonts.try_emplace(key, nullptr);
        if (opened) {
            at->second = TextPreparation::OpenFont(font_directory, line.size_px, line.bold);
        }
        TTF_Font *font = at->second;
        Uint32 rgba = Uint32{line.color.r} << 24 | Uint32{line.color.g} << 16 |
                      Uint32{line.color.b} << 8 | line.color.a;
        if (!font || !done.emplace(line.text, line.size_px, line.bold, rgba).second) {
            continue;
        }
        if (line.text.empty()) {
            SDL_FreeSurface(TTF_RenderUTF8_Blended(font, DIGITS, line.color));
        } else if (SDL_Surface *surface = TTF_RenderUTF8_Blended(font, line.text.c_str(),
                                                                 line.color)) {
            result.lines.emplace_back(line, surface);
        }
    }
    return result;
}

} // namespace

void TextPreparation::Start(const std::string &font_directory, std::vector<Line> lines) {
    std::lock_guard lock(preparation_mutex);
    if (started) {
        return;
    }
    started = true;
    preparation = std::thread([font_directory, lines = std::move(lines)] {
        Made result = Prepare(font_directory, lines);
        {
            std::lock_guard done(preparation_mutex);
            made = std::move(result);
        }
        // SDL keeps a thread's error text (a font that would not open) in storage it frees by
        // itself only for the threads it started.
        SDL_TLSCleanup();
    });
}

std::optional<TextPreparation::Made> TextPreparation::Finish() {
    if (preparation.joinable()) {
        preparation.join();
    }
    std::lock_guard lock(preparation_mutex);
    std::optional<Made> result = std::move(made);
    made.reset();
    return result;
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
