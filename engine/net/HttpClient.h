// HttpClient: HTTP(S) on libcurl, every transfer on one network thread (multi interface), bodies
// decompressed (gzip, deflate). Only http/https URLs, redirects included; others fail unsent.
// Failures (network, DNS, TLS, status >= 400, cut body, connect time-out, stall below
// low_speed_limit bytes/s for the stall time, total time-out, a body over its cap, a file its
// check refuses) throw HttpError. Closing or destroying the client fails what is in flight and
// removes its temporary files. libcurl is loaded by the network thread when it starts
// (CurlLibrary), not when the program starts. Thread: call and await on the main thread; transfers,
// file writes and file checks run on the network thread; tasks resume on the main thread.
#pragma once

#include "engine/net/HttpError.h"
#include "engine/net/Task.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Bounds of one transfer; zero means no bound (the stall time: the client's setting). A total
// time alone converts, so GetText(url, 5s) reads as before.
struct TransferBounds {
    TransferBounds() = default;
    template <class Rep, class Period>
    TransferBounds(std::chrono::duration<Rep, Period> total)
        : total_time(std::chrono::duration_cast<std::chrono::milliseconds>(total)) {}
    std::chrono::milliseconds total_time{0}; // the whole transfer, connecting included
    std::uint64_t max_bytes = 0;             // the body after decompression, checked on
                                             // Content-Length and again while receiving
    std::chrono::seconds stall_time{0};      // below low_speed_limit this long fails
};

// Checks a downloaded file before it replaces its target: empty when it may, else the reason.
using FileCheck = std::function<std::string(const std::filesystem::path &file)>;

struct HttpSettings {
    std::chrono::milliseconds connect_timeout{30000}; // to establish the connection
    long low_speed_limit = 1;                         // bytes per second that count as moving
    std::chrono::seconds low_speed_time{30};          // how long below that limit fails
    long max_redirects = 20;
};

class HttpClient {
public:
    // Starts the network thread.
    explicit HttpClient(HttpSettings settings = {});
    // Closes the client (see Close) and stops the thread.
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // The process-wide client, created on first use.
    static HttpClient &Shared();
    // Destroys the process-wide client (its transfers fail); the app calls this before it exits
    // so no transfer runs while the process unwinds. A later Shared() starts a new one.
    static void ShutdownShared();
    // Closes the process-wide client if there is one; it stays the shared client until
    // ShutdownShared, so work still unwinding while the app quits fails at once.
    static void CloseShared();

    // Cancels every transfer in flight (their tasks fail with status 0, their temporary files
    // are removed) and joins the network thread; every later request fails at once.
    void Close();

    // GET url; the body after transport decompression, as bytes (decode a byte-order mark with
    // TextDecoder).
    Task<std::string> GetText(std::string url, TransferBounds bounds = {});
    // GET url into path: the body goes to a temporary file in path's folder, which replaces path
    // only when the transfer completed and check (if given) accepts the file; a failed transfer
    // leaves path as it was. The folder must exist.
    Task<void> DownloadToFile(std::string url, std::filesystem::path path,
                              TransferBounds bounds = {}, FileCheck check = {});
    // HEAD url; the response's HTTP status, error statuses included (only transport errors
    // throw).
    Task<long> Head(std::string url, TransferBounds bounds = {});
    // HEAD url, blocking the calling thread until the answer (or the time-out) without running
    // the main-thread dispatcher, so no other task resumes meanwhile: for authoring checks only.
    // The status as Head gives it; throws HttpError for a refused URL or a transport failure.
    long HeadBlocking(std::string url, std::chrono::milliseconds timeout);

    // How long a held network thread waits at most (see HoldNetwork).
    static constexpr std::chrono::milliseconds NETWORK_HOLD_LIMIT{2000};
    // While held, a client's network thread waits before it loads libcurl; requests made
    // meanwhile queue. The app holds the network until its first menu frame is on screen, so
    // loading libcurl does not compete with the start-up. A blocking request (HeadBlocking) and
    // closing lift it for their client, and it lifts itself after NETWORK_HOLD_LIMIT.
    // Thread: any.
    static void HoldNetwork(bool hold);

    // True when url starts with http:// or https:// (letter case ignored).
    static bool IsAllowedUrl(const std::string &url);

    struct Transfer; // one request in flight; defined in the .cpp

private:
    void Submit(Transfer *transfer);
    // Fails the transfer with `message` without starting it.
    void Refuse(Transfer *transfer, const std::string &message);
    // Waits while the network is held and nothing lifts the hold for this client.
    void WaitWhileHeld();
    // Loads libcurl and makes the transfer set; false (and every queued request refused) when
    // it cannot.
    bool LoadCurl();
    // Lets this client's network thread go on even while the network is held.
    void LiftHold();
    void Run();
    void Start(Transfer *transfer);
    void Complete(Transfer *transfer, int curl_code);
    void Finish(Transfer *transfer);

    HttpSettings settings_;
    // Set once by the network thread (under the mutex) when libcurl is loaded.
    const struct CurlLibrary *curl_ = nullptr;
    void *multi_ = nullptr;   // CURLM*, kept opaque so callers need no curl headers
    std::string unavailable_; // why no request can be made (libcurl not there); empty: fine
    std::mutex mutex_;
    std::vector<Transfer *> incoming_;
    std::vector<Transfer *> active_; // network thread only
    bool stopping_ = false;
    std::atomic<bool> hold_lifted_{false};
    std::thread thread_;

    friend struct TransferAwaiter;
};
