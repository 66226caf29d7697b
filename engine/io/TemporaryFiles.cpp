/*
 * Builds and recognises the hidden names under which files are written before their final rename.
 * NameFor joins the target's name, a purpose, the process id and a shared counter; PidOf takes
 * such a name apart from its right end, and both IsTemporary and RemoveStray rest on it. The
 * format must change in NameFor and PidOf together, or the sweep would miss what NameFor makes.
 */
#include "engine/io/TemporaryFiles.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::atomic<unsigned> counter{0};

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The PID in a stand-in's name (".NAME.PURPOSE.PID.N"); empty when name is not one.
std::string_view PidOf(std::string_view name) {
    // Reading from the right lets NAME hold dots of its own: ".a.json.tmp.321.0" splits into count
    // 0, PID 321 and purpose tmp. A dot at index 0 is the leading one, so ".tmp.12.3" has no NAME
    // and is rejected.
    size_t count_dot = name.rfind('.');
    if (name.empty() || name[0] != '.' || count_dot == 0 || count_dot == std::string_view::npos) {
        return {};
    }
    size_t pid_dot = name.rfind('.', count_dot - 1);
    if (pid_dot == 0 || pid_dot == std::string_view::npos) {
        return {};
    }
    size_t purpose_dot = name.rfind('.', pid_dot - 1);
    if (purpose_dot == 0 || purpose_dot == std::string_view::npos) {
        return {};
    }
    std::string_view purpose = name.substr(purpose_dot + 1, pid_dot - purpose_dot - 1);
    std::string_view pid = name.substr(pid_dot + 1, count_dot - pid_dot - 1);
    bool named_for_a_purpose =
        purpose == TemporaryFiles::WRITE_SUFFIX || purpose == TemporaryFiles::TRANSFER_SUFFIX;
    if (!named_for_a_purpose || !AllDigits(pid) || !AllDigits(name.substr(count_dot + 1))) {
        return {};
    }
    return pid;
}
} // namespace

fs::path TemporaryFiles::NameFor(const fs::path &target, std::string_view purpose) {
    std::string name = ".";
    name.append(target.filename().string()).append(".").append(purpose).append(".");
    // The PID keeps processes apart, and fetch_add gives concurrent calls different numbers.
    name.append(std::to_string(getpid())).append(".").append(std::to_string(counter.fetch_add(1)));
    return target.parent_path() / name;
}

bool TemporaryFiles::IsTemporary(const fs::path &file) {
    return !PidOf(file.filename().string()).empty();
}

int TemporaryFiles::RemoveStray(const fs::path &folder) {
    const std::string own_pid = std::to_string(getpid());
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // The view points into name, which must stay alive while pid is used.
        std::string_view pid = PidOf(name);
        std::error_code ignored;
        if (!pid.empty() && pid != own_pid && it->is_regular_file(ignored) &&
            fs::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}
