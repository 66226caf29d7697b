// The level image downloader against a real HTTP server on 127.0.0.1: which pictures are
// fetched (by their markers), what a failure leaves behind, and how the walk goes on.
#include "game/content/LevelsResourceDownloader.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/net/TaskPump.h"
#include "game/content/LevelInfo.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPictures.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/GameTest.h"

#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using content_fixtures::JpegBytes;
using content_fixtures::PngBytes;

// Drives the image downloader against a loopback server and a temporary data folder, then judges
// it by three things: the level or error that DownloadNext gives, the files left under
// Levels/{id}, and the server's request counts. A test builds levels with ServedLevel, replaces a
// route or URL to bring about a failure, and calls Next once for each step of the walk it checks.
// A second downloader over the same folder stands for the next app start, since the markers on
// disk are what carries over. The data directory and the two time bounds are process-wide, so the
// fixture resets them after each test.
class LevelsResourceDownloaderTest : public GameTest {
protected:
    LevelsResourceDownloaderTest() { DataDirectories::SetDataDirectory(data.Path()); }
    // Some tests lower the static time bounds to one second; without this reset, later tests in
    // the same process would run under those short limits. This body runs before the members are
    // destroyed, so the data directory setting is cleared while the temporary folder still exists.
    ~LevelsResourceDownloaderTest() override {
        DataDirectories::SetDataDirectory({});
        LevelsResourceDownloader::DOWNLOAD_TIMEOUT_SECONDS = 30;
        LevelsResourceDownloader::PICTURE_TRANSFER_SECONDS = 120;
    }

    // A level whose pictures are served at /{id}/upper.png, /{id}/lower.jpg, /{id}/preview.jpg.
    std::shared_ptr<AbstractLevelInfo> ServedLevel(int id) {
        auto level = std::make_shared<LevelInfo>();
        level->Id = id;
        level->UpperImageURL = server.Url("/" + std::to_string(id) + "/upper.png");
        level->LowerImageURL = server.Url("/" + std::to_string(id) + "/lower.jpg");
        level->PreviewImageURL = server.Url("/" + std::to_string(id) + "/preview.jpg");
        // The id goes into the picture makers, so a test can rebuild the exact bytes it expects:
        // level 4's upper picture is PngBytes(8, 6, 4) again. These are the good answers; a test
        // that wants a bad one registers it for the same path after calling ServedLevel, and that
        // later answer is the one served.
        server.AddFile("/" + std::to_string(id) + "/upper.png", PngBytes(8, 6, id));
        server.AddFile("/" + std::to_string(id) + "/lower.jpg", JpegBytes(8, 6, id));
        server.AddFile("/" + std::to_string(id) + "/preview.jpg", JpegBytes(4, 3, id));
        return level;
    }

    // Sums the three standard paths of ServedLevel only. A request to a changed URL, such as
    // /6/preview-v2.jpg, is not counted here and has to be asked for by its own path.
    int Requests(int id) {
        std::string prefix = "/" + std::to_string(id);
        return server.RequestCount(prefix + "/upper.png") +
               server.RequestCount(prefix + "/lower.jpg") +
               server.RequestCount(prefix + "/preview.jpg");
    }

    fs::path Folder(int id) { return data / ("Levels/" + std::to_string(id)); }

    // A missing file reads as nothing rather than as an empty text, so comparing the result with
    // expected bytes also proves that the file exists.
    std::optional<std::string> File(int id, const char *name) {
        return AtomicFile::Read(Folder(id) / name);
    }

