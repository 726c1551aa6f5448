// What every store promises, checked on the in-memory one and on the SQLite file (reopened between
// writing and reading, so the file itself is what answers).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using test::TempDir;

enum class Kind { Memory, Sqlite };

// Each TEST_P runs once per Kind and talks only to the KeyValueStore interface, so both stores are
// held to the same expectations.
class KeyValueStoreTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { Reopen(); }

  // The SQLite store is closed and opened again on the same file; the memory store stays as it is.
  void Reopen() {
    if (GetParam() == Kind::Memory) {
      // Made only once; a new MemoryStore on each Reopen would lose what the test has written.
      if (!_store) _store = std::make_unique<MemoryStore>();
      return;
    }
    // The old store is closed before the file is opened again, so two stores never hold it at
    // once.
    _store.reset();
    auto sqlite = std::make_unique<SqliteStore>((_folder.path() / SqliteStore::FILE_NAME).string());
    // ASSERT_TRUE works only in a function that returns void, so Reopen has to stay one.
    ASSERT_TRUE(sqlite->IsOpen()) << sqlite->error();
    _store = std::move(sqlite);
  }

  // The reference ends with the next Reopen on SQLite, so tests call store() afresh instead of
  // keeping it.
  KeyValueStore& store() { return *_store; }

 private:
  // Declared before _store and so destroyed after it: the database is closed before its folder
  // goes.
  TempDir _folder;
  std::unique_ptr<KeyValueStore> _store;
};

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Values at the edges of each kind, where a conversion or a text round trip would show. The length
// 3 given for "a\0b" matters, since without it the string would end at the nul. The empty string
// is a key like the others.
std::vector<Entry> Entries() {
  using Limits = std::numeric_limits<float>;
  return {
      {"int zero", 0},
      {"int one", 1},
      {"int minus one", -1},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"float 0.3", 0.3f},
      {"float third", 1.0f / 3.0f},
      {"float minus zero", -0.0f},
      {"float denormal", Limits::denorm_min()},
      {"float smallest normal", Limits::min()},
      {"float max", Limits::max()},
      {"float lowest", Limits::lowest()},
      {"float infinity", Limits::infinity()},
      {"float minus infinity", -Limits::infinity()},
      {"float nan", Limits::quiet_NaN()},
      {"text empty", std::string()},
      {"text code", std::string("EN")},
      {"text utf8", std::string("h\xC3\xA9llo \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE")},
      {"text inner nul", std::string("a\0b", 3)},
      {"text json", std::string(R"({"AppLovin|US|banner":0.00042,"x":[1,2]})")},
      {"text long", std::string(200000, 'z')},
      {"", std::string("empty key")},
  };
}

void Write(KeyValueStore& store, const Entry& entry) {
  // A variant holds one alternative at a time, so exactly one of the three setters runs.
  if (const int* i = std::get_if<int>(&entry.value)) store.SetInt(entry.key, *i);
  if (const float* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
  if (const std::string* s = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *s);
}

void ExpectStored(const KeyValueStore& store, const Entry& entry) {
  SCOPED_TRACE("key \"" + entry.key + "\"");
  EXPECT_TRUE(store.HasKey(entry.key));
  if (const int* i = std::get_if<int>(&entry.value)) {
    // No entry has the value 12345, so a default returned for a lost key cannot pass as a match.
    EXPECT_EQ(store.GetInt(entry.key, 12345), *i);
  }
  if (const float* f = std::get_if<float>(&entry.value)) {
    const float read = store.GetFloat(entry.key, 12345.0f);
    // NaN never equals itself, so it is only checked for being NaN. Other floats are compared bit
    // by bit, because == would accept 0.0 for -0.0.
    if (std::isnan(*f))
      EXPECT_TRUE(std::isnan(read)) << read;
    else
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f)) << read << " vs " << *f;
  }
  if (const std::string* s = std::get_if<std::string>(&entry.value)) {
    // The default differs from the empty text, so a stored empty string is told apart from a
    // missing one.
    EXPECT_EQ(store.GetString(entry.key, "?"), *s);
  }
}

// Everything is written before anything is read, so a key that overwrote another would be noticed.
TEST_P(KeyValueStoreTest, EveryKindComesBackExactly) {
  for (const Entry& entry : Entries()) Write(store(), entry);
  Reopen();
  for (const Entry& entry : Entries()) ExpectStored(store(), entry);
}

