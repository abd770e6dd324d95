#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one plain-text line to stderr and to every live LogCapture. Safe from any thread.
void Log(std::string_view line);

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
    friend void Log(std::string_view line);
    std::vector<std::string> lines;
    bool quiet;
};

}  // namespace engine