    // Runs DownloadNext to its end: the level, or nothing when it failed (error in *failure).
    std::shared_ptr<AbstractLevelInfo> Next(LevelsResourceDownloader &downloader,
                                            std::string *failure = nullptr) {
        Task<std::shared_ptr<AbstractLevelInfo>> next = downloader.DownloadNext();
        try {
            // A failed download surfaces here as an exception from the finished task. The 20
            // seconds are shorter than the 30 and 120 second bounds the fixture puts back, so a
            // test about a stall or a trickle must first lower the matching bound to see the
            // downloader itself end the transfer.
            return TaskPump::RunUntilDone(next, std::chrono::seconds(20));
        } catch (const std::exception &e) {
            // A null level means either a failure or the end of the list, and only this text tells
            // the two apart. It is written on failure alone, so the caller must pass in an empty
            // string.
            if (failure) {
                *failure = e.what();
            }
            return nullptr;
        }
    }

    // The list is const but its levels are shared pointers to mutable objects. A test can
    // therefore change a URL through its own pointer and hand the same level to a second
    // downloader.
    static std::shared_ptr<const LevelList> List(LevelList levels) {
        return std::make_shared<const LevelList>(std::move(levels));
    }

    // True when the level's folder holds only pictures and markers under their own names: no
    // transfer's or write's stand-in (".upper_image.png.part.PID.N") and nothing else.
    bool NoTemporaryFilesLeft(int id) {
        const std::set<std::string> final_stems = {
            "upper_image",           "lower_image",           "preview_image",
            "upper_last_downloaded", "lower_last_downloaded", "preview_last_downloaded"};
        // Iterating a folder that does not exist throws, so this check also needs the downloader
        // to have created the level's folder, even when no picture was kept.
        for (const auto &entry : fs::directory_iterator(Folder(id))) {
            std::string name = entry.path().filename().string();
            // Names are compared up to their first dot. "upper_image.png" gives "upper_image" and
            // passes, while ".upper_image.png.part.PID.N" starts with a dot, gives an empty stem
            // and is reported.
            if (!final_stems.contains(name.substr(0, name.find('.')))) {
                ADD_FAILURE() << "left behind: " << name;
                return false;
            }
        }
        return true;
    }

    TempDir data;
    LoopbackHttpServer server;
};

TEST_F(LevelsResourceDownloaderTest, NullListIsAnArgumentError) {
    try {
        // The constructor itself must throw. FAIL is reached only when it returns, so an error
        // delayed until the first DownloadNext would not satisfy this test.
        LevelsResourceDownloader downloader(nullptr);
        FAIL() << "a null list was accepted";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "levels: ");
    }
}

TEST_F(LevelsResourceDownloaderTest, EmptyListEndsAtOnce) {
    LevelsResourceDownloader downloader(List({}));
    std::string failure;
    EXPECT_EQ(Next(downloader, &failure), nullptr);
    EXPECT_EQ(failure, "");
    // The index starts at -1 and moves only when a level is taken, so an empty list leaves it
    // there. After two levels it stands at 1.
    EXPECT_EQ(downloader.currentLevel, -1);
}

TEST_F(LevelsResourceDownloaderTest, FirstDownloadStoresPicturesNamedByTheirUrlsAndMarkers) {
    auto level = ServedLevel(4);
    LevelsResourceDownloader downloader(List({level}));
    EXPECT_EQ(Next(downloader), level);
    EXPECT_EQ(File(4, "upper_image.png"), PngBytes(8, 6, 4));
    EXPECT_EQ(File(4, "lower_image.jpg"), JpegBytes(8, 6, 4));
    EXPECT_EQ(File(4, "preview_image.jpg"), JpegBytes(4, 3, 4));
    // The marker holds the URL exactly, with no line end added; a later start compares against
    // this text to decide whether to fetch.
    EXPECT_EQ(File(4, "upper_last_downloaded.txt"), level->UpperImageURL);
    EXPECT_EQ(File(4, "lower_last_downloaded.txt"), level->LowerImageURL);
    EXPECT_EQ(File(4, "preview_last_downloaded.txt"), level->PreviewImageURL);
    EXPECT_TRUE(NoTemporaryFilesLeft(4));
    // The only level has been handed out, so a further call reports the end of the list with null
    // instead of starting over.
    EXPECT_EQ(Next(downloader), nullptr);
}

