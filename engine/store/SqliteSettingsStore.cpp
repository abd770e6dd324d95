#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/internal/RedoLog.h"
#include "engine/store/internal/SettingsFile.h"
#include "engine/store/internal/SettingsWriter.h"

namespace engine {
namespace {

/// Values are served from memory. A write goes into memory, into the redo log (in the OS when
/// SetInt returns) and to the writer thread, which puts it into the database (see SettingsWriter).
/// Without a redo log (another game process holds it, or it cannot be opened) SetInt waits for
/// the writer's commit instead, which is just as safe but lets the disk reach the frame. When the
/// redo log refuses a write (a full disk), SetInt does not wait: the writer keeps trying, and
/// Saving says whether the write is at risk meanwhile.
class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(const std::filesystem::path& path, OpenedSettingsFile opened,
                        SqliteStoreOptions options)
        : file(path),
          values(std::move(opened.values)),
          redoLog(RedoLog::Open(path, opened.appliedSequence)),
          nextSequence((redoLog ? redoLog->LastSequence() : opened.appliedSequence) + 1),
          writer(std::move(opened.connection), redoLog.get(), path, options.syncDelay) {
        if (!redoLog || redoLog->Unapplied().empty()) return;
        // Writes of an earlier run that were in the OS but not yet in the database when it ended.
        for (const RedoRecord& record : redoLog->Unapplied())
            values.insert_or_assign(record.key, record.value);
        writer.Enqueue(redoLog->Unapplied(), true);
    }

    ~SqliteSettingsStore() override {
        writer.Stop();
        // Everything is in the database now: the redo files have nothing left to give.
        if (redoLog && writer.Drained()) redoLog->Remove();
    }

    int32_t GetInt(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }

    void SetInt(std::string_view key, int32_t value) override {
        values.insert_or_assign(std::string(key), value);
        RedoRecord record{redoLog ? nextSequence++ : 0, std::string(key), value};
        const int redoError = redoLog ? redoLog->Append(record) : 0;
        ReportRedo(redoError);
        const uint64_t ticket = writer.Enqueue({std::move(record)}, redoLog && redoError == 0);
        if (!redoLog) writer.WaitApplied(ticket);
    }

    bool Saving() const override { return writer.Saving(); }

    bool Has(std::string_view key) const override { return values.find(key) != values.end(); }

    std::vector<std::pair<std::string, int32_t>> All() const override {
        return {values.begin(), values.end()};
    }

private:
    // One line when the redo log starts refusing writes, and one when it takes them again.
    void ReportRedo(int error) {
        if ((error != 0) == redoFailing) return;
        redoFailing = error != 0;
        if (redoFailing)
            Log("Settings changes cannot be written beside \"" + file.string() + "\" (" +
                std::strerror(error) +
                "): they are kept in memory and saved once the disk takes them again.");
        else
            Log("Settings changes to \"" + file.string() + "\" are written again.");
    }

    std::filesystem::path file;
    SettingsValues values;
    std::unique_ptr<RedoLog> redoLog;  // before the writer, which tells it what was applied
    uint64_t nextSequence;
    bool redoFailing = false;
    SettingsWriter writer;
};

// The keys as the log shows them, each in quotes; bytes that are not printable show as '?'.
std::string QuotedKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "\"" : ", \"");
        for (char c : key)
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        text += '"';
    }
    return text;
}

// One line for the rows of `file` that are not settings of ours, or none when there are none.
void LogLeftOut(const std::filesystem::path& file, const std::vector<std::string>& keys, const char* fate) {
    if (keys.empty()) return;
    Log("Settings file \"" + file.string() + "\": the values of " + QuotedKeys(keys) +
        " are not 32-bit integers; " + fate + ", and every other setting is kept.");
}

// Copies `file`, and its WAL when there is one, to `copy`; false when either cannot be copied.
bool CopyWithJournal(const std::filesystem::path& file, const std::filesystem::path& copy) {
    std::error_code error;
    if (!std::filesystem::copy_file(file, copy, error)) return false;
    const std::filesystem::path wal = file.string() + "-wal";
    if (!std::filesystem::exists(wal, error)) return !error;
    return std::filesystem::copy_file(wal, copy.string() + "-wal", error);
}

