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
    virtual bool Has(std::string_view key) const = 0;
    /// Every stored key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, int32_t>> All() const = 0;
    /// False while written values cannot be saved (a full or read-only disk, an unusable settings
    /// file): they live on in memory, but what the disk has not taken when the game ends is lost.
    /// The game tells the player so.
    virtual bool Saving() const { return true; }
};

/// A store that lives in memory only, starting with `values`: for tests, and for a run whose
/// settings cannot be written (`saving` false).
std::unique_ptr<SettingsStore> MakeMemorySettingsStore(
    std::vector<std::pair<std::string, int32_t>> values = {}, bool saving = true);

/// How the SQLite store brings its writes to the disk.
struct SqliteStoreOptions {
    /// How long a returned write may sit in the OS (safe from a crash of the game, not yet from a
    /// power loss) before a background thread syncs it to the disk.
    std::chrono::milliseconds syncDelay{500};
};

/// The SQLite store in `file` (its folder is created when missing). A returned SetInt survives the
/// process being killed at once and a power loss after about `options.syncDelay`. A file that is
/// not a readable settings database is kept beside it under another name, one log line says so,
/// and the store starts empty; a file that cannot be written (read-only, an unwritable folder)
/// gives one log line and a store that starts with what the file holds and lives in memory for
/// this run, not Saving. A disk that fills up later makes the store not Saving until it has room
/// again; its writer keeps trying, and SetInt never waits on it.
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::filesystem::path& file,
                                                       SqliteStoreOptions options = {});

/// What the settings `file` and its redo files hold, read without changing, creating or setting
/// aside any file: for a command that only shows them. Empty when there is no file; a file that is
/// not a readable settings database, or rows in it that are not ours, are one log line.
std::vector<std::pair<std::string, int32_t>> ReadStoredSettings(const std::filesystem::path& file);

/// `$XDG_DATA_HOME/toybox/settings.db`, falling back to `~/.local/share/toybox/settings.db`; with
/// no home folder known, `toybox/settings.db` in the working folder.
std::filesystem::path DefaultSettingsFile();

}  // namespace engine