TEST_F(LevelsResourceDownloaderTest, MatchingMarkersMakeNoRequestAtAll) {
    auto level = ServedLevel(5);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);
    ASSERT_EQ(Requests(5), 3);

    // A new downloader has no memory of the first one. The request count can stay at 3 only
    // because the markers and pictures on disk are enough to skip all three transfers.
    LevelsResourceDownloader again(List({level}));
    EXPECT_EQ(Next(again), level);
    EXPECT_EQ(Requests(5), 3);
}

TEST_F(LevelsResourceDownloaderTest, OnlyAChangedPreviewIsFetchedAgain) {
    auto level = ServedLevel(6);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);

    // The new URL carries a query, which must stay out of the file name but in the marker: the
    // picture is still stored as preview_image.jpg, while the marker records the whole URL
    // including "?v=2".
    level->PreviewImageURL = server.Url("/6/preview-v2.jpg?v=2");
    server.AddFile("/6/preview-v2.jpg", JpegBytes(5, 5, 99));
    LevelsResourceDownloader again(List({level}));
    EXPECT_EQ(Next(again), level);
    EXPECT_EQ(server.RequestCount("/6/upper.png"), 1);
    EXPECT_EQ(server.RequestCount("/6/lower.jpg"), 1);
    EXPECT_EQ(server.RequestCount("/6/preview-v2.jpg"), 1);
    EXPECT_EQ(File(6, "preview_image.jpg"), JpegBytes(5, 5, 99));
    EXPECT_EQ(File(6, "preview_last_downloaded.txt"), level->PreviewImageURL);
}

// One state of the upper picture before a second start: what its marker says, whether its file is
// still there, and whether that must lead to another request.
struct MarkerCase {
    const char *name;
    std::string marker_suffix; // appended to the right URL in the stored marker
    bool delete_picture;
    bool downloads;
};

class LevelsResourceDownloaderMarkerTest : public LevelsResourceDownloaderTest,
                                           public ::testing::WithParamInterface<MarkerCase> {};

// The first run creates valid files, then the marker is overwritten and the picture possibly
// removed. Whatever the starting state, the second run must end with the right picture and a
// marker equal to the URL.
TEST_P(LevelsResourceDownloaderMarkerTest, WhenThePictureIsFetchedAgain) {
    auto level = ServedLevel(7);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);
    ASSERT_TRUE(AtomicFile::Write(Folder(7) / "upper_last_downloaded.txt",
                                  level->UpperImageURL + GetParam().marker_suffix));
    if (GetParam().delete_picture) {
        fs::remove(Folder(7) / "upper_image.png");
    }

    LevelsResourceDownloader again(List({level}));
    EXPECT_EQ(Next(again), level);
    // The first run already made one request, so 2 means the picture was fetched again and 1 means
    // the stored one was used.
    EXPECT_EQ(server.RequestCount("/7/upper.png"), GetParam().downloads ? 2 : 1);
    EXPECT_EQ(File(7, "upper_image.png"), PngBytes(8, 6, 7));
    EXPECT_EQ(File(7, "upper_last_downloaded.txt"), level->UpperImageURL);
}

// The marker must match the URL to the last character: a trailing line end alone causes a new
// fetch. A matching marker is still not enough by itself, as the last row shows, because the
// picture file must exist too.
INSTANTIATE_TEST_SUITE_P(Markers, LevelsResourceDownloaderMarkerTest,
                         ::testing::Values(MarkerCase{"SameUrl", "", false, false},
                                           MarkerCase{"UrlWithLineEnd", "\n", false, true},
                                           MarkerCase{"OtherUrl", "?old", false, true},
                                           MarkerCase{"SameUrlButPictureGone", "", true, true}),
                         [](const ::testing::TestParamInfo<MarkerCase> &param_info) {
                             return param_info.param.name;
                         });

