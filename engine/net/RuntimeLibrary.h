// RuntimeLibrary: a shared library opened at run time (SDL_LoadObject) instead of linked, so the
// program starts without it and what it pulls in, and the lookup of its functions by name. An
// opened library is never closed: libraries such as libcurl keep global state for the process.
// Thread: any; one object per thread at a time.
#pragma once

#include <string>

class RuntimeLibrary {
public:
    // Opens the library `name` (a file name the system's loader finds, or a path).
    explicit RuntimeLibrary(const std::string &name);

    bool IsOpen() const { return object_ != nullptr; }
    // Why the library could not be opened or lacks a function; empty while all is well.
    const std::string &Error() const { return error_; }

    // Sets `function` to the library's function `symbol`; false (and Error set) when the
    // library is not open or has no such function.
    template <class F> bool Resolve(const char *symbol, F &function) {
        function = reinterpret_cast<F>(Find(symbol));
        return function != nullptr;
    }

private:
    void *Find(const char *symbol);

    std::string name_;
    void *object_ = nullptr;
    std::string error_;
};

// The function table `Table` of a library, filled once per process by whichever thread asks
// first and kept for good, as the library is. `fill` resolves the functions and gives why the
// table cannot be used (empty when it can); every call gives the same table and reason.
template <class Table> const Table *LoadedOnce(std::string &error, std::string (*fill)(Table &)) {
    struct Loaded {
        Table table;
        std::string error;
    };
    static const Loaded *loaded = [fill] {
        auto *made = new Loaded;
        made->error = fill(made->table);
        return made;
    }();
    error = loaded->error;
    return loaded->error.empty() ? &loaded->table : nullptr;
}
