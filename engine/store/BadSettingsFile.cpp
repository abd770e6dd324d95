#include <ctime>
#include <string>
#include <system_error>

#include "engine/store/internal/SettingsFile.h"

namespace engine {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

// Claims `kept` for `file` unless the name is taken. A hard link fails on a taken name, so an earlier
// kept file is never replaced; file systems without links fall back to a checked rename.
bool MoveIfFree(const std::filesystem::path& file, const std::filesystem::path& kept) {
    std::error_code linkError;
    std::filesystem::create_hard_link(file, kept, linkError);
    if (linkError == std::errc::file_exists) return false;
    if (!linkError) {
        std::filesystem::remove(file);
        return true;
    }
    if (std::filesystem::exists(kept)) return false;
    std::filesystem::rename(file, kept);
    return true;
}

}  // namespace

std::filesystem::path KeepBadSettingsFile(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path kept;
    for (int attempt = 0;; ++attempt) {
        kept = WithSuffix(file, attempt == 0 ? base : base + "-" + std::to_string(attempt));
        if (MoveIfFree(file, kept)) break;
    }
    // Journals left beside the bad file belong to it: SQLite would replay its WAL into the new file,
    // and the redo files hold the bad file's last writes. They go along under matching names.
    for (const char* journal : {"-wal", "-journal", "-redo0", "-redo1"}) {
        const std::filesystem::path old = WithSuffix(file, journal);
        if (std::filesystem::exists(old)) std::filesystem::rename(old, WithSuffix(kept, journal));
    }
    return kept;
}

}  // namespace engine
