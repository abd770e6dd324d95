/*
 * Sends each line to every registered capture and, unless silenced, to stderr. Log and LogDebug
 * both go through WriteLogLine, while captures join and leave a shared list in their constructor
 * and destructor. One mutex guards that list and the lines of each capture.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::atomic<bool> debugShown{false};

}  // namespace

void WriteLogLine(std::string_view line, bool debug) {
    std::lock_guard lock(LogMutex());
    bool quiet = debug && !debugShown;
    for (LogCapture* capture : Captures()) {
        capture->lines.emplace_back(line);
        // A single quiet capture silences stderr for the whole process, yet the loop goes on so
        // that the other captures still get the line.
        quiet = quiet || capture->quiet;
    }
    if (!quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log(std::string_view line) {
    WriteLogLine(line, false);
}

void LogDebug(std::string_view line) {
    WriteLogLine(line, true);
}

void ShowDebugLog(bool shown) {
    debugShown = shown;
}

LogCapture::LogCapture(bool quiet_) : quiet(quiet_) {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(LogMutex());
    return lines;
}

// Takes no lock itself: Lines locks and returns a copy, and this mutex must not be locked twice by
// one thread.
std::vector<std::string> LogCapture::Matching(std::string_view fragment) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines())
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    return found;
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    lines.clear();
}

}  // namespace engine