// A failed transfer is not an error in itself. The level is given as long as all three pictures
// are present under their expected names afterwards, here thanks to the first run.
TEST_F(LevelsResourceDownloaderTest, FailedUpperWithAllFilesPresentStillGivesTheLevel) {
    auto level = ServedLevel(8);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);

    level->UpperImageURL = server.Url("/8/upper-new.png"); // not served: 404
    LevelsResourceDownloader again(List({level}));
    EXPECT_EQ(Next(again), level);
    // The earlier picture stays whole and the marker still names it, so the next start retries.
    EXPECT_EQ(File(8, "upper_image.png"), PngBytes(8, 6, 8));
    EXPECT_EQ(File(8, "upper_last_downloaded.txt"), server.Url("/8/upper.png"));
}

// Unlike a failed upper picture whose new URL keeps its .png ending, this change of ending moves
// the expected file name. The old lower_image.jpg is still on disk but does not count, so the
// level fails.
TEST_F(LevelsResourceDownloaderTest, ExistenceCheckLooksForEachPicturesOwnExtension) {
    auto level = ServedLevel(9);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);
    ASSERT_TRUE(File(9, "upper_image.png") && File(9, "lower_image.jpg"));

    // The lower picture moves to a .png URL that fails: no lower_image.png exists.
    level->LowerImageURL = server.Url("/9/missing.png");
    LevelsResourceDownloader again(List({level}));
    std::string failure;
    EXPECT_EQ(Next(again, &failure), nullptr);
    EXPECT_NE(failure, "");
    EXPECT_FALSE(File(9, "lower_image.png"));
}

// One failing picture neither stops the other two of its level nor ends the walk; the error
// belongs to that one call of DownloadNext.
TEST_F(LevelsResourceDownloaderTest, NeverDownloadedLevelWithFailingLowerFailsAndTheNextGoesOn) {
    auto broken = ServedLevel(10);
    broken->LowerImageURL = server.Url("/404");
    auto good = ServedLevel(11);
    LevelsResourceDownloader downloader(List({broken, good}));

    std::string failure;
    EXPECT_EQ(Next(downloader, &failure), nullptr);
    EXPECT_NE(failure, "");
    // The other two pictures ran to their end; the failed one left nothing under its name.
    EXPECT_TRUE(File(10, "upper_image.png"));
    EXPECT_TRUE(File(10, "preview_image.jpg"));
    EXPECT_FALSE(File(10, "lower_image.jpg"));
    EXPECT_FALSE(File(10, "lower_last_downloaded.txt"));

    EXPECT_EQ(Next(downloader), good);
    // The failed level used up index 0, so the good one is at 1. A failure moves the walk forward
    // and is not tried again by the same downloader.
    EXPECT_EQ(downloader.currentLevel, 1);
    EXPECT_EQ(Next(downloader), nullptr);
}

TEST_F(LevelsResourceDownloaderTest, CutTransferNeverLeavesAPartialPicture) {
    auto level = ServedLevel(12);
    // The body is a complete picture, but the announced length is 1000 bytes more than what is
    // sent. Decoding alone would accept it, so it must be refused because the transfer ended
    // short.
    server.AddDropped("/12/upper.png", PngBytes(64, 64, 12), PngBytes(64, 64, 12).size() + 1000);
    LevelsResourceDownloader downloader(List({level}));
    EXPECT_EQ(Next(downloader), nullptr);
    EXPECT_FALSE(File(12, "upper_image.png"));
    EXPECT_FALSE(File(12, "upper_last_downloaded.txt"));
    EXPECT_TRUE(NoTemporaryFilesLeft(12));
}

