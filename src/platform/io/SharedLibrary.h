#pragma once
#include <string>

/// A library opened when the program first needs it instead of when it starts. The sound mixer,
/// the picture codecs, the font engine and the HTTP client bring some seventy libraries of their
/// own; a headless run (the bot, the tests' subprocesses) needs none of them, and loading them
/// was most of its start-up time.
///
/// A library stays loaded until the process ends: callbacks into it may still be running on
/// other threads (the audio thread, transfers) while statics are destroyed.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle != nullptr; }
    /// Why opening the library or binding a function failed; empty while nothing did.
    const std::string& error() const { return failure; }

    /// Points `slot` at the function `name`; false (and error() says which) when it is missing.
    template <class Function>
    bool bind(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(address(name));
        return slot != nullptr;
    }

    /// The library's table of functions, bound by `bindAll` the first time it is asked for, or
    /// nullptr for the rest of the run when the library or one of its functions is missing
    /// (logged once, naming the library and what the player loses). One table per type: later
    /// calls return the first call's result.
    template <class Table>
    static const Table* table(const char* fileName, const char* whatIsLost, bool (*bindAll)(SharedLibrary&, Table&)) {
        static const Table* const bound = [&]() -> const Table* {
            static SharedLibrary library(fileName);
            static Table functions;
            if (library.loaded() && bindAll(library, functions)) return &functions;
            library.reportMissing(whatIsLost);
            return nullptr;
        }();
        return bound;
    }

private:
    void* address(const char* name);
    void reportMissing(const char* whatIsLost) const;

    std::string fileName;
    void* handle = nullptr;
    std::string failure;
};

// A table lists its functions once, as X(prefix, name) entries, and gets its slots and its
// binder from these two: ZINTARO_FUNCTION_SLOT declares `name` typed like `prefix##name`, and
// ZINTARO_BIND_FUNCTION chains the binds after a leading `true`. Slots drop the prefix so that a
// library's function-like macros (curl's type-checked setopt) do not expand at call sites.
#define ZINTARO_FUNCTION_SLOT(prefix, name) decltype(&::prefix##name) name = nullptr;
#define ZINTARO_BIND_FUNCTION(prefix, name) &&library.bind(functions.name, #prefix #name)
