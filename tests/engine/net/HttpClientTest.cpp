/*
 * Drives HttpClient against a loopback server and checks what each request returns, throws, stores
 * on disk and sends over the wire. A test gives the server a path, starts a request that yields a
 * Task, and pumps the dispatcher on its own thread until the task ends. Failures come back as
 * HttpError values through FailureOf, where status 0 means the request failed without a usable
 * HTTP status. The folder listing and the server's request counts then show what a result alone
 * cannot: leftover temporary files and requests that should never have been sent.
 */
#include "engine/net/HttpClient.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TextDecoder.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/TaskPump.h"
#include "engine/net/WhenAll.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// GoogleTest builds a new fixture for each test, so request counts start at zero and the folder
// starts empty.
class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        // The dispatcher is shared by the whole process. Binding makes this thread the one that
        // tasks resume on, and clearing keeps callbacks queued by an earlier test out of this one.
        MainThreadDispatcher::Instance().BindToCurrentThread();
        MainThreadDispatcher::Instance().Clear();
    }

    // The failure of task, which must fail with HttpError.
    template <class T> HttpError FailureOf(Task<T> task) {
        // Only HttpError is turned into a value. Another exception type leaves this method and
        // fails the test.
        try {
            TaskPump::RunUntilDone(task, 20s);
        } catch (const HttpError &e) {
            return e;
        }
        // ADD_FAILURE records the failure and carries on, so a value must still be returned; -1
        // equals none of the statuses the tests expect.
        ADD_FAILURE() << "the request did not fail";
        return HttpError(-1, "no failure");
    }

    // Every name in the folder, temporary files included.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // literal lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    LoopbackHttpServer server; // declared first: outlives the client
    // Members are destroyed in reverse order, so the folder is still there while the client ends
    // its transfers and removes their files.
    TempDir dir;
    HttpClient client;
};

TEST_F(HttpClientTest, GetTextGivesTheBodyAndResumesOnTheMainThread) {
    server.AddFile("/apps/glimmerfold/levels_internal.json", "[{\"id\": 1}]", "application/json");
    std::thread::id resumed;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda is kept in
    // a local that outlives the task.
    auto fetch = [&]() -> Task<std::string> {
        std::string text =
            co_await client.GetText(server.Url("/apps/glimmerfold/levels_internal.json"));
        // Runs after the await, so it records the thread that continued the coroutine, not the one
        // that started it.
        resumed = std::this_thread::get_id();
        co_return text;
    };
    EXPECT_EQ(TaskPump::RunUntilDone(fetch()), "[{\"id\": 1}]");
    EXPECT_EQ(resumed, std::this_thread::get_id());
    EXPECT_EQ(server.RequestCount("/apps/glimmerfold/levels_internal.json"), 1);
}

TEST_F(HttpClientTest, GzipBodiesArriveAndAreStoredDecompressed) {
    EXPECT_EQ(TaskPump::RunUntilDone(client.GetText(server.Url("/gzip"))),
              LoopbackHttpServer::GZIP_PLAIN_BODY);
    // The stored file is compared with the plain text too, so writing the compressed bytes to disk
    // would fail here.
    TaskPump::RunUntilDone(client.DownloadToFile(server.Url("/gzip"), dir / "levels.json"));
    EXPECT_EQ(AtomicFile::Read(dir / "levels.json").value_or(""),
              LoopbackHttpServer::GZIP_PLAIN_BODY);
}

TEST_F(HttpClientTest, EmptyAndByteOrderMarkBodies) {
    EXPECT_EQ(TaskPump::RunUntilDone(client.GetText(server.Url("/empty"))), "");
    std::string raw = TaskPump::RunUntilDone(client.GetText(server.Url("/bom")));
    EXPECT_EQ(raw, "\xEF\xBB\xBF[]") << "bytes come as sent";
    // The client passes on all five bytes, and the decoder drops the three-byte mark, leaving two.
    EXPECT_EQ(TextDecoder::DecodeToUtf8(raw), "[]");

    TaskPump::RunUntilDone(client.DownloadToFile(server.Url("/empty"), dir / "empty.bin"));
    // The fallback text tells a missing file from an empty one; with an empty fallback both would
    // pass.
    EXPECT_EQ(AtomicFile::Read(dir / "empty.bin").value_or("<missing>"), "");
}

