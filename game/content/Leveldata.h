// Leveldata: the loose reading of a level catalogue for the diagnostics panel. Its nested classes
// mirror the catalogue's keys one to one and no key is required: a missing or null key leaves its
// field absent (strings, objects, lists) or zero (numbers). A value of the wrong kind still fails
// the reading (JsonReadError), "max_hints" and "max_mistakes" must be whole numbers, "id" may
// use 64 bits.
// Thread: pure functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Leveldata {
public:
    struct Center {
        float x = 0;
        float y = 0;
    };
    struct Dot {
        float x = 0;
        float y = 0;
    };
    struct DiffsArr {
        std::optional<Center> center;
        std::optional<std::vector<Dot>> dots;
    };
    struct GoldStandard {
        std::int32_t max_hints = 0;
        std::int32_t max_mistakes = 0;
        float max_seconds = 0;
    };
    struct SilverStandard {
        std::int32_t max_hints = 0;
        std::int32_t max_mistakes = 0;
        float max_seconds = 0;
    };
    struct Level {
        std::int64_t id = 0;
        std::int32_t level = 0;
        std::optional<std::string> upper_image_url;
        std::optional<std::string> lower_image_url;
        std::optional<std::string> preview_image_url;
        std::optional<GoldStandard> gold_standard;
        std::optional<SilverStandard> silver_standard;
        std::optional<std::vector<DiffsArr>> diffs_arr;
    };

    // Every level object of text, in order; throws JsonReadError when text is not an array of
    // objects or a value has the wrong kind.
    static std::vector<Level> Read(std::string_view text);
};
