/*
 * Carries a request from the calling thread to one network thread and back. A public method fills
 * a Transfer in its own frame and gives its address to Submit, which queues it under mutex_ and
 * wakes the loop in Run. Run starts queued transfers, lets libcurl feed body data to OnBody, and
 * passes ended ones to Complete, which settles the outcome and calls Finish to resume the
 * coroutine or wake the blocked caller. The frame must outlive that round trip, so refusals and
 * shutdown also have to end in Finish.
 */
#include "engine/net/HttpClient.h"

#include "engine/io/TemporaryFiles.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/MainThreadDispatcher.h"

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

enum class TransferKind { Text, File, Head };

// What a caller of HeadBlocking sleeps on; the network thread sets `done` under the lock.
struct BlockingWait {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

// Has no lock of its own: the caller fills it before Submit, the network side has it until Finish,
// and only then does the caller read the outcome.
struct HttpClient::Transfer {
    TransferKind kind = TransferKind::Text;
    std::string url;
    TransferBounds bounds;
    fs::path path;      // File: the final file
    fs::path temp_path; // File: where the body is written until complete
    FileCheck check;    // File: accepts or refuses the complete file
    std::FILE *file = nullptr;
    std::string body; // Text: the received body
    std::uint64_t received = 0;
    const CurlLibrary *curl = nullptr; // set when the network thread starts it
    CURL *easy = nullptr;
    // Complete uses libcurl's general text for the code while this is empty.
    char curl_error[CURL_ERROR_SIZE] = {};
    std::string write_error; // set by the write callback when the local file fails or the cap
                             // is passed

    long status = 0;
    // A failure with a non-zero status is an HTTP error answer; transport errors, local file
    // errors and refusals have status 0.
    bool failed = false;
    std::string message;
    std::coroutine_handle<> waiter;
    BlockingWait *blocking = nullptr; // set: a blocked caller waits, not a coroutine
};

using Transfer = HttpClient::Transfer;

struct TransferAwaiter {
    HttpClient &client;
    Transfer &transfer;
    bool await_ready() const noexcept { return false; }
    // The handle is stored before Submit because a refusal finishes the transfer inside that call,
    // and the network thread may finish it before the call returns.
    void await_suspend(std::coroutine_handle<> awaiting) {
        transfer.waiter = awaiting;
        client.Submit(&transfer);
    }
    void await_resume() const noexcept {}
};

namespace {
CURLM *Multi(void *multi) {
    return static_cast<CURLM *>(multi);
}

void ThrowIfFailed(const Transfer &transfer) {
    if (transfer.failed)
        throw HttpError(transfer.status, transfer.message);
}

// Fills in what every transfer has; a URL other than http or https is refused before anything is
// sent.
void Prepare(Transfer &transfer, TransferKind kind, std::string url, TransferBounds bounds) {
    if (!HttpClient::IsAllowedUrl(url))
        throw HttpError(0, "refused URL \"" + url + "\": only http and https are fetched");
    transfer.kind = kind;
    transfer.url = std::move(url);
    transfer.bounds = bounds;
}

size_t OnBody(char *data, size_t size, size_t count, void *user) {
    auto *transfer = static_cast<Transfer *>(user);
    size_t bytes = size * count;
    long status = 0;
    transfer->curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    // Reporting the bytes as taken lets the transfer end normally, so Complete can report the HTTP
    // status instead of a write error.
    if (status >= 400)
        return bytes; // the body of an error response is not kept
    transfer->received += bytes;
    // Checked before the piece is stored: with a cap of 1000, 900 received and a piece of 200, the
    // total of 1100 aborts. Exactly 1000 passes.
    if (transfer->bounds.max_bytes > 0 && transfer->received > transfer->bounds.max_bytes) {
        transfer->write_error =
            "body larger than " + std::to_string(transfer->bounds.max_bytes) + " bytes";
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    }
    if (transfer->kind == TransferKind::Text) {
        transfer->body.append(data, bytes);
        return bytes;
    }
    if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->write_error =
            "cannot write " + transfer->temp_path.string() + ": " + std::strerror(errno);
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    }
    return bytes;
}

// Flushes the completed temporary file to the disk, lets the check look at it, and puts it in
// place of the target.
std::string CommitFile(Transfer &transfer) {
    std::string error;
    // The data is forced to disk before the rename, so the target's name is not given to contents
    // that a power cut could still lose.
    if (std::fflush(transfer.file) != 0 || ::fsync(fileno(transfer.file)) != 0)
        error = "cannot write " + transfer.temp_path.string() + ": " + std::strerror(errno);
    // Closes the file even after a failed flush, keeping the first error.
    if (std::fclose(transfer.file) != 0 && error.empty())
        error = "cannot write " + transfer.temp_path.string() + ": " + std::strerror(errno);
    transfer.file = nullptr;
    if (error.empty() && transfer.check) {
        // A check that throws counts as a refusal; the exception would otherwise escape the
        // network thread and end the process.
        try {
            error = transfer.check(transfer.temp_path);
        } catch (const std::exception &e) {
            error = e.what();
        }
    }
    // The rename replaces the target in one step, so a reader finds either the old file or the
    // complete new one. It needs both names on one file system.
    if (error.empty() && std::rename(transfer.temp_path.c_str(), transfer.path.c_str()) != 0)
        error = "cannot replace " + transfer.path.string() + ": " + std::strerror(errno);
    if (!error.empty())
        std::remove(transfer.temp_path.c_str());
    return error;
}

void DiscardFile(Transfer &transfer) {
    if (!transfer.file)
        return;
    std::fclose(transfer.file);
    transfer.file = nullptr;
    std::remove(transfer.temp_path.c_str());
}
} // namespace