TEST_F(LevelsResourceDownloaderTest, StalledTransferIsCutOffAndTheNextLevelFollows) {
    // One second is far below the 15 seconds of silence served here, so the downloader's own limit
    // ends the transfer before the server does and well within the 20 seconds Next waits.
    LevelsResourceDownloader::DOWNLOAD_TIMEOUT_SECONDS = 1;
    auto stalled = ServedLevel(13);
    // Headers, then not one byte of the body.
    server.AddStalled("/13/upper.png", "", 100000, std::chrono::seconds(15));
    auto good = ServedLevel(14);
    LevelsResourceDownloader downloader(List({stalled, good}));

    EXPECT_EQ(Next(downloader), nullptr);
    EXPECT_FALSE(File(13, "upper_image.png"));
    EXPECT_EQ(Next(downloader), good);
}

TEST_F(LevelsResourceDownloaderTest, UrlsThatAreNotHttpAreNeverFetched) {
    // A real picture on the device: only the scheme checks keep it from being "downloaded".
    ASSERT_TRUE(AtomicFile::Write(data / "secret.png", PngBytes(8, 6, 1)));
    auto level = ServedLevel(15);
    level->UpperImageURL = "file://" + (data / "secret.png").string();
    level->PreviewImageURL = "ftp://127.0.0.1/preview.jpg";
    LevelsResourceDownloader downloader(List({level}));
    EXPECT_EQ(Next(downloader), nullptr);
    EXPECT_FALSE(File(15, "upper_image.png"));
    EXPECT_FALSE(File(15, "preview_image.jpg"));
}

TEST_F(LevelsResourceDownloaderTest, ATricklingPictureIsCutAtItsTotalTimeAndTheNextLevelFollows) {
    LevelsResourceDownloader::PICTURE_TRANSFER_SECONDS = 1;
    auto trickling = ServedLevel(16);
    // One byte every 100 ms would need 10000 seconds for the whole body. The stall limit stays at
    // 30 seconds and bytes keep coming, so only the one-second total bound can end this transfer.
    server.AddTrickle("/16/preview.jpg", 100000, std::chrono::milliseconds(100));
    auto good = ServedLevel(17);
    LevelsResourceDownloader downloader(List({trickling, good}));

    std::string failure;
    EXPECT_EQ(Next(downloader, &failure), nullptr);
    EXPECT_NE(failure, "");
    EXPECT_FALSE(File(16, "preview_image.jpg"));
    EXPECT_FALSE(File(16, "preview_last_downloaded.txt"));
    EXPECT_TRUE(NoTemporaryFilesLeft(16));
    EXPECT_EQ(Next(downloader), good);
}

// A picture that decodes whole, with bytes after its end that take it over the 16 MB cap.
std::string PaddedPicture() {
    // The length is the cap plus the picture's own size, so it is over the limit even if exactly
    // the cap were allowed. As the picture part decodes, the size is the only ground for refusal.
    return PngBytes(8, 6, 18) + std::string(LevelsResourceDownloader::MAX_PICTURE_BYTES, '\0');
}

// What a broken proxy, a captive portal or a hostile host may answer with 200 for a picture:
// none of it is kept, no marker is written, so the next start tries again.
struct RefusedPicture {
    const char *name;
    const char *path; // which of the level's three pictures
    // Called after ServedLevel with the full path, so it replaces one good answer and leaves the
    // other two pictures of the level valid.
    std::function<void(LoopbackHttpServer &, const std::string &)> serve;
};

class LevelsResourceDownloaderRefusalTest : public LevelsResourceDownloaderTest,
                                            public ::testing::WithParamInterface<RefusedPicture> {};

