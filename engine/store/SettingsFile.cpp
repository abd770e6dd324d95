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

// A row the store can use: a text key and a 32-bit integer value. Any other row is another
// program's, or a damaged one; it is set aside alone, so one bad row never costs the rest.
constexpr const char* kReadableRow =
    "typeof(key) = 'text' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647";

struct LoadedValues {
    SettingsValues values;
    std::vector<std::string> unreadable;  // the keys of the rows left out
};

LoadedValues LoadValues(const SqliteConnection& connection) {
    LoadedValues loaded;
    const std::string sql = std::string("SELECT key, value, ") + kReadableRow + " FROM settings";
    SqliteStatement rows(connection, sql.c_str());
    int result;
    while ((result = rows.Step()) == SQLITE_ROW) {
        if (rows.ColumnInt(2) == 0)
            loaded.unreadable.emplace_back(rows.ColumnText(0));
        else
            loaded.values.emplace(rows.ColumnText(0), static_cast<int32_t>(rows.ColumnInt(1)));
    }
    connection.Check(result);
    return loaded;
}

// Moves the rows LoadValues left out into a table of their own, in one transaction: they are kept
// for whoever wants them, and the next start finds a clean settings table.
void SetAsideUnreadable(const SqliteConnection& connection) {
    const std::string unreadable = std::string("NOT (") + kReadableRow + ")";
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS settings_set_aside (key, value);"
        "INSERT INTO settings_set_aside SELECT key, value FROM settings WHERE " +
        unreadable + ";DELETE FROM settings WHERE " + unreadable + ";COMMIT;";
    connection.Execute(sql.c_str());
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
    LoadedValues loaded = LoadValues(connection);
    if (!loaded.unreadable.empty()) SetAsideUnreadable(connection);
    const uint64_t appliedSequence = LoadAppliedSequence(connection);
    connection.Check(sqlite3_db_config(connection.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
    connection.Check(sqlite3_busy_timeout(connection.Get(), kWriterBusyMilliseconds));
    return {std::move(connection), std::move(loaded.values), appliedSequence, std::move(loaded.unreadable)};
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
            LoadedValues loaded = LoadValues(connection);
            return ReadSettings{std::move(loaded.values), ReadAppliedSequence(connection),
                                std::move(loaded.unreadable)};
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
