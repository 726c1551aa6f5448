// What the store wrapper costs over bare SQLite: the same writes and reads on two files of the same
// kind (same flags, WAL, synchronous NORMAL, same table), one through SqliteStore and one through raw
// prepared statements. Then what a write costs the frame while another connection holds the file's write
// lock: one that only waits in memory, and one that tries the lock (one try per retry interval). The summary at
// the end gives each pair as a ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {

constexpr int KEY_COUNT = 256;

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < KEY_COUNT; ++i) keys.push_back("CURRENCY_" + std::to_string(i) + "1");
  return keys;
}

const std::vector<std::string> KEYS = MakeKeys();
const std::string TEXT(64, 's');

// Bare SQLite on the same schema and settings as the store.
class RawStore {
 public:
  explicit RawStore(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(_db, 1000);
    sqlite3_exec(_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(_db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(_db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    sqlite3_prepare_v3(_db, "SELECT type, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_select,
                       nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_select);
    sqlite3_close_v2(_db);
  }

  void SetInt(const std::string& key, int value) {
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 3, value);
    sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
  }

  void SetString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
  }

  int GetInt(const std::string& key, int defaultValue) {
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int value = defaultValue;
    if (sqlite3_step(_select) == SQLITE_ROW) value = sqlite3_column_int(_select, 1);
    sqlite3_reset(_select);
    return value;
  }

  std::string GetString(const std::string& key, const std::string& defaultValue) {
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string value = defaultValue;
    if (sqlite3_step(_select) == SQLITE_ROW)
      value.assign(reinterpret_cast<const char*>(sqlite3_column_text(_select, 1)), sqlite3_column_bytes(_select, 1));
    sqlite3_reset(_select);
    return value;
  }

 private:
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _select = nullptr;
};

std::unique_ptr<platform::SqliteStore> gStore;
std::unique_ptr<RawStore> gRaw;

template <class Store>
void SetInt(benchmark::State& state, Store& store) {
  int i = 0;
  for (auto _ : state) {
    store.SetInt(KEYS[i % KEY_COUNT], i);
    ++i;
  }
}

template <class Store>
void GetInt(benchmark::State& state, Store& store) {
  for (int i = 0; i < KEY_COUNT; ++i) store.SetInt(KEYS[i], i);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(KEYS[i++ % KEY_COUNT], 0));
}

template <class Store>
void SetString(benchmark::State& state, Store& store) {
  int i = 0;
  for (auto _ : state) store.SetString(KEYS[i++ % KEY_COUNT], TEXT);
}

template <class Store>
void GetString(benchmark::State& state, Store& store) {
  for (int i = 0; i < KEY_COUNT; ++i) store.SetString(KEYS[i], TEXT);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString(KEYS[i++ % KEY_COUNT], ""));
}

// A store on a file whose write lock another connection holds for as long as the benchmark runs.
class HeldStore {
 public:
  explicit HeldStore(const std::string& path) : store(path) {
    sqlite3_open_v2(path.c_str(), &_holder, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(_holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~HeldStore() {
    sqlite3_exec(_holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(_holder);
  }
  platform::SqliteStore store;

 private:
  sqlite3* _holder = nullptr;
};

std::unique_ptr<HeldStore> gHeld;

// Writes made between two tries of the lock: they only join the waiting values.
void HeldSetInt(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    gHeld->store.SetInt(KEYS[i % KEY_COUNT], i);
    ++i;
  }
}

// A write made once the retry interval has passed: it tries the lock, finds it held, and goes on.
void HeldSetIntThatTries(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(210));
    state.ResumeTiming();
    gHeld->store.SetInt(KEYS[i % KEY_COUNT], i);
    ++i;
  }
}

void RegisterPair(const char* name, void (*store)(benchmark::State&, platform::SqliteStore&),
                  void (*raw)(benchmark::State&, RawStore&)) {
  benchmark::RegisterBenchmark((std::string("Store/") + name).c_str(),
                               [store](benchmark::State& state) { store(state, *gStore); });
  benchmark::RegisterBenchmark((std::string("Raw/") + name).c_str(),
                               [raw](benchmark::State& state) { raw(state, *gRaw); });
}

// The console table, then "store / raw" for each operation measured on both sides.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      _times[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedCPUTime();
      if (name.starts_with("HeldTry/"))
        _tryMs = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratios("wrapper overhead (cpu time, store / raw)", "Store", "Raw");
    Ratios("a write while another connection holds the file (cpu time, held / free)", "Held", "Store");
    if (_tryMs >= 0.0) std::printf("\na write that tries the held lock: %.2f ms of real time\n", _tryMs);
  }

  void Ratios(const char* title, const std::string& top, const std::string& bottom) const {
    std::printf("\n%s:\n", title);
    for (const auto& [operation, sides] : _times) {
      const auto a = sides.find(top);
      const auto b = sides.find(bottom);
      if (a == sides.end() || b == sides.end() || b->second <= 0.0) continue;
      std::printf("  %-10s %.2f\n", operation.c_str(), a->second / b->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> _times;
  double _tryMs = -1.0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::string folder = (std::filesystem::temp_directory_path() / "qv-store-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  gStore = std::make_unique<platform::SqliteStore>(folder + "/prefs.db");
  if (!gStore->IsOpen()) {
    std::fprintf(stderr, "cannot open the store: %s\n", gStore->error().c_str());
    return 1;
  }
  gRaw = std::make_unique<RawStore>(folder + "/raw.db");

  RegisterPair("SetInt", SetInt<platform::SqliteStore>, SetInt<RawStore>);
  RegisterPair("GetInt", GetInt<platform::SqliteStore>, GetInt<RawStore>);
  RegisterPair("SetString", SetString<platform::SqliteStore>, SetString<RawStore>);
  RegisterPair("GetString", GetString<platform::SqliteStore>, GetString<RawStore>);
  gHeld = std::make_unique<HeldStore>(folder + "/held.db");
  benchmark::RegisterBenchmark("Held/SetInt", HeldSetInt);
  // Real time: the try waits for the lock asleep, which cpu time would not show.
  benchmark::RegisterBenchmark("HeldTry/SetInt", HeldSetIntThatTries)->Iterations(5)->UseRealTime();

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  gStore.reset();
  gRaw.reset();
  gHeld.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