std::string BadFileLine(const std::filesystem::path& file, const std::string& reason,
                        const std::filesystem::path& kept) {
    return "Settings file \"" + file.string() + "\" is not a readable settings database (" + reason +
           "); kept as \"" + kept.filename().string() + "\" beside it, starting with empty settings.";
}

std::string UnusableLine(const std::filesystem::path& file, const std::string& reason) {
    return "Settings file \"" + file.string() + "\" cannot be used (" + reason +
           "); settings are kept in memory for this run only.";
}

// A store for a file that cannot be written: it starts with what the file and its redo files
// hold, so a read-only folder does not look like a fresh start, and lives in memory.
std::unique_ptr<SettingsStore> OpenUnwritable(const std::filesystem::path& file, const std::string& reason) {
    std::optional<ReadSettings> read = ReadSettingsFile(file);
    if (!read) {
        Log(UnusableLine(file, reason));
        return MakeMemorySettingsStore({}, false);
    }
    for (RedoRecord& record : RedoLog::ReadUnapplied(file, read->appliedSequence))
        read->values.insert_or_assign(std::move(record.key), record.value);
    LogLeftOut(file, read->leftOut, "they are left out");
    Log("Settings file \"" + file.string() + "\" cannot be written (" + reason + "); its " +
        std::to_string(read->values.size()) +
        " settings are read, and changes are kept in memory for this run only.");
    return MakeMemorySettingsStore({read->values.begin(), read->values.end()}, false);
}

// Sets the bad `file` aside and opens a new one in its place; writes exactly one log line.
std::optional<OpenedSettingsFile> StartAnew(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path kept;
    try {
        kept = KeepBadSettingsFile(file);
    } catch (const std::filesystem::filesystem_error& error) {
        Log(UnusableLine(file, reason + ", and it cannot be set aside: " + error.code().message()));
        return std::nullopt;
    }
    auto second = OpenSettingsFile(file);
    if (auto* opened = std::get_if<OpenedSettingsFile>(&second)) {
        Log(BadFileLine(file, reason, kept));
        return std::move(*opened);
    }
    Log(BadFileLine(file, reason, kept) + " The new file cannot be used either (" +
        std::get<SettingsFileProblem>(second).reason + "): settings are kept in memory for this run only.");
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::filesystem::path& file,
                                                       SqliteStoreOptions options) {
    auto first = OpenSettingsFile(file);
    std::optional<OpenedSettingsFile> opened;
    if (auto* good = std::get_if<OpenedSettingsFile>(&first)) {
        opened = std::move(*good);
    } else {
        const SettingsFileProblem& problem = std::get<SettingsFileProblem>(first);
        if (problem.kind == SettingsFileProblem::Kind::Unusable) return OpenUnwritable(file, problem.reason);
        opened = StartAnew(file, problem.reason);
    }
    if (!opened) return MakeMemorySettingsStore({}, false);
    LogLeftOut(file, opened->setAside, "they are moved to its table settings_set_aside");
    return std::make_unique<SqliteSettingsStore>(file, std::move(*opened), options);
}

std::vector<std::pair<std::string, int32_t>> ReadStoredSettings(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    // Even a read-only connection makes SQLite's index file beside a WAL database, so a copy is
    // read instead: the player's files stay exactly as they are.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("toybox-read-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path copy = folder / "settings.db";
    const bool copied = CopyWithJournal(file, copy);
    std::optional<ReadSettings> read = copied ? ReadSettingsFile(copy) : std::nullopt;
    std::filesystem::remove_all(folder, error);
    if (!read) {
        Log("Settings file \"" + file.string() +
            (copied ? "\" is not a readable settings database." : "\" cannot be copied to be read."));
        return {};
    }
    for (RedoRecord& record : RedoLog::ReadUnapplied(file, read->appliedSequence))
        read->values.insert_or_assign(std::move(record.key), record.value);
    LogLeftOut(file, read->leftOut, "they are left out");
    return {read->values.begin(), read->values.end()};
}

}  // namespace engine
