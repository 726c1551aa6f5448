#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"

namespace platform {
namespace {

constexpr const char* TYPE_INT = "int";
constexpr const char* TYPE_FLOAT = "float";
constexpr const char* TYPE_STRING = "string";

// Another process (a second copy of the game) may hold the write lock for a moment; wait briefly, never long.
constexpr int BUSY_TIMEOUT_MS = 1000;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* SELECT_ROW = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_ROW =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* EXISTS_ROW = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ROW = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

// Resets a statement once a call is done with it, so no read lock or binding outlives the call.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

// The text stays alive until the statement is reset, so SQLite need not copy it.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// The integrity report runs over many lines under a "*** in database main ***" heading; the log
// line keeps the first finding.
std::string FirstProblem(std::string_view report) {
  constexpr std::string_view HEADING = "*** in database main ***\n";
  if (report.substr(0, HEADING.size()) == HEADING) report.remove_prefix(HEADING.size());
  return std::string(report.substr(0, report.find('\n')));
}

}  // namespace

struct SqliteStore::Impl {
  std::string path;
  std::string error;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
  // Set after a failed call so a broken disk logs once, not on every frame that reads a value.
  bool failing = false;

  bool Open() {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return Abandon();
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // SQLite quietly opens a write-protected file read-only; every later write would fail.
    if (sqlite3_db_readonly(db, "main") == 1) return Abandon("the file is read-only");
    // Reads every page: a file that is not a database, or has damaged pages, is caught now.
    const std::optional<std::string> check = PragmaText("PRAGMA quick_check");
    if (!check) return Abandon();
    if (*check != "ok") return Abandon("damaged file (" + FirstProblem(*check) + ")");
    // In WAL mode NORMAL keeps every commit across a killed process without a sync per write.
    if (!Exec("PRAGMA synchronous = NORMAL") || !Exec(CREATE_TABLE)) return Abandon();
    // A prefs table of another shape fails here, before anything in a file we turn down is changed.
    if (!Prepare(SELECT_ROW, &select) || !Prepare(UPSERT_ROW, &upsert) || !Prepare(EXISTS_ROW, &exists) ||
        !Prepare(DELETE_ROW, &remove) || !Prepare(DELETE_ALL, &clear))
      return Abandon();
    if (!PragmaText("PRAGMA journal_mode = WAL")) return Abandon();
    return true;
  }

  void Close() {
    for (sqlite3_stmt** statement : {&select, &upsert, &exists, &remove, &clear}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Abandon() { return Abandon(db ? sqlite3_errmsg(db) : "out of memory"); }

  bool Abandon(std::string reason) {
    error = std::move(reason);
    Close();
    return false;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
  }

  // First column of the first row of a pragma; empty when the pragma fails.
  std::optional<std::string> PragmaText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> text;
    if (sqlite3_step(statement) == SQLITE_ROW) text = std::string(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }

  void Failed(const char* what, std::string_view key) {
    if (!failing) Failed(std::string(what) + " \"" + std::string(key) + "\"");
  }

  void Failed(const std::string& what) {
    if (failing) return;
    failing = true;
    Log::Error("[STORE] cannot " + what + " in " + path + ": " + sqlite3_errmsg(db));
  }

  // Runs a statement that returns no rows.
  bool Run(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) return false;
    failing = false;
    return true;
  }

  void Run(sqlite3_stmt* statement, const char* what, std::string_view key) {
    if (!Run(statement)) Failed(what, key);
  }

  // Looks the key up; hands its value column to read only when the row holds the wanted kind.
  template <class T, class Read>
  T Get(std::string_view key, const char* type, T defaultValue, Read read) {
    if (!select) return defaultValue;
    StatementUse use(select);
    if (!BindText(select, 1, key)) {
      Failed("read", key);
      return defaultValue;
    }
    const int result = sqlite3_step(select);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
      Failed("read", key);
      return defaultValue;
    }
    failing = false;
    if (result == SQLITE_DONE || ColumnText(select, 0) != type) return defaultValue;
    return read(select, defaultValue);
  }