TEST_F(HttpClientTest, ErrorStatusesFailWithTheirStatus) {
    // Each status is tried as text and as a file, since the two calls deliver their bodies
    // differently. The unregistered path gets the server's 404.
    for (auto [path, status] : {std::pair{"/404", 404L}, {"/500", 500L}, {"/unknown", 404L}}) {
        HttpError text_error = FailureOf(client.GetText(server.Url(path)));
        EXPECT_EQ(text_error.Status(), status) << path << ": " << text_error.what();
        HttpError file_error = FailureOf(client.DownloadToFile(server.Url(path), dir / "f.jpg"));
        EXPECT_EQ(file_error.Status(), status) << path;
    }
    EXPECT_TRUE(Names().empty()) << "no file and no temporary file after error statuses";
}

TEST_F(HttpClientTest, HeadGivesTheStatus) {
    EXPECT_EQ(TaskPump::RunUntilDone(client.Head(server.Url("/bom"))), 200);
    // For HEAD an error status is the result and nothing is thrown, unlike GetText and
    // DownloadToFile, which fail on a 404.
    EXPECT_EQ(TaskPump::RunUntilDone(client.Head(server.Url("/404"))), 404);
    EXPECT_EQ(server.RequestCount("/bom"), 1);
}

TEST_F(HttpClientTest, HeadBlockingAnswersWithoutRunningOtherTasks) {
    server.AddRedirect("/moved", server.Url("/bom"));
    server.AddRedirect("/away", "ftp://127.0.0.1/x");
    // Started before the blocking calls and left unpumped, so it can only finish if one of them
    // runs the dispatcher.
    Task<std::string> other = client.GetText(server.Url("/bom"));
    // The redirect is followed, so the answer is the 200 of its target and not the redirect's own
    // status.
    EXPECT_EQ(client.HeadBlocking(server.Url("/moved"), 5s), 200);
    EXPECT_EQ(client.HeadBlocking(server.Url("/404"), 5s), 404);
    // A forbidden scheme is refused both as a redirect target and as the URL itself.
    EXPECT_THROW(client.HeadBlocking(server.Url("/away"), 5s), HttpError);
    EXPECT_THROW(client.HeadBlocking("ftp://127.0.0.1/x", 5s), HttpError);
    // The pending GET waits for the dispatcher: a blocking HEAD runs nothing else meanwhile.
    EXPECT_FALSE(other.IsDone());
    EXPECT_EQ(TaskPump::RunUntilDone(other), "\xEF\xBB\xBF[]");
}

// While the network is held a request waits (nothing reaches the server) and goes out once the
// hold is lifted; a blocking request lifts it for its own client at once.
TEST_F(HttpClientTest, AHeldNetworkSendsNothingUntilReleasedExceptABlockingRequest) {
    // The hold is static state shared by all clients. Lifting it in the destructor keeps a test
    // that ends early from leaving later tests without a network.
    struct Hold {
        Hold() { HttpClient::HoldNetwork(true); }
        ~Hold() { HttpClient::HoldNetwork(false); }
    };
    server.AddFile("/held", "sent", "text/plain");
    {
        Hold hold;
        HttpClient held;
        Task<std::string> get = held.GetText(server.Url("/held"));
        // PumpUntilDone gives false when the time runs out, so 300ms of pumping without a result
        // is the expected outcome here.
        EXPECT_FALSE(TaskPump::PumpUntilDone(get, 300ms));
        EXPECT_EQ(server.RequestCount("/held"), 0);
        // Lifted by hand while the task is still waiting; the destructor of the hold merely
        // repeats the call.
        HttpClient::HoldNetwork(false);
        EXPECT_EQ(TaskPump::RunUntilDone(get, 20s), "sent");
    }
    Hold hold;
    HttpClient held;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(held.HeadBlocking(server.Url("/held"), 5s), 200);
    // The 200 alone would not prove the point, because a hold also ends by itself after this
    // limit. Only a quicker answer shows that the blocking call lifted it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, HttpClient::NETWORK_HOLD_LIMIT)
        << "it waited for the hold to lift itself";
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
    server.AddFile("/x", "secret");
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    // Other schemes, a URL without a scheme and an empty string. Those with a host name this
    // server's own port, so a request that slipped through could reach it.
    const std::vector<std::string> refused = {"ftp://" + host + "/x", "file:///etc/passwd",
                                              "gopher://" + host + "/x", host + "/x", ""};
    for (const std::string &url : refused) {
        Task<std::string> task = client.GetText(url);
        // Checked before anything is pumped, so the refusal must happen inside the GetText call
        // itself.
        EXPECT_TRUE(task.IsDone()) << url << " should be refused at once";
        HttpError error = FailureOf(std::move(task));
        EXPECT_EQ(error.Status(), 0) << url;
        EXPECT_EQ(FailureOf(client.DownloadToFile(url, dir / "x")).Status(), 0) << url;
    }
    EXPECT_EQ(server.RequestCount("/x"), 0);
    EXPECT_TRUE(Names().empty());

    // A redirect may not lead away from http either.
    server.AddRedirect("/away", "file:///etc/passwd");
    // The server did answer with a redirect, yet the error carries status 0 and not the redirect's
    // status.
    EXPECT_EQ(FailureOf(client.GetText(server.Url("/away"))).Status(), 0);
    server.AddRedirect("/moved", server.Url("/x"));
    EXPECT_EQ(TaskPump::RunUntilDone(client.GetText(server.Url("/moved"))), "secret");
}

