/*
 * Keeps typed key/value preferences in one SQLite table, through four prepared statements that
 * live as long as the connection. Construction opens and checks the file; if that fails, Recover
 * moves the file aside and starts a new one, or falls back to an in-memory database. Setters go
 * through Store and Execute, which also starts a recovery when a write meets corruption, while
 * getters step the read statement themselves and answer with the caller's fallback. A null
 * statement pointer means that no database is open, and calls then report failure or return
 * fallbacks.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/io/DataDirectories.h"
#include "engine/log/Log.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
// The getters depend on this when they compare column types.
constexpr const char *SCHEMA = "CREATE TABLE IF NOT EXISTS preferences ("
                               "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// A statement that steps once and is always reset, so no read lock outlives the call.
class StepGuard {
public:
    explicit StepGuard(sqlite3_stmt *stmt) : stmt_(stmt) {}
    ~StepGuard() {
        sqlite3_reset(stmt_);
        // A reset alone keeps the bound values, so they are cleared separately and cannot leak
        // into the next use.
        sqlite3_clear_bindings(stmt_);
    }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    sqlite3_stmt *stmt_;
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, and the explicit length means that the view needs
// no terminating zero.
void BindKey(sqlite3_stmt *stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Local time to the second. Two moves within one second get the same suffix, which is why
// MoveAside also counts up.
std::string TimeSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// Renames file (and its WAL and shared-memory companions, which belong to the old contents)
// to a free name with a ".corrupt-<time>" suffix. Returns the new name, or empty on failure.
fs::path MoveAside(const fs::path &file) {
    std::error_code ec;
    fs::path target = file.string() + ".corrupt-" + TimeSuffix();
    for (int n = 1; fs::exists(target, ec); ++n)
        target = file.string() + ".corrupt-" + TimeSuffix() + "-" + std::to_string(n);
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        // Returning before the companions are touched leaves them beside the database they belong
        // to.
        if (ec)
            return {};
    }
    for (const char *companion : {"-wal", "-shm"}) {
        fs::path from = file.string() + companion;
        if (fs::exists(from, ec))
            fs::rename(from, target.string() + companion, ec);
    }
    return target;
}
} // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    if (Open())
        return;
    // SQLite usually hands out a connection even when opening fails, and it holds the message. The
    // text is copied here because Recover closes that connection first.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
    Recover(reason);
}

PreferenceStore::~PreferenceStore() {
    Close();
}

fs::path PreferenceStore::DefaultFile() {
    return DataDirectories::DataDirectory() / "preferences.sqlite";
}

namespace {
std::unique_ptr<PreferenceStore> shared_store;
}

PreferenceStore &PreferenceStore::Shared() {
    if (!shared_store)
        shared_store = std::make_unique<PreferenceStore>(DefaultFile());
    return *shared_store;
}

// References obtained from Shared() dangle after this; the next Shared() call opens a new store.
void PreferenceStore::CloseShared() {
    shared_store.reset();
}

// On failure db_ and any statements already prepared are left as they are, so that the caller can
// read the error and then call Close.
bool PreferenceStore::Open() {
    // SQLite creates a missing file but not a missing folder.
    DataDirectories::CreateDirectories(file_.parent_path());
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || !Configure())
        return false;
    persistent_ = true;
    return true;
}

bool PreferenceStore::Configure() {
    // Waits up to 2000 ms for another connection's lock before a call reports busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL keeps each commit to one appended frame; FULL syncs it before the call returns.
    const char *setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(db_, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;

    // quick_check reports damage as result rows, not as an error code, so the text itself has to
    // be compared. A sound database gives the single row "ok".
    sqlite3_stmt *check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool healthy = false;
    if (sqlite3_step(check) == SQLITE_ROW) {
        auto verdict = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
        healthy = verdict && std::string_view(verdict) == "ok";
    }
    sqlite3_finalize(check);
    if (!healthy)
        return false;

    // Writing an existing key replaces its value, and the type may change with it.
    const char *set_sql = "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    // Stops at the first statement that fails to prepare; the later pointers stay null, which
    // Close accepts.
    return sqlite3_prepare_v2(db_, set_sql, -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &get_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &delete_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM preferences", -1, &delete_all_, nullptr) ==
               SQLITE_OK;
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing, so closing twice or after a partial setup works.
void PreferenceStore::Close() {
    for (sqlite3_stmt **stmt : {&set_, &get_, &delete_, &delete_all_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
}

void PreferenceStore::Recover(const std::string &reason) {
    // The connection has to be closed before the file is renamed and db_ is used again.
    Close();
    std::error_code ec;
    bool existed = fs::exists(file_, ec);
    fs::path moved = existed ? MoveAside(file_) : fs::path();
    // Opening is tried again only if a file existed and was moved. Otherwise nothing has changed
    // and the store goes straight to memory.
    if (existed && !moved.empty() && Open()) {
        Log::Error("preference store " + file_.string() + " was unreadable (" + reason +
                   "); moved aside to " + moved.string() + " and started anew");
        return;
    }
    // Drops whatever a failed second Open left behind.
    Close();
    OpenInMemory();
    Log::Error("preference store " + file_.string() + " was unreadable (" + reason +
               ") and could not be replaced; preferences are kept in memory for this run");
}

void PreferenceStore::OpenInMemory() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !Configure()) {
        // Without even an in-memory database every call reports failure and returns fallbacks.
        Close();
    }
    // Keeps Execute from starting a recovery for a database that has no file.
    persistent_ = false;
}

bool PreferenceStore::IsCorruption(int rc) const {
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Runs a statement whose values are already bound; key serves only the log message.
bool PreferenceStore::Execute(sqlite3_stmt *stmt, std::string_view key) {
    int rc;
    std::string reason;
    {
        // The inner block ends the guard before Recover can run. Recover finalizes the statement,
        // and resetting it after that would touch freed memory. The message is copied first, while
        // it still belongs to this step.
        StepGuard guard(stmt);
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            reason = sqlite3_errmsg(db_);
    }
    if (rc == SQLITE_DONE)
        return true;
    // Other errors, such as a full disk or a lock, leave the file in place and are only logged.
    if (IsCorruption(rc) && persistent_) {
        Recover(reason);
        // Reports false even if the store was rebuilt, because this change was not made; Store
        // then decides whether to repeat it.
        return false;
    }
    Log::Error("preference store: cannot change \"" + std::string(key) + "\": " + reason);
    return false;
}

// Only the argument that matches kind is used; the others are placeholders.
bool PreferenceStore::Store(std::string_view key, Kind kind, int64_t i, double d,
                            std::string_view s) {
    for (int attempt = 0; attempt < 2 && set_; ++attempt) {
        // Bound anew on each attempt, since a recovery prepares a fresh set_ with nothing bound.
        BindKey(set_, key);
        if (kind == Kind::Int)
            sqlite3_bind_int64(set_, 2, i);
        else if (kind == Kind::Float)
            sqlite3_bind_double(set_, 2, d);
        else
            sqlite3_bind_text(set_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        sqlite3 *before = db_;
        if (Execute(set_, key))
            return true;
        // A store that was just rebuilt after corruption gets the value once more.
        if (db_ == before || !persistent_)
            return false;
    }
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Store(key, Kind::Int, value, 0, {});
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so GetFloat narrows back to the same float.
    return Store(key, Kind::Float, 0, value, {});
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Store(key, Kind::Text, 0, 0, value);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) {
    if (!get_)
        return fallback;
    StepGuard guard(get_);
    BindKey(get_, key);
    // Types are not converted: a 5 stored by SetFloat is a REAL, so GetInt gives the fallback for
    // it.
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_INTEGER)
        return fallback;
    return static_cast<int32_t>(sqlite3_column_int64(get_, 0));
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
    if (!get_)
        return fallback;
    StepGuard guard(get_);
    BindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_FLOAT)
        return fallback;
    return static_cast<float>(sqlite3_column_double(get_, 0));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
    if (!get_)
        return std::string(fallback);
    // Declared before the first use of the statement, so every return below resets it.
    StepGuard guard(get_);
    BindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_TEXT)
        return std::string(fallback);
    auto text = reinterpret_cast<const char *>(sqlite3_column_text(get_, 0));
    // The bytes are copied before the guard resets the statement, which would invalidate text.
    // Using the byte count keeps embedded zeros.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

// True for a value of any type, so a getter of another type may still return its fallback.
bool PreferenceStore::HasKey(std::string_view key) {
    if (!get_)
        return false;
    StepGuard guard(get_);
    BindKey(get_, key);
    return sqlite3_step(get_) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_)
        return false;
    BindKey(delete_, key);
    // Deleting a key that does not exist also succeeds.
    return Execute(delete_, key);
}

bool PreferenceStore::DeleteAll() {
    // The "*" is not a pattern; it only stands in for the key in the log.
    return delete_all_ && Execute(delete_all_, "*");
}