  template <class Bind>
  void Set(std::string_view key, const char* type, Bind bindValue) {
    if (!upsert) return;
    StatementUse use(upsert);
    if (!BindText(upsert, 1, key) || !BindText(upsert, 2, type) || bindValue(upsert) != SQLITE_OK) {
      Failed("write", key);
      return;
    }
    Run(upsert, "write", key);
  }

  void RunWithKey(sqlite3_stmt* statement, const char* what, std::string_view key) {
    if (!statement) return;
    StatementUse use(statement);
    if (!BindText(statement, 1, key)) {
      Failed(what, key);
      return;
    }
    Run(statement, what, key);
  }
};

std::unique_ptr<KeyValueStore> SqliteStore::Open(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  const fs::path folder(dataFolder);
  std::error_code folderError;
  if (!folder.empty()) fs::create_directories(folder, folderError);
  auto store = std::make_unique<SqliteStore>((folder / FILE_NAME).string());
  if (store->IsOpen()) return store;
  std::string line = "[STORE] cannot open store file " + store->path() + ": " + store->error();
  if (folderError) line += " (data folder: " + folderError.message() + ")";
  Log::Error(line + "; running on an in-memory store");
  return std::make_unique<MemoryStore>();
}

SqliteStore::SqliteStore(const std::string& path) : _impl(std::make_unique<Impl>()) {
  _impl->path = path;
  _impl->Open();
}

SqliteStore::~SqliteStore() { _impl->Close(); }

bool SqliteStore::IsOpen() const { return _impl->db != nullptr; }
const std::string& SqliteStore::path() const { return _impl->path; }
const std::string& SqliteStore::error() const { return _impl->error; }

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  return _impl->Get(key, TYPE_INT, defaultValue, [](sqlite3_stmt* row, int fallback) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // A row written by hand may hold more than an int; better the default than a wrapped number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
  });
}

void SqliteStore::SetInt(std::string_view key, int value) {
  _impl->Set(key, TYPE_INT, [value](sqlite3_stmt* row) { return sqlite3_bind_int(row, 3, value); });
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  return _impl->Get(key, TYPE_FLOAT, defaultValue, [](sqlite3_stmt* row, float fallback) {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_FLOAT:
      case SQLITE_INTEGER:
        // Every float is exact as a double, so this gives back the very float that was stored.
        return static_cast<float>(sqlite3_column_double(row, 1));
      case SQLITE_NULL:
        // SQLite keeps a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
      default:
        return fallback;
    }
  });
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  _impl->Set(key, TYPE_FLOAT,
             [value](sqlite3_stmt* row) { return sqlite3_bind_double(row, 3, static_cast<double>(value)); });
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return _impl->Get(key, TYPE_STRING, std::string(defaultValue), [](sqlite3_stmt* row, std::string fallback) {
    if (sqlite3_column_type(row, 1) == SQLITE_NULL) return fallback;
    return std::string(ColumnText(row, 1));
  });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  _impl->Set(key, TYPE_STRING,
             [value](sqlite3_stmt* row) { return BindText(row, 3, value) ? SQLITE_OK : SQLITE_ERROR; });
}

bool SqliteStore::HasKey(std::string_view key) const {
  Impl& impl = *_impl;
  if (!impl.exists) return false;
  StatementUse use(impl.exists);
  if (!BindText(impl.exists, 1, key)) {
    impl.Failed("look up", key);
    return false;
  }
  const int result = sqlite3_step(impl.exists);
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    impl.Failed("look up", key);
    return false;
  }
  impl.failing = false;
  return result == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) { _impl->RunWithKey(_impl->remove, "delete", key); }

void SqliteStore::DeleteAll() {
  if (!_impl->clear) return;
  StatementUse use(_impl->clear);
  if (!_impl->Run(_impl->clear)) _impl->Failed("clear the store");
}

}  // namespace platform
