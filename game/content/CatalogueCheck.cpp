/*
 * Judges a catalogue in stages, writing each verdict as it is reached: loose reading, picture
 * URLs, key counts, strict reading and, on request, the pictures themselves. A reading that fails
 * ends the run, whereas unanswered URLs and unfair levels are only counted, so one run reports
 * them all. Transfers are waited for with TaskPump on the calling thread, which Run binds to the
 * dispatcher before anything else. A picture's failure travels as an exception up to
 * PrintFairness, which makes it that level's FAIL line and goes on with the next.
 */
#include "game/content/CatalogueCheck.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/TextDecoder.h"
#include "engine/media/ImageDecoder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/TaskPump.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/FileUtils.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/Leveldata.h"
#include "game/content/LevelsReader.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/TestJsonFile.h"
#include "game/fairness/LevelFairness.h"

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds TRANSFER_TIMEOUT{CatalogueCheck::TRANSFER_TIMEOUT_SECONDS};
// The pump waits a little longer than the transfer's own time-out, which ends it first.
constexpr std::chrono::seconds PUMP_TIMEOUT = TRANSFER_TIMEOUT + std::chrono::seconds(5);

// A new folder of its own under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    // create_directory returns false without an error when the name is already taken, so the loop
    // draws another number, up to MAX_ATTEMPTS times. A real error ends the loop at once. Either
    // way the constructor does not report failure itself: Path() stays empty, and the user of this
    // object must test for that.
    TemporaryFolder() {
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; !error && attempt < MAX_ATTEMPTS && path_.empty(); ++attempt) {
            fs::path candidate = base / ("glimmerfold-check-" + std::to_string(random()));
            if (fs::create_directory(candidate, error)) {
                path_ = candidate; // made now, so it is ours alone
            }
        }
    }
    ~TemporaryFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) {
            fs::remove_all(path_, ignored);
        }
    }
    // Not copyable, since the first copy to be destroyed would delete the folder while the other
    // still uses it.
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    const fs::path &Path() const { return path_; }

private:
    static constexpr int MAX_ATTEMPTS = 16;
    fs::path path_;
};

// The validity lines; returns how many URLs did not answer.
size_t PrintValidity(const std::vector<Leveldata::Level> &levels, std::ostream &out) {
    size_t unanswered = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        std::array<std::string, TestJsonFile::PICTURE_KINDS> urls =
            TestJsonFile::PictureUrls(levels[i]);
        for (size_t kind = 0; kind < urls.size(); ++kind) {
            bool valid = TestJsonFile::RemoteFileExists(urls[kind]);
            unanswered += valid ? 0 : 1;
            // Each entry on its own line, without the separating space the panel's label uses.
            out << TestJsonFile::ValidityEntry(kind, i, valid).substr(1) << "\n" << std::flush;
        }
    }
    return unanswered;
}

// Decides by the two bytes that open every JPEG file, not by the extension, which is taken from
// the URL and may not match the content. The casts matter: where char is signed, the byte 0xFF
// would compare as -1 and never match. An unreadable file or one under two bytes counts as not
// JPEG.
bool IsJpegFile(const fs::path &path) {
    std::optional<std::string> bytes = AtomicFile::Read(path);
    return bytes && bytes->size() >= 2 && static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
           static_cast<unsigned char>((*bytes)[1]) == 0xD8;
}

TransferBounds Bounds(std::uint64_t max_bytes) {
    TransferBounds bounds(TRANSFER_TIMEOUT);
    bounds.max_bytes = max_bytes;
    return bounds;
}

// Downloads url into folder as the picture `name`; returns the file.
fs::path Download(const std::string &url, const fs::path &folder, const char *name) {
    // The extension never holds a "/" (it starts after the last one), so the file stays in
    // folder whatever the URL says.
    fs::path file = folder / (name + FileUtils::GetExtension(url));
    // Tests the finished path before anything is fetched, so a name that would land outside folder
    // costs no transfer and ends as this level's FAIL line.
    if (file.parent_path() != folder) {
        throw std::runtime_error(std::string(name) + ": the URL gives no usable file name");
    }
    TaskPump::RunUntilDone(HttpClient::Shared().DownloadToFile(
                               url, file, Bounds(LevelsResourceDownloader::MAX_PICTURE_BYTES)),
                           PUMP_TIMEOUT);
    return file;
}