HttpClient::HttpClient(HttpSettings settings) : settings_(settings) {
    thread_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    Close();
    // Freed after Close has joined the network thread, which uses the set without a lock. By then
    // the active transfers are completed and their handles removed.
    if (multi_) {
        curl_->multi_cleanup(Multi(multi_));
    }
}

void HttpClient::Close() {
    // Without this the join below could wait out the rest of NETWORK_HOLD_LIMIT.
    LiftHold();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (multi_) {
            curl_->multi_wakeup(Multi(multi_));
        }
    }
    // A repeated Close, such as the destructor's after CloseShared, finds the thread already
    // joined.
    if (thread_.joinable())
        thread_.join();
}

namespace {
std::mutex hold_mutex;
std::condition_variable hold_changed;
bool network_held = false;
} // namespace

void HttpClient::HoldNetwork(bool hold) {
    {
        std::lock_guard lock(hold_mutex);
        network_held = hold;
    }
    hold_changed.notify_all();
}

void HttpClient::LiftHold() {
    {
        std::lock_guard lock(hold_mutex);
        // Set under hold_mutex so the change cannot slip in between the waiter's test and its
        // sleep and go unnoticed.
        hold_lifted_ = true;
    }
    hold_changed.notify_all();
}

void HttpClient::WaitWhileHeld() {
    std::unique_lock lock(hold_mutex);
    // A hold released after 500 ms lets the thread go on then; one that is not released ends after
    // 2000 ms.
    hold_changed.wait_for(lock, NETWORK_HOLD_LIMIT,
                          [this] { return !network_held || hold_lifted_; });
}

namespace {
// Not a static object: it is destroyed by ShutdownShared only, never while statics unwind.
std::mutex shared_mutex;
HttpClient *shared_client = nullptr;
} // namespace

HttpClient &HttpClient::Shared() {
    std::lock_guard lock(shared_mutex);
    if (!shared_client)
        shared_client = new HttpClient();
    return *shared_client;
}

void HttpClient::ShutdownShared() {
    HttpClient *client;
    {
        std::lock_guard lock(shared_mutex);
        // Taken out under the lock but deleted after it, because the destructor waits for the
        // network thread. A Shared() call meanwhile makes a fresh client instead of blocking.
        client = std::exchange(shared_client, nullptr);
    }
    delete client;
}

void HttpClient::CloseShared() {
    std::lock_guard lock(shared_mutex);
    if (shared_client)
        shared_client->Close();
}

