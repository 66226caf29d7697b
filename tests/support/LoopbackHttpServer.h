// LoopbackHttpServer: a real HTTP server (cpp-httplib) on 127.0.0.1 at a free port, on background
// threads of the test process, with per-path behaviours and request counts. Ready routes: /404,
// /500, /empty, /bom (UTF-8 mark + "[]"), /gzip (GZIP_PLAIN_BODY), /dropped (DROPPED_SENT of
// 100000 announced bytes, then close), /stalled (100 bytes, then silence up to 10 s). Unknown
// paths answer 404. Thread: configure from the test thread; handlers run on server threads.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class LoopbackHttpServer {
public:
    static constexpr const char *GZIP_PLAIN_BODY = "[{\"id\": 1, \"name\": \"gzip body\"}]";
    static constexpr size_t DROPPED_SENT = 1000;

    // Binds 127.0.0.1 at a free port and starts serving.
    LoopbackHttpServer();
    // Stops serving (ending stalled responses early) and joins the server thread.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(std::string_view path) const;
    // The port the server listens on.
    int Port() const { return port_; }

    // Serves body with status 200 at path.
    void AddFile(const std::string &path, std::string body,
                 std::string content_type = "application/octet-stream");
    // Answers status with body at path.
    void AddStatus(const std::string &path, int status, std::string body = "error");
    // Serves the gzip compression of plain_body with Content-Encoding: gzip.
    void AddGzip(const std::string &path, std::string plain_body);
    // Announces declared_length bytes, sends the first bytes of body, then closes.
    void AddDropped(const std::string &path, std::string body, size_t declared_length);
    // Announces declared_length bytes, sends body, then sends nothing more for stall (or until
    // the server stops) before closing.
    void AddStalled(const std::string &path, std::string body, size_t declared_length,
                    std::chrono::milliseconds stall);
    // Announces declared_length bytes and sends one byte every `interval` (fast enough for any
    // stall rule) until the server stops: only a total time bound ends it.
    void AddTrickle(const std::string &path, size_t declared_length,
                    std::chrono::milliseconds interval);
    // Sends body with chunked transfer encoding: no Content-Length announces its size.
    void AddChunked(const std::string &path, std::string body);
    // Redirects path to target (302).
    void AddRedirect(const std::string &path, std::string target);

    // How many requests reached path (any method).
    int RequestCount(const std::string &path) const;
    // The gzip member of data (as a server would send it).
    static std::string Gzip(std::string_view data);

private:
    enum class Kind { File, Gzip, Dropped, Stalled, Trickle, Chunked, Redirect };
    struct Route {
        Kind kind = Kind::File;
        int status = 200;
        std::string body;
        std::string content_type = "application/octet-stream";
        size_t declared_length = 0;
        std::chrono::milliseconds stall{0};
    };

    void Handle(const httplib::Request &request, httplib::Response &response);
    void AddRoute(const std::string &path, Route route);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
};
