#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/RedoLog.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SettingsWriter.h"

namespace engine {
namespace {

/// Values are served from memory. A write goes into memory, into the redo log (in the OS when
/// SetInt returns) and to the writer thread, which puts it into the database (see SettingsWriter).
/// Without a redo log (another game process holds it, or it cannot be written) SetInt waits for
/// the writer's commit instead, which is just as safe but lets the disk reach the frame.
class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(const std::filesystem::path& file, OpenedSettingsFile opened,
                        SqliteStoreOptions options)
        : values(std::move(opened.values)),
          redoLog(RedoLog::Open(file, opened.appliedSequence)),
          nextSequence((redoLog ? redoLog->LastSequence() : opened.appliedSequence) + 1),
          writer(std::move(opened.connection), redoLog.get(), file, options.syncDelay) {
        if (!redoLog || redoLog->Unapplied().empty()) return;
        // Writes of an earlier run that were in the OS but not yet in the database when it ended.
        for (const RedoRecord& record : redoLog->Unapplied())
            values.insert_or_assign(record.key, record.value);
        writer.Enqueue(redoLog->Unapplied());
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
        const bool logged = redoLog && redoLog->Append(record);
        const uint64_t ticket = writer.Enqueue({std::move(record)});
        if (!logged) writer.WaitApplied(ticket);
    }

    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }

    std::vector<std::pair<std::string, int32_t>> All() const override {
        return {values.begin(), values.end()};
    }

private:
    SettingsValues values;
    std::unique_ptr<RedoLog> redoLog;  // before the writer, which tells it what was applied
    uint64_t nextSequence;
    SettingsWriter writer;
};

std::string BadFileLine(const std::filesystem::path& file, const std::string& reason,
                        const std::filesystem::path& kept) {
    return "Settings file \"" + file.string() + "\" is not a readable settings database (" + reason +
           "); kept as \"" + kept.filename().string() + "\" beside it, starting with empty settings.";
}

std::string UnusableLine(const std::filesystem::path& file, const std::string& reason) {
    return "Settings file \"" + file.string() + "\" cannot be used (" + reason +
           "); settings are kept in memory for this run only.";
}

// Opens `file`, setting a bad one aside; writes exactly one log line when anything is wrong.
std::optional<OpenedSettingsFile> OpenSettingsLoggingOnce(const std::filesystem::path& file) {
    auto first = OpenSettingsFile(file);
    if (auto* opened = std::get_if<OpenedSettingsFile>(&first)) return std::move(*opened);
    const SettingsFileProblem& problem = std::get<SettingsFileProblem>(first);
    if (problem.kind == SettingsFileProblem::Kind::Unusable) {
        Log(UnusableLine(file, problem.reason));
        return std::nullopt;
    }
    std::filesystem::path kept;
    try {
        kept = KeepBadSettingsFile(file);
    } catch (const std::filesystem::filesystem_error& error) {
        Log(UnusableLine(file, problem.reason + ", and it cannot be set aside: " + error.code().message()));
        return std::nullopt;
    }
    auto second = OpenSettingsFile(file);
    if (auto* opened = std::get_if<OpenedSettingsFile>(&second)) {
        Log(BadFileLine(file, problem.reason, kept));
        return std::move(*opened);
    }
    Log(BadFileLine(file, problem.reason, kept) + " The new file cannot be used either (" +
        std::get<SettingsFileProblem>(second).reason + "): settings are kept in memory for this run only.");
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::filesystem::path& file,
                                                       SqliteStoreOptions options) {
    std::optional<OpenedSettingsFile> opened = OpenSettingsLoggingOnce(file);
    if (!opened) return MakeMemorySettingsStore();
    return std::make_unique<SqliteSettingsStore>(file, std::move(*opened), options);
}

}  // namespace engine