bool HttpClient::IsAllowedUrl(const std::string &url) {
    auto starts_with = [&url](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return starts_with("http://") || starts_with("https://");
}

Task<std::string> HttpClient::GetText(std::string url, TransferBounds bounds) {
    // Lives in the coroutine's frame, which must stay alive while the network thread holds its
    // address.
    Transfer transfer;
    Prepare(transfer, TransferKind::Text, std::move(url), bounds);
    co_await TransferAwaiter{*this, transfer};
    ThrowIfFailed(transfer);
    co_return std::move(transfer.body);
}

Task<void> HttpClient::DownloadToFile(std::string url, fs::path path, TransferBounds bounds,
                                      FileCheck check) {
    Transfer transfer;
    Prepare(transfer, TransferKind::File, std::move(url), bounds);
    transfer.path = std::move(path);
    transfer.check = std::move(check);
    co_await TransferAwaiter{*this, transfer};
    ThrowIfFailed(transfer);
}

Task<long> HttpClient::Head(std::string url, TransferBounds bounds) {
    Transfer transfer;
    Prepare(transfer, TransferKind::Head, std::move(url), bounds);
    co_await TransferAwaiter{*this, transfer};
    ThrowIfFailed(transfer);
    co_return transfer.status;
}

long HttpClient::HeadBlocking(std::string url, std::chrono::milliseconds timeout) {
    Transfer transfer;
    Prepare(transfer, TransferKind::Head, std::move(url), timeout);
    BlockingWait wait;
    // Must be set before Submit: Finish tests it to choose between waking this thread and resuming
    // a coroutine, and there is no coroutine here.
    transfer.blocking = &wait;
    LiftHold(); // the caller blocks: its thread cannot be the one to lift the hold
    Submit(&transfer);
    {
        std::unique_lock lock(wait.mutex);
        wait.finished.wait(lock, [&wait] { return wait.done; });
    }
    ThrowIfFailed(transfer);
    return transfer.status;
}

void HttpClient::Submit(Transfer *transfer) {
    std::string refusal;
    {
        std::lock_guard lock(mutex_);
        // Testing and queueing under one lock means a request is either queued before the stop,
        // and seen by Run's last pass, or refused here.
        if (!stopping_ && unavailable_.empty()) {
            incoming_.push_back(transfer);
            if (multi_) {
                curl_->multi_wakeup(Multi(multi_));
            }
            return;
        }
        refusal = stopping_ ? "HTTP client shut down before " + transfer->url
                            : transfer->url + ": " + unavailable_;
    }
    Refuse(transfer, refusal);
}

void HttpClient::Refuse(Transfer *transfer, const std::string &message) {
    transfer->failed = true;
    transfer->message = message;
    Finish(transfer);
}

// libcurl is loaded here, on the network thread, so a start-up that asks for the network early
// does not wait for it; requests submitted meanwhile queue up. Without libcurl every request
// fails with the reason.
bool HttpClient::LoadCurl() {
    std::string error;
    const CurlLibrary *curl = CurlLibrary::Load(error);
    CURLM *multi = curl ? curl->multi_init() : nullptr;
    std::vector<Transfer *> refused;
    {
        std::lock_guard lock(mutex_);
        curl_ = curl;
        multi_ = multi;
        // Recording the reason and emptying the queue under one lock leaves no gap: a request is
        // either in refused or meets unavailable_ in Submit. The error text is empty when libcurl
        // loaded but multi_init gave null.
        if (!multi) {
            unavailable_ = "no HTTP: " + (error.empty() ? "libcurl cannot make a transfer" : error);
            refused.swap(incoming_);
        }
    }
    for (Transfer *transfer : refused)
        Refuse(transfer, transfer->url + ": " + unavailable_);
    return multi != nullptr;
}

void HttpClient::Run() {
    WaitWhileHeld();
    if (!LoadCurl())
        return;
    for (;;) {
        std::vector<Transfer *> arrived;
        bool stop;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(incoming_);
            // Read under the lock that empties the queue: Submit adds nothing once stopping_ is
            // set, so this batch is the last. It is still started, so that it fails through
            // Complete like the others. The loop after this one walks a copy of active_ because
            // Complete erases from it.
            stop = stopping_;
        }
        for (Transfer *transfer : arrived)
            Start(transfer);
        if (stop)
            break;

        int running = 0;
        curl_->multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg *msg = curl_->multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer *transfer = nullptr;
            curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result goes by value, since libcurl's message is no longer valid once Complete
            // removes the handle.
            Complete(transfer, msg->data.result);
        }
        // Sleeps at most 1000 ms. A wake-up sent before the sleep begins still ends it, so a
        // request queued since the swap above is not delayed.
        curl_->multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Shutting down: whatever is still in flight fails.
    for (Transfer *transfer : std::vector<Transfer *>(active_))
        Complete(transfer, CURLE_ABORTED_BY_CALLBACK);
}

