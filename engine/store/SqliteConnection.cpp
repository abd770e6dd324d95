/*
 * Owns SQLite handles and prepared statements so that each is released exactly once, and turns
 * error codes into SqliteFailure exceptions where a caller cannot go on. Both ways of opening meet
 * in OpenWith, and statements are then prepared on the resulting connection. Preparing and Execute
 * throw through Check, while Bind and Step return the raw code, so a caller can retry or roll
 * back. A statement is used in the order Bind, Step, Reset.
 */
#include "engine/store/internal/SqliteConnection.h"

#include <climits>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// `file` as an SQLite URI: the characters that URIs give a meaning to are escaped.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        // For example, "a?b" becomes "a%3Fb". Without the cast, UTF-8 bytes would be negative
        // where char is signed and would pass as control characters.
        if (c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

SqliteConnection SqliteConnection::Open(const std::filesystem::path& file) {
    return OpenWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

SqliteConnection SqliteConnection::OpenReadOnly(const std::filesystem::path& file, bool immutable) {
    if (!immutable) return OpenWith(file.string(), SQLITE_OPEN_READONLY);
    // The query is added after escaping, so its '?' still separates. SQLite takes no locks on an
    // immutable file and does not look for changes, so the file must not change while open.
    return OpenWith(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

SqliteConnection SqliteConnection::OpenWith(const std::string& name, int flags) {
    sqlite3* handle = nullptr;
    // NOMUTEX: each connection is used by one thread only, so SQLite's own locking is not needed.
    flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int result = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    SqliteConnection connection(handle);  // closes the handle, which SQLite allocates even on failure
    if (result != SQLITE_OK)
        throw SqliteFailure(result, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
    // Extended codes keep the primary code in the low byte, hence the & 0xff in
    // SettingsWriter::Checkpoint.
    sqlite3_extended_result_codes(handle, 1);
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Accepts the null of a moved-from object, and puts off the real close until the last
    // statement is finalized.
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db(std::exchange(other.db, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    // The old handle passes to `other` and is closed when that is destroyed.
    std::swap(db, other.db);
    return *this;
}

void SqliteConnection::Execute(const char* sql) const {
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

void SqliteConnection::Check(int resultCode) const {
    if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE)
        throw SqliteFailure(resultCode, LastError());
}

std::string SqliteConnection::LastError() const {
    return db ? sqlite3_errmsg(db) : "no connection";
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql) {
    connection.Check(
        sqlite3_prepare_v3(connection.Get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    std::swap(statement, other.statement);
    return *this;
}

int SqliteStatement::Bind(int index, std::string_view text) {
    if (text.size() > INT_MAX) return SQLITE_TOOBIG;
    // A null pointer would bind SQL NULL; an empty key is still text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC makes no copy: the text must stay alive and unchanged until Reset or another
    // Bind.
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::Bind(int index, int64_t value) {
    return sqlite3_bind_int64(statement, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size, because the fetch may convert the value. The view lasts
    // only until the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

}  // namespace engine
