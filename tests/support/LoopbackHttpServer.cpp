/*
 * Serves canned HTTP answers on a local port from a background thread. The Add methods store a
 * route under its path; Handle counts the request, copies the route and answers from the copy
 * according to its kind. One mutex guards routes and counts, so a test can add routes and read
 * counts while requests are running. Slow bodies watch a stopping flag, which lets the destructor
 * join the thread early.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

LoopbackHttpServer::LoopbackHttpServer() {
    // One pattern takes GET requests for any path and leaves the lookup to Handle, so routes added
    // after the server has started work too.
    server_.Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        Handle(request, response);
    });
    // One request per connection: a client that outlives the server (HttpClient::Shared) then
    // holds no idle keep-alive connection that would make stopping wait for its time-out.
    server_.set_keep_alive_max_count(1);
    // The system picks a free port, and it is known before the thread starts, so Url can read it
    // without a lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The constructor returns only when the server is running, so a test's first request finds it
    // listening.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    AddStatus("/404", 404, "not found");
    AddStatus("/500", 500, "server error");
    AddFile("/empty", "");
    // A UTF-8 byte order mark in front of an empty JSON array.
    AddFile("/bom", "\xEF\xBB\xBF[]");
    AddGzip("/gzip", GZIP_PLAIN_BODY);
    AddDropped("/dropped", std::string(DROPPED_SENT, 'd'), 100000);
    AddStalled("/stalled", std::string(100, 's'), 100000, std::chrono::seconds(10));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the stop: a stalled body sees it within about 10 ms and a trickling one after its
    // current interval, so the join need not wait out the whole stall.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::AddRoute(const std::string &path, Route route) {
    std::lock_guard lock(mutex_);
    // A second route for the same path replaces the first, while the path's request count goes on.
    routes_[path] = std::move(route);
}

void LoopbackHttpServer::AddFile(const std::string &path, std::string body,
                                 std::string content_type) {
    Route route;
    route.body = std::move(body);
    route.content_type = std::move(content_type);
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddStatus(const std::string &path, int status, std::string body) {
    Route route;
    route.status = status;
    route.body = std::move(body);
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddGzip(const std::string &path, std::string plain_body) {
    Route route;
    route.kind = Kind::Gzip;
    route.body = Gzip(plain_body);
    AddRoute(path, std::move(route));
}

// The cut shows only when declared_length is larger than the body; with equal sizes the client
// would get a complete answer.
void LoopbackHttpServer::AddDropped(const std::string &path, std::string body,
                                    size_t declared_length) {
    Route route;
    route.kind = Kind::Dropped;
    route.body = std::move(body);
    route.declared_length = declared_length;
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddStalled(const std::string &path, std::string body,
                                    size_t declared_length, std::chrono::milliseconds stall) {
    Route route;
    route.kind = Kind::Stalled;
    route.body = std::move(body);
    route.declared_length = declared_length;
    route.stall = stall;
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddTrickle(const std::string &path, size_t declared_length,
                                    std::chrono::milliseconds interval) {
    Route route;
    route.kind = Kind::Trickle;
    route.declared_length = declared_length;
    // For a trickle the stall field holds the pause before each byte.
    route.stall = interval;
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddChunked(const std::string &path, std::string body) {
    Route route;
    route.kind = Kind::Chunked;
    route.body = std::move(body);
    AddRoute(path, std::move(route));
}

void LoopbackHttpServer::AddRedirect(const std::string &path, std::string target) {
    Route route;
    route.kind = Kind::Redirect;
    route.status = 302;
    // The body field carries the redirect's target, which Handle passes on as the location.
    route.body = std::move(target);
    AddRoute(path, std::move(route));
}

int LoopbackHttpServer::RequestCount(const std::string &path) const {
    std::lock_guard lock(mutex_);
    auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

void LoopbackHttpServer::Handle(const httplib::Request &request, httplib::Response &response) {
    Route route;
    {
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so requests for unknown paths are counted as well.
        ++counts_[request.path];
        auto found = routes_.find(request.path);
        if (found == routes_.end()) {
            response.status = 404;
            response.set_content("no such route", "text/plain");
            return;
        }
        // Copied so that the lock is free before the answer is built. The content providers below
        // run after Handle has returned, so each captures its own copy of the route.
        route = found->second;
    }
    response.status = route.status;
    switch (route.kind) {
    case Kind::File:
        response.set_content(route.body, route.content_type);
        return;
    case Kind::Gzip:
        // An octet-stream type keeps the library from compressing the body a second time.
        response.set_header("Content-Encoding", "gzip");
        response.set_content(route.body, "application/octet-stream");
        return;
    case Kind::Redirect:
        response.set_redirect(route.body, route.status);
        return;
    case Kind::Chunked:
        response.set_chunked_content_provider(
            route.content_type, [route](size_t offset, httplib::DataSink &sink) {
                // Each call writes one piece and the next comes with the offset moved on: a body
                // of 150000 bytes goes out as 65536, 65536 and 18928, then done() ends the chunked
                // stream.
                constexpr size_t PIECE = 64 * 1024;
                if (offset >= route.body.size()) {
                    sink.done();
                    return true;
                }
                return sink.write(route.body.data() + offset,
                                  std::min(PIECE, route.body.size() - offset));
            });
        return;
    case Kind::Trickle:
        response.set_content_provider(
            route.declared_length, route.content_type,
            [this, route](size_t, size_t, httplib::DataSink &sink) {
                // The pause comes before the first byte too, so 10 declared bytes at 50 ms take at
                // least half a second. Returning false once the server is stopping breaks the
                // transfer off.
                std::this_thread::sleep_for(route.stall);
                return !stopping_ && sink.write("t", 1);
            });
        return;
    case Kind::Dropped:
    case Kind::Stalled:
        break;
    }
    // A fixed Content-Length larger than what is sent: the client sees the body end early.
    response.set_content_provider(
        route.declared_length, route.content_type,
        [this, route](size_t offset, size_t, httplib::DataSink &sink) {
            // The first call sends the whole body. As the declared length is not reached, the
            // library calls again with the offset at the body's end: for "/stalled" that is offset
            // 100, where the wait of up to 10 seconds begins.
            if (offset < route.body.size())
                return sink.write(route.body.data() + offset, route.body.size() - offset);
            if (route.kind == Kind::Stalled) {
                auto until = std::chrono::steady_clock::now() + route.stall;
                while (!stopping_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return false; // closes the connection
        });
}

std::string LoopbackHttpServer::Gzip(std::string_view data) {
    z_stream stream{};
    // 16 + MAX_WBITS asks zlib for a gzip header and trailer instead of a raw zlib stream.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("Gzip: deflateInit2 failed");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room for
    // the entire output.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    // The cast only satisfies zlib's non-const pointer type; deflate reads the input and does not
    // change it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes really written, taken from the stream before it is ended. The
    // result code is checked after deflateEnd so that a failure does not leak zlib's state.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("Gzip: deflate did not finish");
    return out;
}