TEST_P(LevelsResourceDownloaderRefusalTest, IsNotKeptAndLeavesNoMarker) {
    auto level = ServedLevel(18);
    GetParam().serve(server, std::string("/18/") + GetParam().path);
    LevelsResourceDownloader downloader(List({level}));
    std::string failure;
    EXPECT_EQ(Next(downloader, &failure), nullptr);
    EXPECT_NE(failure, "");
    // The file names follow from the served path: "lower.jpg" splits into "lower" and ".jpg",
    // which gives lower_image.jpg and lower_last_downloaded.txt.
    std::string stem =
        std::string(GetParam().path).substr(0, std::string(GetParam().path).find('.'));
    std::string extension = std::string(GetParam().path).substr(stem.size());
    EXPECT_FALSE(File(18, (stem + "_image" + extension).c_str())) << failure;
    EXPECT_FALSE(File(18, (stem + "_last_downloaded.txt").c_str()));
    EXPECT_TRUE(NoTemporaryFilesLeft(18));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LevelsResourceDownloaderRefusalTest,
    ::testing::Values(
        RefusedPicture{"LoginPage", "upper.png",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           s.AddFile(path, "<html><body>Log in to the hotel Wi-Fi</body></html>",
                                     "text/html");
                       }},
        RefusedPicture{"JpegCutShort", "lower.jpg",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // Half a JPEG still starts with a valid header, so a check of the first
                           // bytes or of the dimensions alone would let it through.
                           std::string whole = JpegBytes(64, 48, 3);
                           s.AddFile(path, whole.substr(0, whole.size() / 2), "image/jpeg");
                       }},
        RefusedPicture{"PngCutShort", "upper.png",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // A PNG ends with a 12-byte end chunk, so dropping 40 bytes removes
                           // that chunk and some of the data before it while the header stays
                           // intact. The announced length matches the shortened body, so the
                           // transfer itself looks complete.
                           std::string whole = PngBytes(64, 48, 3);
                           s.AddFile(path, whole.substr(0, whole.size() - 40), "image/png");
                       }},
        RefusedPicture{"PreviewOf20000Square", "preview.jpg",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // 20000 by 20000 is 400 million pixels, about 1.6 GB at four bytes
                           // each, so the dimensions have to be refused before such a picture is
                           // decoded in full.
                           s.AddFile(path, test_pictures::BlankPng(20000, 20000));
                       }},
        RefusedPicture{"PreviewWiderThan1024", "preview.jpg",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // One pixel over the preview limit in width, with a height of only 8,
                           // so neither the byte size nor the height can be the reason for
                           // refusal.
                           s.AddFile(path, test_pictures::BlankPng(1025, 8));
                       }},
        RefusedPicture{"LevelPictureWiderThan4096", "lower.jpg",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // The upper limit for a level picture is larger than for a preview:
                           // 4097 is the first width refused here, against 1025 there.
                           s.AddFile(path, test_pictures::BlankPng(4097, 8));
                       }},
        RefusedPicture{"AnnouncedOver16MB", "upper.png",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           s.AddFile(path, PaddedPicture());
                       }},
        RefusedPicture{"UnannouncedOver16MB", "upper.png",
                       [](LoopbackHttpServer &s, const std::string &path) {
                           // A chunked answer carries no total length, so the excess can be
                           // noticed only by counting bytes as they arrive. The announced case can
                           // be refused from its headers.
                           s.AddChunked(path, PaddedPicture());
                       }}),
    [](const ::testing::TestParamInfo<RefusedPicture> &param_info) {
        return param_info.param.name;
    });

// A page answered with 200 is treated like a failed request: the old picture and marker stay and
// the level is still given. The marker names the old URL, so it will not match at the next start
// and the new picture is tried again.
TEST_F(LevelsResourceDownloaderTest, ARefusedNewPictureKeepsTheLocalCopyAndItsMarker) {
    auto level = ServedLevel(19);
    LevelsResourceDownloader first(List({level}));
    ASSERT_EQ(Next(first), level);

    level->UpperImageURL = server.Url("/19/portal.png");
    server.AddFile("/19/portal.png", "<html>portal</html>", "text/html");
    LevelsResourceDownloader again(List({level}));
    EXPECT_EQ(Next(again), level);
    EXPECT_EQ(File(19, "upper_image.png"), PngBytes(8, 6, 19));
    EXPECT_EQ(File(19, "upper_last_downloaded.txt"), server.Url("/19/upper.png"));
}

} // namespace
