#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

/// Plain-line log to stderr and, once opened, a log file. Tests may add a sink to read lines.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void debug(const std::string& line);
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(Level level, const std::string& line);

    /// Lines below this level are not written to stderr (the file receives everything).
    static void setConsoleLevel(Level level);
    /// Appends to PATH; returns false (and keeps logging to stderr) when it cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();

    using Sink = std::function<void(Level, const std::string&)>;
    /// Returns an id for removeSink. Sinks must not log themselves.
    static int addSink(Sink sink);
    static void removeSink(int id);

    /// Runs fn; an exception it throws is logged as "<what> failed: ..." instead of escaping.
    /// For callbacks into game code, which must never take the frame down.
    template <class Fn>
    static void guarded(const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            error(std::string(what) + " failed: " + e.what());
        }
    }
};

/// Collects every log line while alive; for tests that check a line was written. Lines may come
/// from worker threads (downloads), so the collection is guarded.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    /// A copy of the lines so far.
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;

private:
    int sinkId;
    mutable std::mutex mutex;
    std::vector<std::string> captured;
};