TEST_F(HttpClientTest, ADroppedTransferFailsAndLeavesTheOldFile) {
    EXPECT_EQ(FailureOf(client.GetText(server.Url("/dropped"))).Status(), 0);

    // An existing target makes the test stronger: the failed download must neither truncate nor
    // delete it.
    ASSERT_TRUE(AtomicFile::Write(dir / "upper_image.jpg", "old picture"));
    HttpError error =
        FailureOf(client.DownloadToFile(server.Url("/dropped"), dir / "upper_image.jpg"));
    EXPECT_EQ(error.Status(), 0) << error.what();
    EXPECT_EQ(AtomicFile::Read(dir / "upper_image.jpg").value_or(""), "old picture");
    // The target is the only name left, so the temporary file of the broken transfer is gone as
    // well.
    EXPECT_EQ(Names(), std::vector<std::string>{"upper_image.jpg"});
}

TEST_F(HttpClientTest, AStalledTransferIsCutOffByTheTotalTimeout) {
    auto start = std::chrono::steady_clock::now();
    HttpError error =
        FailureOf(client.DownloadToFile(server.Url("/stalled"), dir / "p.png", 300ms));
    EXPECT_EQ(error.Status(), 0) << error.what();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(Names().empty()) << "no partial file under the target";
}

TEST_F(HttpClientTest, AStalledTransferIsCutOffByTheLowSpeedRule) {
    HttpSettings settings;
    // The low speed time belongs to the client's settings and not to a request, so this test needs
    // a client of its own.
    settings.low_speed_time = 1s;
    HttpClient strict(settings);
    server.AddStalled("/silent", "", 1000, 10s); // headers, then not one byte of the body
    auto start = std::chrono::steady_clock::now();
    HttpError error = FailureOf(strict.GetText(server.Url("/silent")));
    EXPECT_EQ(error.Status(), 0) << error.what();
    // The server stays silent for 10s, so ending within 8s means the client gave up first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
}

TEST_F(HttpClientTest, DownloadReplacesTheFileOnlyWhenComplete) {
    server.AddFile("/p.jpg", std::string(300000, 'j'), "image/jpeg");
    ASSERT_TRUE(AtomicFile::Write(dir / "preview_image.jpg", "old"));
    TaskPump::RunUntilDone(client.DownloadToFile(server.Url("/p.jpg"), dir / "preview_image.jpg"));
    EXPECT_EQ(AtomicFile::Read(dir / "preview_image.jpg").value_or(""), std::string(300000, 'j'));
    EXPECT_EQ(Names(), std::vector<std::string>{"preview_image.jpg"});

    // The folder "no" does not exist, so no temporary file can be created beside the target.
    EXPECT_EQ(FailureOf(client.DownloadToFile(server.Url("/p.jpg"), dir / "no" / "x.jpg")).Status(),
              0);
    // The one request counted is the successful download above.
    EXPECT_EQ(server.RequestCount("/p.jpg"), 1) << "a missing folder fails before any request";
}

