#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A failed SQLite call: its extended result code and SQLite's message.
class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int resultCode, const std::string& message)
        : std::runtime_error(message), code(resultCode) {}
    /// The extended result code; `code & 0xff` is the primary one.
    int code;
};

/// One open SQLite connection, closed with the object. Used by one thread at a time.
class SqliteConnection {
public:
    /// Opens (creating when missing) the database in `file`; throws SqliteFailure.
    static SqliteConnection Open(const std::filesystem::path& file);
    /// Opens the database in `file` for reading only, never creating or changing a file; with
    /// `immutable`, SQLite takes the file to be unchanging and looks at no journal or WAL (for a
    /// folder where it cannot make the WAL's index). Throws SqliteFailure.
    static SqliteConnection OpenReadOnly(const std::filesystem::path& file, bool immutable);

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Get() const { return db; }
    /// Runs fixed SQL text that takes no parameters (pragmas, schema); throws SqliteFailure.
    void Execute(const char* sql) const;
    /// Throws SqliteFailure with this connection's message when `resultCode` is an error.
    void Check(int resultCode) const;
    std::string LastError() const;

private:
    explicit SqliteConnection(sqlite3* handle) : db(handle) {}
    static SqliteConnection OpenWith(const std::string& name, int flags);
    sqlite3* db = nullptr;
};

/// A prepared statement of one connection. Text bound to it must outlive the next Step.
class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Prepares `sql` on `connection`; throws SqliteFailure.
    SqliteStatement(const SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds parameter `index` (from 1); the result code.
    int Bind(int index, std::string_view text);
    int Bind(int index, int64_t value);
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    /// Makes the statement ready to run again and forgets its bindings.
    void Reset();

    int ColumnType(int column) const { return sqlite3_column_type(statement, column); }
    int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement, column); }
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* statement = nullptr;
};

}  // namespace engine