void HttpClient::Start(Transfer *transfer) {
    // The file is opened before a libcurl handle exists, so a failure can go straight to Finish
    // with nothing to clean up.
    if (transfer->kind == TransferKind::File) {
        transfer->temp_path =
            TemporaryFiles::NameFor(transfer->path, TemporaryFiles::TRANSFER_SUFFIX);
        transfer->file = std::fopen(transfer->temp_path.c_str(), "wb");
        if (!transfer->file) {
            transfer->failed = true;
            transfer->message =
                "cannot create " + transfer->temp_path.string() + ": " + std::strerror(errno);
            Finish(transfer);
            return;
        }
    }

    CURL *easy = curl_->easy_init();
    transfer->curl = curl_;
    transfer->easy = easy;
    curl_->easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    // Lets Run get from a finished handle back to its transfer.
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curl_error);
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // Redirects need their own limit, because IsAllowedUrl saw only the first URL.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"); // loopback stays local
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.max_redirects);
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can decode
    // Option values travel as C variable arguments, so numbers must have exactly the type libcurl
    // reads, here long.
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(settings_.connect_timeout.count()));
    curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.low_speed_limit);
    const TransferBounds &bounds = transfer->bounds;
    // With default settings and no stall_time, staying below 1 byte per second for 30 seconds
    // fails.
    std::chrono::seconds stall =
        bounds.stall_time.count() > 0 ? bounds.stall_time : settings_.low_speed_time;
    curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(stall.count()));
    if (bounds.total_time.count() > 0)
        curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(bounds.total_time.count()));
    // A body that announces no length passes this test and is stopped by the count in OnBody.
    if (bounds.max_bytes > 0) // refuses an announced Content-Length over the cap at once
        curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(bounds.max_bytes));
    if (transfer->kind == TransferKind::Head)
        curl_->easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer);

    curl_->multi_add_handle(Multi(multi_), easy);
    active_.push_back(transfer);
}

void HttpClient::Complete(Transfer *transfer, int curl_code) {
    CURL *easy = transfer->easy;
    // Read now because the handle is freed below.
    curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->status);
    curl_->multi_remove_handle(Multi(multi_), easy);
    std::erase(active_, transfer);

    auto code = static_cast<CURLcode>(curl_code);
    const std::string method = transfer->kind == TransferKind::Head ? "HEAD " : "GET ";
    if (code != CURLE_OK) {
        // Later assignments win, from general to specific. When OnBody stops at the cap, libcurl
        // knows only of a write error, and write_error replaces that with the size message.
        std::string detail =
            transfer->curl_error[0] ? transfer->curl_error : curl_->easy_strerror(code);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            detail = "cancelled: HTTP client shut down";
        if (code == CURLE_FILESIZE_EXCEEDED)
            detail = "announced body larger than " + std::to_string(transfer->bounds.max_bytes) +
                     " bytes";
        if (!transfer->write_error.empty())
            detail = transfer->write_error;
        transfer->failed = true;
        // A body cut off midway may have come with status 200; zero keeps it from looking like an
        // HTTP answer.
        transfer->status = 0;
        transfer->message = method + transfer->url + " failed: " + detail;
    } else if (transfer->status >= 400 && transfer->kind != TransferKind::Head) {
        transfer->failed = true;
        transfer->message =
            method + transfer->url + " failed: HTTP " + std::to_string(transfer->status);
    }

    if (transfer->kind == TransferKind::File) {
        if (transfer->failed) {
            DiscardFile(*transfer);
        } else if (std::string error = CommitFile(*transfer); !error.empty()) {
            transfer->failed = true;
            // The server's answer was good but the file was not kept, so the status is cleared as
            // for a transport failure.
            transfer->status = 0;
            transfer->message = method + transfer->url + " failed: " + error;
        }
    }
    curl_->easy_cleanup(easy);
    transfer->easy = nullptr;
    Finish(transfer);
}

void HttpClient::Finish(Transfer *transfer) {
    // The transfer lives in the caller's frame: nothing may touch it after this.
    if (BlockingWait *blocking = transfer->blocking) {
        // Notifying under the lock keeps the caller from returning and destroying the wait object
        // before notify_one is done.
        std::lock_guard lock(blocking->mutex);
        blocking->done = true;
        blocking->finished.notify_one();
        return;
    }
    // The lambda captures the handle, not the transfer, because resuming the coroutine can end the
    // frame that holds the transfer.
    std::coroutine_handle<> waiter = transfer->waiter;
    MainThreadDispatcher::Instance().Post([waiter] { waiter.resume(); });
}
