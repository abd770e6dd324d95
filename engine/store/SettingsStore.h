#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The persistent store of 32-bit integers under string keys. A key never written reads 0.
/// Main thread only; backends may do their disk work on a thread of their own.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// The value under `key`, 0 when absent.
    virtual int32_t GetInt(std::string_view key) const = 0;
    /// Stores `value` under `key`; every later read sees it, in this run and the next.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    /// Whether `key` has been written.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Every stored key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, int32_t>> All() const = 0;
};

/// A store that lives in memory only: for tests.
std::unique_ptr<SettingsStore> MakeMemorySettingsStore();

/// How the SQLite store brings its writes to the disk.
struct SqliteStoreOptions {
    /// How long a returned write may sit in the OS (safe from a crash of the game, not yet from a
    /// power loss) before a background thread syncs it to the disk.
    std::chrono::milliseconds syncDelay{500};
};

/// The SQLite store in `file` (its folder is created when missing). A returned SetInt survives the
/// process being killed at once and a power loss after about `options.syncDelay`. A file that is
/// not a readable settings database is kept beside it under another name, one log line says so,
/// and the store starts empty; a file that cannot be used at all (an unwritable folder) gives one
/// log line and a store that lives in memory for this run.
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::filesystem::path& file,
                                                       SqliteStoreOptions options = {});

/// `$XDG_DATA_HOME/toybox/settings.db`, falling back to `~/.local/share/toybox/settings.db`; with
/// no home folder known, `toybox/settings.db` in the working folder.
std::filesystem::path DefaultSettingsFile();

}  // namespace engine
