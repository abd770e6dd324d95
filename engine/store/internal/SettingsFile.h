#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/internal/SqliteConnection.h"

namespace engine {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;

/// A settings database open for writing (WAL journal, no automatic checkpoints), with all it holds.
struct OpenedSettingsFile {
    SqliteConnection connection;
    SettingsValues values;
    uint64_t appliedSequence = 0;  ///< the newest redo record in the database
    /// Keys of rows that were not settings of ours (a value that is no 32-bit integer): they are
    /// moved to the table `settings_set_aside`, and every other row is kept.
    std::vector<std::string> setAside;
};

/// Why a settings file could not be opened.
struct SettingsFileProblem {
    enum class Kind {
        NotSettings,  ///< corrupt, truncated or another program's file: set it aside and start anew
        Unusable,     ///< the file or its folder cannot be used now (permissions, disk, a lock)
    };
    Kind kind;
    std::string reason;
};

/// Opens `file`, creating it and its folder when missing. A zero-length file, or a database with
/// nothing in it, is a new settings file: nothing in it could be lost.
std::variant<OpenedSettingsFile, SettingsFileProblem> OpenSettingsFile(const std::filesystem::path& file);

/// What a settings file holds, read without changing anything.
struct ReadSettings {
    SettingsValues values;
    uint64_t appliedSequence = 0;      ///< the newest redo record in the database
    std::vector<std::string> leftOut;  ///< keys of rows that are not settings of ours
};
/// Reads `file` without writing anything, for a file the store cannot write (read-only, in a
/// read-only folder); nothing when it holds no readable settings of ours.
std::optional<ReadSettings> ReadSettingsFile(const std::filesystem::path& file);

/// Moves `file` and its journals (SQLite's and the redo files) to `<name>.corrupt-<UTC time>` beside it (a
/// `-<n>` suffix when that name is taken: an earlier kept file is never replaced). Returns the new name;
/// throws std::filesystem::filesystem_error when the file cannot be moved.
std::filesystem::path KeepBadSettingsFile(const std::filesystem::path& file);

}  // namespace engine
