#pragma once
// One prepared SQLite statement, finalized with its owner. Values are always bound as parameters,
// never spliced into SQL text. ResetScope puts the statement back after each use, so no statement
// holds a read transaction open between calls (that would stall checkpoints).
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace hex {

class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, const char* sql);
    void Finalize();
    bool IsReady() const { return statement_ != nullptr; }

    int BindInt64(int index, std::int64_t value);
    // Not copied (a run's lists are kilobytes, saved every few seconds): the text must stay valid
    // until the statement is reset, so bind it under a ResetScope that ends before the text does.
    int BindText(int index, std::string_view text);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

    // Resets the statement and clears its bindings when it ends.
    class ResetScope {
      public:
        explicit ResetScope(SqliteStatement& statement) : statement_(statement) {}
        ~ResetScope() { statement_.Reset(); }
        ResetScope(const ResetScope&) = delete;
        ResetScope& operator=(const ResetScope&) = delete;

      private:
        SqliteStatement& statement_;
    };

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace hex
