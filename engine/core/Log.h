#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one plain-text line to stderr and to every live LogCapture: something a developer of
/// the content or the game must hear of (a missing component, bad content). Safe from any thread.
void Log(std::string_view line);
/// A line of the games' running commentary (counts, angles, picks): every LogCapture gets it,
/// stderr only while ShowDebugLog(true) asks for it. Safe from any thread.
void LogDebug(std::string_view line);
/// Whether LogDebug lines go to stderr too (off until asked: `toybox --log debug`).
void ShowDebugLog(bool shown);

/// Collects the log lines written while it lives; tests read them. Also keeps them off stderr
/// when constructed quiet.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line written since construction (or the last Clear).
    std::vector<std::string> Lines() const;
    /// Lines that contain `fragment`.
    std::vector<std::string> Matching(std::string_view fragment) const;
    void Clear();

private:
    friend void WriteLogLine(std::string_view line, bool debug);
    std::vector<std::string> lines;
    bool quiet;
};

}  // namespace engine
