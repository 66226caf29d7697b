// PreferenceStore: the persistent key-value store of ints, floats and strings, kept in an SQLite
// file. Every change is its own committed transaction (WAL, synchronous=FULL) before the call
// returns, so a crash or kill right after a Set loses nothing. A corrupt or unreadable file is
// moved aside (renamed with a ".corrupt-<time>" suffix) and a fresh store is started, with one
// error line on the log; if even that fails the store keeps values in memory for this run.
// Thread: one thread at a time (the main thread in the game).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
public:
    // Opens or creates the store in file; its folder is created when missing.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // The store's usual file: "preferences.sqlite" in the private data directory.
    static std::filesystem::path DefaultFile();
    // The process-wide store on DefaultFile(), opened on first use.
    static PreferenceStore &Shared();
    // Closes the process-wide store; the next Shared() opens DefaultFile() again (after the data
    // directory changed, or between tests).
    static void CloseShared();

    // Stores an integer under key; false (and an error line) when it could not be committed.
    bool SetInt(std::string_view key, int32_t value);
    // The integer under key, or fallback when the key is missing or holds another kind.
    int32_t GetInt(std::string_view key, int32_t fallback = 0);
    // Stores a float under key.
    bool SetFloat(std::string_view key, float value);
    // The float under key, or fallback when the key is missing or holds another kind.
    float GetFloat(std::string_view key, float fallback = 0.0f);
    // Stores a string under key.
    bool SetString(std::string_view key, std::string_view value);
    // The string under key, or fallback when the key is missing or holds another kind.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    // True when key holds a value of any kind.
    bool HasKey(std::string_view key);
    // Removes key (a missing key is success).
    bool DeleteKey(std::string_view key);
    // Removes every key.
    bool DeleteAll();

    // The file this store was opened on.
    const std::filesystem::path &File() const { return file_; }
    // False when the store fell back to memory because no file could be opened.
    bool IsPersistent() const { return persistent_; }

private:
    enum class Kind { Int, Float, Text };
    bool Open();
    bool Configure();
    void Close();
    void Recover(const std::string &reason);
    void OpenInMemory();
    bool Store(std::string_view key, Kind kind, int64_t i, double d, std::string_view s);
    bool Execute(sqlite3_stmt *stmt, std::string_view key);
    bool IsCorruption(int rc) const;

    std::filesystem::path file_;
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *set_ = nullptr;
    sqlite3_stmt *get_ = nullptr;
    sqlite3_stmt *delete_ = nullptr;
    sqlite3_stmt *delete_all_ = nullptr;
    bool persistent_ = false;
};