TEST_F(HttpClientTest, ThreeDownloadsTogetherFailWithTheFirstFailureAfterAllEnded) {
    server.AddFile("/u.png", "upper");
    server.AddFile("/p.jpg", "preview");
    std::vector<Task<void>> downloads;
    downloads.push_back(client.DownloadToFile(server.Url("/u.png"), dir / "upper_image.png"));
    // The failing download sits in the middle of the list, so the test covers one neighbour before
    // it and one after.
    downloads.push_back(client.DownloadToFile(server.Url("/404"), dir / "lower_image.jpg"));
    downloads.push_back(client.DownloadToFile(server.Url("/p.jpg"), dir / "preview_image.jpg"));
    HttpError error = FailureOf(WhenAll(std::move(downloads)));
    EXPECT_EQ(error.Status(), 404);
    // Both other files are complete although one download failed. Had WhenAll ended at the 404,
    // either could still be missing here.
    EXPECT_EQ(Names(), (std::vector<std::string>{"preview_image.jpg", "upper_image.png"}));
}

TEST_F(HttpClientTest, DestroyingTheClientFailsTransfersInFlightAndRemovesTheirFiles) {
    auto doomed = std::make_unique<HttpClient>();
    Task<std::string> task = doomed->GetText(server.Url("/stalled"));
    // Sends 100 of 100000 announced bytes and then stalls, so the transfer has data to store but
    // cannot finish.
    server.AddStalled("/stalled.png", std::string(100, 'p'), 100000, 10s);
    Task<void> download = doomed->DownloadToFile(server.Url("/stalled.png"), dir / "p.png");
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits until the text request has reached the server and the download has created its file;
    // otherwise the client could be destroyed before anything is in flight. Nothing is pumped
    // here, so this progress does not depend on the main thread. The deadline keeps a failure from
    // hanging the test.
    while ((server.RequestCount("/stalled") == 0 || Names().empty()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.RequestCount("/stalled"), 1);
    ASSERT_EQ(Names().size(), 1u) << "the download's temporary file";
    auto start = std::chrono::steady_clock::now();
    doomed.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "shutdown waits for no transfer";
    // The tasks outlive their client. Their failures are collected only now, when FailureOf pumps
    // the dispatcher.
    HttpError error = FailureOf(std::move(task));
    EXPECT_EQ(error.Status(), 0);
    EXPECT_NE(std::string(error.what()).find("cancelled"), std::string::npos) << error.what();
    EXPECT_EQ(FailureOf(std::move(download)).Status(), 0);
    // The message is evaluated only when the check fails, so the first name is not read from an
    // empty list.
    EXPECT_TRUE(Names().empty()) << "temporary file left: " << Names()[0];
}

TEST_F(HttpClientTest, AClosedClientFailsEveryLaterRequestAtOnce) {
    server.AddFile("/x", "x");
    // Close leaves the object usable: later calls still return tasks, which fail instead of
    // reaching the server.
    client.Close();
    auto start = std::chrono::steady_clock::now();
    HttpError error = FailureOf(client.GetText(server.Url("/x")));
    EXPECT_NE(std::string(error.what()).find("shut down"), std::string::npos) << error.what();
    EXPECT_EQ(FailureOf(client.DownloadToFile(server.Url("/x"), dir / "x")).Status(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(server.RequestCount("/x"), 0);
}

TEST_F(HttpClientTest, ATrickleIsCutByItsTotalTimeThoughItNeverStalls) {
    // At this pace the whole body would take 10000 seconds, so the transfer cannot end by
    // completing.
    server.AddTrickle("/trickle", 100000, 100ms); // ten bytes a second
    TransferBounds bounds{1s};
    // A byte arrives every 100ms, well within the one second stall time, which leaves the total
    // time as the bound that cuts the transfer.
    bounds.stall_time = 1s;
    auto start = std::chrono::steady_clock::now();
    HttpError error =
        FailureOf(client.DownloadToFile(server.Url("/trickle"), dir / "p.png", bounds));
    EXPECT_EQ(error.Status(), 0) << error.what();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
    EXPECT_TRUE(Names().empty());
}

// A body over its cap is cut, whether its length is announced, not announced, or only reached
// after decompression; the text is not kept and the file keeps its old content.
TEST_F(HttpClientTest, BodiesOverTheirCapAreCutAndNothingIsStored) {
    constexpr std::uint64_t CAP = 4096;
    // One byte over the cap, 4097 against 4096, is the smallest body that must be refused.
    const std::string big(CAP + 1, 'b');
    server.AddFile("/announced", big);
    server.AddChunked("/unannounced", big);
    // 409600 equal letters compress to far less than the cap, so only counting the unpacked bytes
    // catches this body.
    server.AddGzip("/inflating", std::string(100 * CAP, 'z'));
    // The cap is inclusive: a body of exactly 4096 bytes is accepted in full.
    server.AddFile("/exactly", std::string(CAP, 'e'));
    TransferBounds bounds;
    bounds.max_bytes = CAP;
    for (const char *path : {"/announced", "/unannounced", "/inflating"}) {
        HttpError text = FailureOf(client.GetText(server.Url(path), bounds));
        EXPECT_NE(std::string(text.what()).find("larger than 4096 bytes"), std::string::npos)
            << path << ": " << text.what();
        ASSERT_TRUE(AtomicFile::Write(dir / "levels.json", "old"));
        // The returned error is not needed, because FailureOf itself fails the test if the
        // download succeeds.
        FailureOf(client.DownloadToFile(server.Url(path), dir / "levels.json", bounds));
        EXPECT_EQ(AtomicFile::Read(dir / "levels.json"), "old") << path;
        EXPECT_EQ(Names(), std::vector<std::string>{"levels.json"}) << path;
    }
    EXPECT_EQ(TaskPump::RunUntilDone(client.GetText(server.Url("/exactly"), bounds)).size(), CAP);
}

TEST_F(HttpClientTest, AFileItsCheckRefusesNeverReplacesTheTarget) {
    server.AddFile("/page.png", "<html>log in to the hotel Wi-Fi</html>", "text/html");
    ASSERT_TRUE(AtomicFile::Write(dir / "upper_image.png", "old picture"));
    std::string checked_content;
    // A check returns an empty string to accept the file, or a reason to refuse it, which ends up
    // in the error's text. This one also keeps the content it saw.
    FileCheck refuse_html = [&checked_content](const fs::path &file) -> std::string {
        checked_content = AtomicFile::Read(file).value_or("");
        return checked_content.starts_with("<html>") ? "not a picture" : "";
    };
    HttpError error = FailureOf(
        client.DownloadToFile(server.Url("/page.png"), dir / "upper_image.png", {}, refuse_html));
    EXPECT_NE(std::string(error.what()).find("not a picture"), std::string::npos) << error.what();
    EXPECT_EQ(checked_content, "<html>log in to the hotel Wi-Fi</html>") << "checked whole";
    // The check read the new content while the target still held the old, so it runs before the
    // target is replaced.
    EXPECT_EQ(AtomicFile::Read(dir / "upper_image.png"), "old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"upper_image.png"});

    server.AddFile("/good.png", "picture");
    // The same check accepts this body, which shows that the refusal came from the content and not
    // from having a check.
    TaskPump::RunUntilDone(
        client.DownloadToFile(server.Url("/good.png"), dir / "upper_image.png", {}, refuse_html));
    EXPECT_EQ(AtomicFile::Read(dir / "upper_image.png"), "picture");
}

TEST_F(HttpClientTest, TheSharedClientCanBeShutDownAndStartedAgain) {
    server.AddFile("/x", "x");
    EXPECT_EQ(TaskPump::RunUntilDone(HttpClient::Shared().GetText(server.Url("/x"))), "x");
    HttpClient::ShutdownShared();
    // Shared gives a working client again after the shutdown, without a separate call to start it.
    EXPECT_EQ(TaskPump::RunUntilDone(HttpClient::Shared().GetText(server.Url("/x"))), "x");
    // Leaves no shared client running for the tests that follow.
    HttpClient::ShutdownShared();
}

} // namespace
