// Const: fixed values shared by the game. The first six never change; the rest are static
// fields that nothing assigns, kept at zero.
#pragma once

#include <cstdint>
#include <string>

struct Const {
    static constexpr std::int32_t maxPlayerhp_CONST = 3;
    static constexpr const char *alllevelstag_CONST = "Level";
    static constexpr const char *unsolvedlstag_CONST = "Unsolved";
    static constexpr const char *completestag_CONST = "Complete";
    static constexpr const char *upperimagename_CONST = "upper_image";
    static constexpr const char *lowerimagename_CONST = "lower_image";

    static inline float autoLoaddelay_CONST = 0;
    static inline float imagesfinishdownloadtime_CONST = 0;
    static inline std::int32_t levelscount_CONST = 0;
    static inline std::int32_t prelevelscount_CONST = 0;
    static inline bool serverjsonvalid_CONST = false;
    static inline std::string a;
    static inline std::string b;
    static inline std::string c;

    static void Reset() {
        autoLoaddelay_CONST = 0;
        imagesfinishdownloadtime_CONST = 0;
        levelscount_CONST = 0;
        prelevelscount_CONST = 0;
        serverjsonvalid_CONST = false;
        a.clear();
        b.clear();
        c.clear();
    }
};
