#pragma once
// A raw SQLite connection, so tests can look at the store file from outside.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::test {

// One row of the prefs table as SQLite holds it.
struct RawRow {
  std::string key;
  std::string type;
  int storageClass = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

// A second connection on the store file, the way another tool would see it.
class RawDb {
 public:
  explicit RawDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(_db);
    sqlite3_busy_timeout(_db, 2000);
  }
  ~RawDb() { sqlite3_close_v2(_db); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs sql; returns SQLite's result code.
  int Exec(const std::string& sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message);
    if (message) _lastError = message;
    sqlite3_free(message);
    return result;
  }

  // First column of the first row as text ("" when there is none).
  std::string Text(const std::string& sql) {
    std::string text;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
      return text;
    }
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }

  std::vector<RawRow> Rows() {
    std::vector<RawRow> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &statement, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(_db);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      RawRow row;
      row.key = ColumnText(statement, 0);
      row.type = ColumnText(statement, 1);
      row.storageClass = sqlite3_column_type(statement, 2);
      if (row.storageClass == SQLITE_INTEGER) row.integer = sqlite3_column_int64(statement, 2);
      if (row.storageClass == SQLITE_FLOAT) row.real = sqlite3_column_double(statement, 2);
      if (row.storageClass == SQLITE_TEXT) row.text = ColumnText(statement, 2);
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

  const std::string& lastError() const { return _lastError; }

 private:
  static std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
  }

  sqlite3* _db = nullptr;
  std::string _lastError;
};

}  // namespace platform::test
