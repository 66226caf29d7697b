/*
 * Chooses the source of the catalogue text: the local file while the last update is recent,
 * otherwise the server, with the local file as fallback. Update makes the choice and turns
 * failures of the stamp, the file and the transfer into a fallback or nullopt. The stored text and
 * its timestamp are the state kept between runs.
 */
#include "game/content/LevelsUpdater.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/TextDecoder.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/LevelsReader.h"

#include <stdexcept>

LevelsUpdater::LevelsUpdater()
    : lastUpdateTimeUpdater(DataDirectories::InData(LastUpdateFileName).string()) {}

Task<std::optional<std::string>> LevelsUpdater::Update() {
    try {
        // With a recent stamp but an unreadable file, the read throws and the result is nullopt,
        // without asking the server.
        if (!ShouldUpdateLevels(ReadLastUpdateTime())) {
            co_return ReadLevelsFromFile();
        }
    } catch (const std::exception &) {
        co_return std::nullopt;
    }

    std::optional<std::string> received;
    try {
        received = co_await ReadLevelsFromServer();
    } catch (const std::exception &) {
        // No network, DNS, TLS, an error status or a cut body: keep playing the local copy.
    }
    // A body that arrives but is no catalogue counts as a failed transfer, so it does not replace
    // the local copy.
    if (!received || !LevelCatalogue::IsValidCatalogue(*received)) {
        co_return LocalCopy();
    }

    try {
        // The text goes before the timestamp: in the reverse order, a failed write would make the
        // old file look fresh.
        WriteLevelsToFile(*received);
        WriteLastUpdateTime();
    } catch (const std::exception &) {
        // Not stored: the text still serves this start, and the old timestamp makes the next
        // start fetch again.
    }
    co_return received;
}

bool LevelsUpdater::ShouldUpdateLevels(TimeUpdater::LocalTime lastUpdateTime) const {
    // The ratio of 60 makes the unit minutes with a fraction, so 90 seconds count as 1.5.
    std::chrono::duration<double, std::ratio<60>> age =
        TimeUpdater::CurrentLocalTime() - lastUpdateTime;
    return age.count() >= UpdateRequiredDeltaMinutes;
}

Task<std::string> LevelsUpdater::ReadLevelsFromServer() {
    LevelsReader reader;
    co_return co_await reader.Read();
}

void LevelsUpdater::WriteLevelsToFile(const std::string &levels) {
    DataDirectories::EnsureDataDirectory();
    IoResult written = AtomicFile::Write(DataDirectories::InData(LevelsFileName),
                                         TextDecoder::StripUtf8Bom(levels));
    if (!written) {
        throw std::runtime_error(written.error);
    }
}

std::string LevelsUpdater::ReadLevelsFromFile() {
    std::string error;
    std::optional<std::string> content =
        AtomicFile::Read(DataDirectories::InData(LevelsFileName), &error);
    if (!content) {
        throw std::runtime_error(error);
    }
    return TextDecoder::DecodeToUtf8(*content);
}

TimeUpdater::LocalTime LevelsUpdater::ReadLastUpdateTime() {
    return lastUpdateTimeUpdater.ReadLast();
}

void LevelsUpdater::WriteLastUpdateTime() {
    lastUpdateTimeUpdater.UpdateToCurrent();
}

// Leaves the timestamp alone, so after a failed fetch the next start asks the server again.
std::optional<std::string> LevelsUpdater::LocalCopy() {
    try {
        return ReadLevelsFromFile();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