// View hands out a pointer into the texture's pixels instead of a copy, so the LoadedPicture must
// outlive every FairPicture made from it. CheckPictures keeps both pictures as locals until the
// report is done.
struct LoadedPicture {
    std::shared_ptr<Texture> texture;
    bool lossy = false;

    FairPicture View() const {
        return {texture->width, texture->height, 4, texture->rgba.data(), lossy};
    }
};

// Downloads and decodes one picture of at most max_side pixels a side.
LoadedPicture Load(const std::string &url, const fs::path &folder, const char *name, int max_side) {
    // Stays outside the try block so that a transfer error keeps its own message; only a failure
    // after the download is reported as "not a picture we can show".
    fs::path file = Download(url, folder, name);
    try {
        return {ImageDecoder::LoadFile(file.string(), max_side), IsJpegFile(file)};
    } catch (const std::exception &e) {
        throw std::runtime_error(std::string(name) + " is not a picture we can show: " + e.what());
    }
}

std::vector<FairDifference> Differences(const AbstractLevelInfo &level) {
    std::vector<FairDifference> diffs;
    for (const LevelDiffs &d : level.DiffsArray) {
        FairDifference diff{{}, {d.Center.X, d.Center.Y}};
        for (const LevelCoord &dot : d.Dots) {
            diff.dots.push_back({dot.X, dot.Y});
        }
        diffs.push_back(std::move(diff));
    }
    return diffs;
}

// The fairness line of one level, after "level <Id>: ".
std::string CheckPictures(const AbstractLevelInfo &level, const fs::path &folder) {
    // Comes before the downloads: a level with the wrong number of differences fails without
    // fetching its pictures.
    if (level.DiffsArray.size() != LevelCatalogue::PLAYABLE_DIFFERENCES) {
        return "FAIL " + std::to_string(level.DiffsArray.size()) + " differences (" +
               std::to_string(LevelCatalogue::PLAYABLE_DIFFERENCES) + " needed)";
    }
    constexpr int LEVEL_SIDE = DisplayerUtils::MAX_LEVEL_PICTURE_SIDE;
    LoadedPicture upper = Load(level.UpperImageURL, folder,
                               LevelsResourceDownloader::UPPER_IMAGE_FILE_NAME, LEVEL_SIDE);
    LoadedPicture lower = Load(level.LowerImageURL, folder,
                               LevelsResourceDownloader::LOWER_IMAGE_FILE_NAME, LEVEL_SIDE);
    // The preview takes no part in the fairness judgement. It is loaded because a preview that
    // cannot be fetched or decoded within its own side limit must fail the level too, which
    // happens through the exception Load throws.
    LoadedPicture preview =
        Load(level.PreviewImageURL, folder, LevelsResourceDownloader::PREVIEW_IMAGE_FILE_NAME,
             DisplayerUtils::MAX_PREVIEW_PICTURE_SIDE);
    FairnessReport report = LevelFairness::Check(upper.View(), lower.View(), Differences(level));
    if (!report.fair) {
        return "FAIL " + report.fault;
    }
    std::ostringstream line;
    // A passing line has to begin with "ok", because PrintFairness counts levels by that prefix.
    line << "ok (" << upper.texture->width << "x" << upper.texture->height << ", preview "
         << preview.texture->width << "x" << preview.texture->height << ", visible pixels";
    for (int visible : report.visible) {
        line << ' ' << visible;
    }
    line << ")";
    return line.str();
}

// One line per level; returns how many levels are not fair.
size_t PrintFairness(const LevelList &levels, std::ostream &out) {
    TemporaryFolder temp;
    if (temp.Path().empty()) {
        out << "pictures: FAIL no temporary folder can be made\n";
        // With nowhere to put the pictures no level can be judged, so each one counts as unfair.
        return levels.size();
    }
    size_t unfair = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        fs::path folder = temp.Path() / std::to_string(i);
        std::string line;
        std::error_code error;
        fs::create_directories(folder, error);
        try {
            // A folder that cannot be made becomes the level's FAIL line, and CheckPictures is not
            // called.
            line = error ? "FAIL cannot make " + folder.string() + ": " + error.message()
                         : CheckPictures(*levels[i], folder);
        } catch (const std::exception &e) {
            line = std::string("FAIL ") + e.what();
        }
        // Removing the folder after each level keeps at most one level's pictures on disk, unless
        // a removal fails; TemporaryFolder then tries again at the end. This reuses `error`, so it
        // must follow the building of the line, which reads the earlier value.
        fs::remove_all(folder, error);
        // rfind with position 0 tests only the start of the line: "ok (800x600, ..." adds 0, "FAIL
        // 4 differences ..." adds 1.
        unfair += line.rfind("ok", 0) == 0 ? 0 : 1;
        out << "level " << levels[i]->Id << ": " << line << "\n" << std::flush;
    }
    return unfair;
}

} // namespace

