/*
 * Owns one sqlite3_stmt and hands back SQLite's result codes for preparing, binding and stepping
 * unchanged. After a single Prepare, each use binds, steps, reads columns and resets. Columns
 * belong to the row of the latest Step, so they must be read before Reset.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

namespace hex {

SqliteStatement::~SqliteStatement() {
    Finalize();
}

int SqliteStatement::Prepare(sqlite3* db, const char* sql) {
    Finalize();
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (rc != SQLITE_OK) Finalize();
    return rc;
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(statement_);
    // sqlite3_finalize accepts null, so clearing the pointer makes a repeated call harmless, such
    // as Prepare's leading one on an empty statement.
    statement_ = nullptr;
}

int SqliteStatement::BindInt64(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_, index, value);
}

int SqliteStatement::BindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because fetching may convert the value to UTF-8, and the
    // count must describe the converted bytes. Building from that count keeps embedded NULs.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace hex
