// Fuzz target: a level's saved state (CurrentData.json) as a damaged disk or an edited file may
// hold it, through the reading, the reconciling the level cell relies on and a write back.
// Outcome for any input: a state, nothing, or a reading error; never a crash or a sanitizer
// report, and a reconciled state always reads back as itself.
#include "game/content/CurrentLevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    std::optional<CurrentLevelData> state;
    try {
        state = CurrentLevelFile::Reconcile(CurrentLevelFile::Parse(text));
    } catch (const std::runtime_error &) {
        return 0; // not a saved state: the cell shows the level as never played
    }
    if (state) {
        std::optional<CurrentLevelData> again =
            CurrentLevelFile::Reconcile(CurrentLevelFile::Parse(CurrentLevelFile::Serialize(*state)));
        if (!again || CurrentLevelFile::Serialize(*again) != CurrentLevelFile::Serialize(*state)) {
            std::abort(); // a state the game accepted did not survive its own write and read
        }
    }
    return 0;
}