std::optional<std::string> CatalogueCheck::ReadSource(const std::string &file_or_url,
                                                      std::string &error) {
    if (HttpClient::IsAllowedUrl(file_or_url)) {
        try {
            std::string body =
                TaskPump::RunUntilDone(HttpClient::Shared().GetText(
                                           file_or_url, Bounds(LevelsReader::MAX_CATALOGUE_BYTES)),
                                       PUMP_TIMEOUT);
            return TextDecoder::DecodeToUtf8(body);
        } catch (const std::exception &e) {
            error = e.what();
            return std::nullopt;
        }
    }
    if (file_or_url.find("://") != std::string::npos) {
        error = "only http:// and https:// catalogue URLs are fetched: " + file_or_url;
        return std::nullopt;
    }
    std::error_code size_error;
    // The size is asked for first, so an oversized file is refused without being read into memory.
    // A URL gets the same limit through Bounds.
    std::uintmax_t size = fs::file_size(file_or_url, size_error);
    if (size_error) {
        error = "cannot read " + file_or_url + ": " + size_error.message();
        return std::nullopt;
    }
    if (size > LevelsReader::MAX_CATALOGUE_BYTES) {
        error = file_or_url + " is larger than " +
                std::to_string(LevelsReader::MAX_CATALOGUE_BYTES) + " bytes";
        return std::nullopt;
    }
    std::optional<std::string> text = AtomicFile::Read(file_or_url, &error);
    if (!text) {
        return std::nullopt;
    }
    return TextDecoder::DecodeToUtf8(*text);
}

int CatalogueCheck::Run(const std::string &file_or_url, bool pictures, std::ostream &out) {
    // Must precede ReadSource, which may already pump a transfer on this thread.
    MainThreadDispatcher::Instance().BindToCurrentThread();
    std::string error;
    std::optional<std::string> text = ReadSource(file_or_url, error);
    if (!text) {
        out << "catalogue: FAIL " << error << "\n";
        return 1;
    }

    // The text is read twice on purpose: the loose records feed the URL checks and key counts, so
    // a catalogue that the strict reading rejects still gets those lines first.
    std::vector<Leveldata::Level> loose;
    try {
        loose = Leveldata::Read(*text);
    } catch (const std::exception &e) {
        out << "loose reading: FAIL " << e.what() << "\n";
        return 1;
    }
    out << TestJsonFile::TotalText(loose.size()) << "\n";
    size_t unanswered = PrintValidity(loose, out);
    for (const TestJsonFile::KeyCount &key : TestJsonFile::CountKeys(loose)) {
        out << key.label_text << key.count << "\n";
    }

    LevelList levels;
    try {
        levels = LevelCatalogue::ReadLevelInfos(*text);
        out << "strict reading: ok\n";
    } catch (const std::exception &e) {
        out << "strict reading: FAIL " << e.what() << "\n";
        // Ends here even when pictures were asked for, since PrintFairness needs the strict
        // records. The last line is then the strict verdict, with no "catalogue:" summary.
        return 1;
    }
    // Without pictures the count is 0, so the result rests on the URLs alone.
    size_t unfair = pictures ? PrintFairness(levels, out) : 0;
    if (unanswered == 0 && unfair == 0) {
        out << "catalogue: ok\n";
        return 0;
    }
    // Both counts are printed even if one is zero, for example "catalogue: FAIL 0 picture URLs do
    // not answer, 1 levels are not fair".
    out << "catalogue: FAIL " << unanswered << " picture URLs do not answer";
    if (pictures) {
        out << ", " << unfair << " levels are not fair";
    }
    out << "\n";
    return 1;
}