// Values are not converted between kinds: the text "12" does not read as 12, nor the int 7 as 7.0.
TEST_P(KeyValueStoreTest, MissingKeyOrAnotherKindGivesTheDefault) {
  store().SetInt("i", 7);
  store().SetFloat("f", 2.0f);
  store().SetString("s", "12");
  Reopen();

  EXPECT_EQ(store().GetInt("f", -1), -1);
  EXPECT_EQ(store().GetInt("s", -1), -1);
  EXPECT_EQ(store().GetFloat("i", -1.5f), -1.5f);
  EXPECT_EQ(store().GetFloat("s", -1.5f), -1.5f);
  EXPECT_EQ(store().GetString("i", "def"), "def");
  EXPECT_EQ(store().GetString("f", "def"), "def");
  EXPECT_EQ(store().GetInt("missing", 42), 42);
  EXPECT_EQ(store().GetFloat("missing", 0.5f), 0.5f);
  EXPECT_EQ(store().GetString("missing", "def"), "def");
  EXPECT_FALSE(store().HasKey("missing"));
  // Key test does not care about the kind.
  EXPECT_TRUE(store().HasKey("i"));
  EXPECT_TRUE(store().HasKey("f"));
  EXPECT_TRUE(store().HasKey("s"));
}

// A key holds one value whatever its kind, so the text set last removes the int 5, and GetInt
// falls back to its default.
TEST_P(KeyValueStoreTest, ASetOfAnotherKindReplacesTheValue) {
  store().SetInt("k", 5);
  store().SetString("k", "five");
  store().SetInt("n", 1);
  store().SetInt("n", 2);
  Reopen();

  EXPECT_EQ(store().GetInt("k", -1), -1);
  EXPECT_EQ(store().GetString("k", ""), "five");
  EXPECT_EQ(store().GetInt("n", 0), 2);
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
  store().SetInt("a", 1);
  store().SetFloat("b", 2.0f);
  store().SetString("c", "3");
  store().DeleteKey("b");
  // Deleting a missing key does nothing and leaves the others alone.
  store().DeleteKey("not there");
  Reopen();

  EXPECT_TRUE(store().HasKey("a"));
  EXPECT_FALSE(store().HasKey("b"));
  EXPECT_EQ(store().GetFloat("b", -1.0f), -1.0f);
  EXPECT_EQ(store().GetString("c", ""), "3");

  store().DeleteAll();
  // Written straight after DeleteAll, to show that the store is still usable and that the wipe
  // does not reach later writes.
  store().SetInt("after", 9);
  Reopen();
  EXPECT_FALSE(store().HasKey("a"));
  EXPECT_FALSE(store().HasKey("c"));
  EXPECT_EQ(store().GetInt("after", 0), 9);
}

// Keys are built from data ("CURRENCY_" + a type name, ...), so nothing in them may be read as SQL.
const std::vector<std::string>& SqlLikeTexts() {
  static const std::vector<std::string> texts = {
      "it's",
      "\"quoted\"",
      "a;b",
      "x'); DROP TABLE prefs; --",
      "' OR '1'='1",
      "k\"; DELETE FROM prefs; SELECT \"",
      "%",
      "_",
      "?1",
      ":key",
      "\\n",
      "--",
      "/* comment */",
      "prefs",
  };
  return texts;
}

TEST_P(KeyValueStoreTest, SqlInKeysAndValuesIsStoredLiterally) {
  store().SetInt("neighbour", 1);
  // Each text serves as key and as part of its own value, so both paths are covered and a mix-up
  // between keys shows.
  for (const std::string& text : SqlLikeTexts()) store().SetString(text, text + " value");
  Reopen();

  EXPECT_EQ(store().GetInt("neighbour", 0), 1);
  for (const std::string& text : SqlLikeTexts()) {
    SCOPED_TRACE(text);
    EXPECT_EQ(store().GetString(text, "?"), text + " value");
  }
  // Wildcards match nothing but themselves.
  EXPECT_FALSE(store().HasKey("it"));
  // Both "it" and "x" are what would be left of a listed key cut off at its quote.
  EXPECT_FALSE(store().HasKey("x"));
  // Read as a pattern, "%" would match every key and empty the store; only the key of that name
  // may go.
  store().DeleteKey("%");
  EXPECT_FALSE(store().HasKey("%"));
  EXPECT_TRUE(store().HasKey("_"));
  EXPECT_TRUE(store().HasKey("neighbour"));
}

// The lambda gives each run a readable suffix, Memory or Sqlite, in place of an index.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

}  // namespace
}  // namespace platform
