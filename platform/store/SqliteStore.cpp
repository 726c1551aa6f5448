#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"

namespace platform {
namespace {

constexpr const char* TYPE_INT = "int";
constexpr const char* TYPE_FLOAT = "float";
constexpr const char* TYPE_STRING = "string";

// Another process may hold the file's write lock. A frame waits for it only this long; what cannot go in then
// waits in memory, in order, and is tried again every RETRY_INTERVAL.
constexpr int BUSY_TIMEOUT_MS = 3;
constexpr std::chrono::milliseconds RETRY_INTERVAL{200};
// When the store closes with writes still held back, it waits this long for the file before giving them up.
constexpr int CLOSING_WAIT_MS = 5000;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* SELECT_ROW = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_ROW =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* EXISTS_ROW = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ROW = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

bool IsLockedOut(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A write not yet in the file.
struct Write {
  enum class Kind { Int, Float, Text, Delete, Clear };
  Write(Kind k, std::string_view name) : kind(k), key(name) {}

  Kind kind;
  std::string key;
  int integer = 0;
  float real = 0.0f;
  std::string text;
};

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

  // Writes of the open groups, and closed writes the file has not taken yet; both in the order made. Reads
  // look here first. Everything waiting goes into the file in one transaction.
  std::vector<Write> open;
  std::vector<Write> waiting;
  int groupDepth = 0;
  // Set while another process holds the file: said once per spell.
  bool heldBack = false;
  std::chrono::steady_clock::time_point nextTry{};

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

  // Looks the key up, in the writes still waiting first; hands the file's value column to read only when the
  // row holds the wanted kind.
  template <class T, class Read>
  T Get(std::string_view key, const char* type, T defaultValue, Read read) {
    if (!select) return defaultValue;
    if (const Write* write = Latest(key)) {
      if constexpr (std::is_same_v<T, int>)
        return write->kind == Write::Kind::Int ? write->integer : defaultValue;
      else if constexpr (std::is_same_v<T, float>)
        return write->kind == Write::Kind::Float ? write->real : defaultValue;
      else
        return write->kind == Write::Kind::Text ? write->text : defaultValue;
    }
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

  // The newest write not yet in the file that decides what key reads as, if any.
  const Write* Latest(std::string_view key) const {
    for (const std::vector<Write>* writes : {&open, &waiting})
      for (auto it = writes->rbegin(); it != writes->rend(); ++it)
        if (it->kind == Write::Kind::Clear || it->key == key) return &*it;
    return nullptr;
  }

  void Add(Write write) {
    if (!upsert) return;
    if (groupDepth > 0) {
      open.push_back(std::move(write));
      return;
    }
    Queue(std::move(write));
    Flush(false);
  }

  void EndGroup() {
    if (groupDepth == 0 || --groupDepth > 0) return;
    for (Write& write : open) Queue(std::move(write));
    open.clear();
    Flush(false);
  }

  // Everything waiting goes in in one transaction, so a write replaces what it supersedes there: the file ends
  // the same, and a long hold keeps one entry per key, not one per write.
  void Queue(Write write) {
    if (write.kind == Write::Kind::Clear) waiting.clear();
    for (auto it = waiting.rbegin(); it != waiting.rend() && it->kind != Write::Kind::Clear; ++it)
      if (it->key == write.key) {
        *it = std::move(write);
        return;
      }
    waiting.push_back(std::move(write));
  }

  // One statement of a write; SQLite's result code.
  int Apply(const Write& write) {
    sqlite3_stmt* statement = write.kind == Write::Kind::Delete  ? remove
                              : write.kind == Write::Kind::Clear ? clear
                                                                 : upsert;
    StatementUse use(statement);
    if (write.kind != Write::Kind::Clear && !BindText(statement, 1, write.key)) return SQLITE_NOMEM;
    int bound = SQLITE_OK;
    switch (write.kind) {
      case Write::Kind::Int:
        bound = BindText(statement, 2, TYPE_INT) ? sqlite3_bind_int(statement, 3, write.integer) : SQLITE_NOMEM;
        break;
      case Write::Kind::Float:
        bound = BindText(statement, 2, TYPE_FLOAT) ? sqlite3_bind_double(statement, 3, static_cast<double>(write.real))
                                                   : SQLITE_NOMEM;
        break;
      case Write::Kind::Text:
        bound = BindText(statement, 2, TYPE_STRING) && BindText(statement, 3, write.text) ? SQLITE_OK : SQLITE_NOMEM;
        break;
      case Write::Kind::Delete:
      case Write::Kind::Clear:
        break;
    }
    if (bound != SQLITE_OK) return bound;
    const int result = sqlite3_step(statement);
    return result == SQLITE_DONE ? SQLITE_OK : result;
  }

  // Puts every waiting write into the file in one transaction. When another process holds the file, they
  // keep waiting; unless forced, a try follows the last held-back one only after RETRY_INTERVAL.
  void Flush(bool force) {
    if (waiting.empty() || !db) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now < nextTry) return;
    // IMMEDIATE takes the write lock at once, so a file another process holds is found before any write runs.
    int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return Refused(result, "write", waiting.front().key);
    const Write* failed = nullptr;
    for (const Write& write : waiting) {
      result = Apply(write);
      if (result != SQLITE_OK) {
        failed = &write;
        break;
      }
    }
    if (!failed) result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
      // Read the reason before the rollback replaces it.
      const std::string key = failed ? failed->key : waiting.back().key;
      const std::string reason = sqlite3_errmsg(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return Refused(result, "write", key, reason);
    }
    if (heldBack)
      Log::Info("[STORE] " + path + " is free again: the " + std::to_string(waiting.size()) +
                " values that waited are in it");
    heldBack = false;
    failing = false;
    waiting.clear();
    nextTry = {};
  }

  void Refused(int result, const char* what, const std::string& key) { Refused(result, what, key, sqlite3_errmsg(db)); }

  void Refused(int result, const char* what, const std::string& key, const std::string& reason) {
    if (IsLockedOut(result)) {
      nextTry = std::chrono::steady_clock::now() + RETRY_INTERVAL;
      if (!heldBack)
        Log::Warning("[STORE] " + path + " is held by another process (" + reason +
                     "); writes wait in order and go in once it is free");
      heldBack = true;
      return;
    }
    // A disk that refuses the write itself: the writes are lost, as they would be on a phone.
    if (!failing) {
      failing = true;
      Log::Error("[STORE] cannot " + std::string(what) + " \"" + key + "\" in " + path + ": " + reason);
    }
    waiting.clear();
    nextTry = {};
  }

  // Before the file closes: held-back writes get one long last wait.
  void Finish() {
    groupDepth = 1;
    EndGroup();
    if (waiting.empty() || !db) return;
    sqlite3_busy_timeout(db, CLOSING_WAIT_MS);
    Flush(true);
    if (!waiting.empty())
      Log::Error("[STORE] " + std::to_string(waiting.size()) + " values never reached " + path +
                 ": another process held it until the game closed");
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

SqliteStore::~SqliteStore() {
  _impl->Finish();
  _impl->Close();
}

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
  Write write(Write::Kind::Int, key);
  write.integer = value;
  _impl->Add(std::move(write));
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
  Write write(Write::Kind::Float, key);
  write.real = value;
  _impl->Add(std::move(write));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return _impl->Get(key, TYPE_STRING, std::string(defaultValue), [](sqlite3_stmt* row, std::string fallback) {
    if (sqlite3_column_type(row, 1) == SQLITE_NULL) return fallback;
    return std::string(ColumnText(row, 1));
  });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Write write(Write::Kind::Text, key);
  write.text = value;
  _impl->Add(std::move(write));
}

bool SqliteStore::HasKey(std::string_view key) const {
  Impl& impl = *_impl;
  if (!impl.exists) return false;
  if (const Write* write = impl.Latest(key))
    return write->kind != Write::Kind::Delete && write->kind != Write::Kind::Clear;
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

void SqliteStore::DeleteKey(std::string_view key) { _impl->Add(Write(Write::Kind::Delete, key)); }

void SqliteStore::DeleteAll() { _impl->Add(Write(Write::Kind::Clear, {})); }

void SqliteStore::Save() { _impl->Flush(true); }

void SqliteStore::BeginGroup() {
  if (_impl->upsert) ++_impl->groupDepth;
}

void SqliteStore::EndGroup() { _impl->EndGroup(); }

void SqliteStore::Retry() { _impl->Flush(false); }

size_t SqliteStore::waiting() const { return _impl->waiting.size() + _impl->open.size(); }

}  // namespace platform
