// The whole road from a real nginx content server (started by tools/content-server/serve) to the
// menu's grid: a catalogue of levels with real PNG and JPEG pictures is listed, then listed again
// a day later with the server stopped, from the local copy and the stored pictures.
#include "engine/io/AtomicFile.h"
#include "engine/ui/Image.h"
#include "game/content/LevelsLoader.h"
#include "game/content/TimeUpdater.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/menu/LevelIndex.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/ContentWorld.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace content_fixtures;

bool NginxInstalled() {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/usr/local/sbin:/usr/local/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        std::string folder = path.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && access((folder + "/nginx").c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// The source tree: GLIMMERFOLD_SOURCE_DIR when the test runner sets it, else four folders above
// this file (tests/game/content/).
fs::path SourceDir() {
    if (const char *source = std::getenv("GLIMMERFOLD_SOURCE_DIR")) {
        return source;
    }
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// tools/content-server/serve as a child process: started with a folder and a port, stopped
// with SIGTERM like a developer's Ctrl-C.
class ServeProcess {
public:
    ServeProcess(const fs::path &script, const fs::path &dir, int port) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::string port_text = std::to_string(port);
            execl(script.c_str(), script.c_str(), dir.c_str(), port_text.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        url_ = ReadLine(out[0]);
        close(out[0]);
    }
    ~ServeProcess() { Stop(); }

    // The URL the script printed once nginx answered; empty when it did not start.
    const std::string &Url() const { return url_; }

    // Stops the server; returns the script's exit status.
    int Stop() {
        if (pid_ <= 0) {
            return status_;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

private:
    static std::string ReadLine(int fd) {
        std::string line;
        pollfd wait{fd, POLLIN, 0};
        while (poll(&wait, 1, 15000) > 0) {
            char c;
            if (read(fd, &c, 1) != 1 || c == '\n') {
                break;
            }
            line += c;
        }
        return line;
    }

    pid_t pid_ = -1;
    int status_ = -1;
    std::string url_;
};

class ContentServerIntegrationTest : public ContentWorld {
protected:
    // Writes level `id` under site/levels/{id}/ and returns its catalogue object.
    std::string PublishLevel(const fs::path &site, const std::string &url, int id) {
        fs::path folder = site / ("levels/" + std::to_string(id));
        fs::create_directories(folder);
        AtomicFile::Write(folder / "upper.png", PngBytes(108, 100, id));
        AtomicFile::Write(folder / "lower.jpg", JpegBytes(108, 100, id));
        AtomicFile::Write(folder / "preview.jpg", JpegBytes(54, 50, id));
        std::string base = url + "/levels/" + std::to_string(id);
        return LevelJson(id, {base + "/upper.png", base + "/lower.jpg", base + "/preview.jpg?v=1"},
                         75.5);
    }

    std::vector<int> ListOnce() {
        LevelsLoader::levelsLoader_instance.Reset();
        GameManagerData::tabs_rdy = false;
        LevelPreviewDisplayer *grid = MakeGrid();
        SceneObject *loader_object = engine.CreateObject("LevelsLoader");
        LevelsLoader *loader = loader_object->AddComponent<LevelsLoader>();
        EXPECT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
        std::vector<int> ids;
        for (size_t i = 0; i < loader->Levels.size(); ++i) {
            ids.push_back(loader->Levels[i]->Id);
            const Picture &preview = grid->levels[i]->GetComponent<Image>()->picture;
            EXPECT_FALSE(preview.IsEmpty()) << "cell " << i;
        }
        engine.DestroyImmediate(loader_object);
        engine.DestroyImmediate(grid->Owner()->Parent());
        return ids;
    }
};

TEST_F(ContentServerIntegrationTest, ListsFromNginxThenFromTheLocalCopyWithTheServerStopped) {
    if (!NginxInstalled()) {
        GTEST_SKIP()
            << "nginx not found on PATH or in /usr/sbin: install it (scripts/install-deps) "
               "to run the content server integration test";
    }
    fs::path script = SourceDir() / "tools/content-server/serve";
    ASSERT_TRUE(fs::exists(script)) << script;

    TempDir site;
    int port = FreePort();
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    std::string catalogue =
        Catalogue({PublishLevel(site.Path(), url, 501), PublishLevel(site.Path(), url, 502),
                   PublishLevel(site.Path(), url, 503)});
    fs::create_directories(site / "apps/glimmerfold");
    AtomicFile::Write(site / "apps/glimmerfold/levels_internal.json", catalogue);
    WriteBuiltInLevels({1, 2});

    ServeProcess serve(script, site.Path(), port);
    ASSERT_EQ(serve.Url(), url) << "serve did not print its URL";
    ProjectConsts::BackendServerURL = serve.Url();

    // JSON travels gzip-compressed.
    httplib::Client probe(serve.Url());
    auto response = probe.Get("/apps/glimmerfold/levels_internal.json",
                              httplib::Headers{{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), "gzip");

    EXPECT_EQ(ListOnce(), (std::vector<int>{1, 2, 501, 502, 503}));
    EXPECT_EQ(AtomicFile::Read(data / "levels.json"), catalogue);
    EXPECT_EQ(AtomicFile::Read(data / "Levels/502/upper_image.png"), PngBytes(108, 100, 502));
    EXPECT_EQ(AtomicFile::Read(data / "Levels/502/preview_image.jpg"), JpegBytes(54, 50, 502));
    std::optional<std::string> stamp = AtomicFile::Read(data / "lastUpdate.txt");

    EXPECT_EQ(serve.Stop(), 0) << "serve did not stop cleanly";
    // Two days later a fetch is due and fails: the local copy and the stored pictures serve.
    TimeUpdater::LocalTime later = TimeUpdater::CurrentLocalTime() + std::chrono::hours(48);
    TimeUpdater::current_time = [later] { return later; };
    EXPECT_EQ(ListOnce(), (std::vector<int>{1, 2, 501, 502, 503}));
    EXPECT_EQ(AtomicFile::Read(data / "lastUpdate.txt"), stamp);
}

} // namespace
