#include "engine/store/internal/SettingsFile.h"

#include <limits>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Marks the file as ours in its header, so another program's database is never taken for it.
constexpr int64_t kApplicationId = 0x54534231;  // "TSB1"
// Opening happens before the first frame, so it may wait for another process's lock a while.
constexpr int kOpenBusyMilliseconds = 2000;
// Afterwards only the writer thread uses the connection; a short wait keeps it able to stop.
constexpr int kWriterBusyMilliseconds = 200;

// The file is not a settings database of ours; the reason is for the log.
struct NotSettings {
    std::string reason;
};

enum class Contents { Empty, Settings, Foreign };

int64_t QueryInt(const SqliteConnection& connection, const char* sql) {
    SqliteStatement query(connection, sql);
    const int result = query.Step();
    connection.Check(result);
    return result == SQLITE_ROW ? query.ColumnInt(0) : 0;
}

using Column = std::tuple<std::string, std::string, int64_t>;  // name, type, primary-key position

// Whether `table` has exactly these columns; `table` is one of our own fixed names.
bool HasColumns(const SqliteConnection& connection, const char* table, const std::vector<Column>& expected) {
    std::vector<Column> found;
    SqliteStatement columns(connection, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
    connection.Check(columns.Bind(1, std::string_view(table)));
    int result;
    while ((result = columns.Step()) == SQLITE_ROW)
        found.emplace_back(columns.ColumnText(0), columns.ColumnText(1), columns.ColumnInt(2));
    connection.Check(result);
    return found == expected;
}

bool HasSettingsTable(const SqliteConnection& connection) {
    return HasColumns(connection, "settings", {{"key", "TEXT", 1}, {"value", "INTEGER", 0}});
}

Contents Inspect(const SqliteConnection& connection) {
    const int64_t application = QueryInt(connection, "PRAGMA application_id");
    const int64_t objects = QueryInt(connection, "SELECT count(*) FROM sqlite_schema");
    if (application == 0 && objects == 0) return Contents::Empty;
    if (application == kApplicationId && HasSettingsTable(connection)) return Contents::Settings;
    return Contents::Foreign;
}

void CheckIntact(const SqliteConnection& connection) {
    SqliteStatement check(connection, "PRAGMA quick_check");
    connection.Check(check.Step());
    if (check.ColumnText(0) != "ok") throw NotSettings{"damaged: " + std::string(check.ColumnText(0))};
}

// WAL with synchronous=NORMAL: a commit is a write into the WAL file with no fsync. Checkpoints
// (which fsync) are run by the writer thread on its own schedule, not whenever the WAL is long.
void UseWriteAheadLog(const SqliteConnection& connection) {
    SqliteStatement mode(connection, "PRAGMA journal_mode = WAL");
    connection.Check(mode.Step());
    connection.Execute("PRAGMA synchronous = NORMAL");
    connection.Check(sqlite3_wal_autocheckpoint(connection.Get(), 0));
}

void CreateSchema(const SqliteConnection& connection) {
    // One transaction, so a crash leaves either a new file or a complete one.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT "
        "ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version = 1;"
        "COMMIT;";
    connection.Execute(sql.c_str());
}

// The newest redo record applied, 0 before the first.
uint64_t ReadAppliedSequence(const SqliteConnection& connection) {
    if (QueryInt(connection, "SELECT count(*) FROM sqlite_schema WHERE name = 'redo_applied'") == 0) return 0;
    // Its writes rely on the key being the primary key.
    if (!HasColumns(connection, "redo_applied", {{"id", "INTEGER", 1}, {"sequence", "INTEGER", 0}}))
        throw NotSettings{"its redo table is not ours"};
    const int64_t sequence = QueryInt(connection, "SELECT sequence FROM redo_applied WHERE id = 0");
    if (sequence < 0) throw NotSettings{"a negative redo sequence"};
    return static_cast<uint64_t>(sequence);
}

// As ReadAppliedSequence; the table is created on first use.
uint64_t LoadAppliedSequence(const SqliteConnection& connection) {
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS redo_applied (id INTEGER PRIMARY KEY CHECK (id = 0), sequence INTEGER "
        "NOT NULL)");
    return ReadAppliedSequence(connection);
}

SettingsValues LoadValues(const SqliteConnection& connection) {
    SettingsValues values;
    SqliteStatement rows(connection, "SELECT key, value FROM settings");
    int result;
    while ((result = rows.Step()) == SQLITE_ROW) {
        const int64_t value = rows.ColumnInt(1);
        const bool fits =
            value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        if (rows.ColumnType(1) != SQLITE_INTEGER || !fits)
            throw NotSettings{"the value of \"" + std::string(rows.ColumnText(0)) +
                              "\" is not a 32-bit integer"};
        values.emplace(rows.ColumnText(0), static_cast<int32_t>(value));
    }
    connection.Check(result);
    return values;
}

OpenedSettingsFile OpenOrThrow(const std::filesystem::path& file) {
    SqliteConnection connection = SqliteConnection::Open(file);
    // Until the file is known to be ours, closing must not fold its WAL into it: a bad file is kept
    // exactly as it was found.
    connection.Check(sqlite3_db_config(connection.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
    if (sqlite3_db_readonly(connection.Get(), "main") == 1)
        throw SqliteFailure(SQLITE_READONLY, "the file is read-only");
    connection.Check(sqlite3_busy_timeout(connection.Get(), kOpenBusyMilliseconds));
    const Contents contents = Inspect(connection);
    if (contents == Contents::Foreign) throw NotSettings{"another program's database, or not ours"};
    if (contents == Contents::Settings) CheckIntact(connection);
    UseWriteAheadLog(connection);
    if (contents == Contents::Empty) CreateSchema(connection);
    SettingsValues values = LoadValues(connection);
    const uint64_t appliedSequence = LoadAppliedSequence(connection);
    connection.Check(sqlite3_db_config(connection.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
    connection.Check(sqlite3_busy_timeout(connection.Get(), kWriterBusyMilliseconds));
    return {std::move(connection), std::move(values), appliedSequence};
}

bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    // SQLITE_ERROR from a file SQLite has opened is a header it cannot read ("unsupported file
    // format"): our statements are fixed, and the disk or permissions have codes of their own.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

}  // namespace

std::optional<ReadSettings> ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // Plainly first, which sees what the WAL holds; where SQLite cannot make the WAL's index (a
    // read-only folder), as an unchanging file, which sees what was checkpointed.
    for (bool immutable : {false, true}) {
        try {
            SqliteConnection connection = SqliteConnection::OpenReadOnly(file, immutable);
            if (Inspect(connection) != Contents::Settings) return std::nullopt;
            SettingsValues values = LoadValues(connection);
            return ReadSettings{std::move(values), ReadAppliedSequence(connection)};
        } catch (const SqliteFailure&) {
            continue;
        } catch (const NotSettings&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::variant<OpenedSettingsFile, SettingsFileProblem> OpenSettingsFile(const std::filesystem::path& file) {
    using Kind = SettingsFileProblem::Kind;
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError)
        return SettingsFileProblem{Kind::Unusable, "cannot create its folder: " + folderError.message()};
    try {
        return OpenOrThrow(file);
    } catch (const NotSettings& problem) {
        return SettingsFileProblem{Kind::NotSettings, problem.reason};
    } catch (const SqliteFailure& failure) {
        return SettingsFileProblem{IsDamage(failure.code) ? Kind::NotSettings : Kind::Unusable,
                                   failure.what()};
    }
}

}  // namespace engine
