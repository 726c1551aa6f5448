// Typed store access: keys as stored, value encodings read back from the SQLite file, JSON forms.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/ToolkitJson.h"

namespace Qorvin {
namespace {

using platform::PlayerPrefs;
using platform::test::RawDb;
using platform::test::RawRow;

// Runs on a SQLite file rather than a store in memory, so a test can look at the same data from
// two sides: through ADataManager, and as raw rows over a second connection. _file is the path
// UseSqliteStore returned for that file.
class ADataManagerTest : public Tessarel::test::ToolkitTest {
 protected:
  ADataManagerTest() : _file(UseSqliteStore()) {}

  RawRow Row(const std::string& key) {
    RawDb raw(_file);
    for (const RawRow& row : raw.Rows())
      if (row.key == key) return row;
    ADD_FAILURE() << "no row " << key;
    return {};
  }
  // Opens a new connection for each call, so the rows are those another reader of the file would
  // see at that moment, not what the store holds in memory.
  std::vector<RawRow> Rows() {
    RawDb raw(_file);
    return raw.Rows();
  }

  std::string _file;
};

// Writes one value of each kind, then checks the raw row behind it: the key with "1" appended, the
// type name, the SQLite storage class and the value. A change in any of these would leave existing
// stores unreadable.
TEST_F(ADataManagerTest, EveryKindIsStoredUnderTheVersionedKey) {
  ADataManager::SetInt("LEVEL", 7);
  ADataManager::SetBool("NEW_SLOT", true);
  ADataManager::SetBool("RATE_POPUP_DONE", false);
  ADataManager::SetFloat("SOUNDMUSIC_VOLUME", 0.3f);
  ADataManager::SetString("LANGUAGE", "FR");
  ADataManager::SetObject("VELMORA_REVENUE", std::map<std::string, double>{{"INTERSTITIALSimulatedUS", 0.25}});
  ADataManager::SetArray("LIST", std::vector<int>{1, 2});
  ADataManager::SetDictionary("DICT", std::map<std::string, int>{{"a", 1}, {"b", 2}});

  struct Expected {
    const char* key;
    const char* type;
    int storageClass;
    std::int64_t integer;
    double real;
    const char* text;
  };
  // Listed by ascending key, the order the rows are compared in, not the order they were written
  // in. Flags are plain ints of 1 or 0. An object keeps its JSON form, while a dictionary becomes
  // an array of Item1/Item2 pairs. The float is widened from 0.3f, because the comparison is exact
  // and the double 0.3 is a different number.
  const Expected table[] = {
      {"DICT1", "string", SQLITE_TEXT, 0, 0, R"([{"Item1":"a","Item2":1},{"Item1":"b","Item2":2}])"},
      {"LANGUAGE1", "string", SQLITE_TEXT, 0, 0, "FR"},
      {"LEVEL1", "int", SQLITE_INTEGER, 7, 0, ""},
      {"LIST1", "string", SQLITE_TEXT, 0, 0, "[1,2]"},
      {"NEW_SLOT1", "int", SQLITE_INTEGER, 1, 0, ""},
      {"RATE_POPUP_DONE1", "int", SQLITE_INTEGER, 0, 0, ""},
      {"SOUNDMUSIC_VOLUME1", "float", SQLITE_FLOAT, 0, static_cast<double>(0.3f), ""},
      {"VELMORA_REVENUE1", "string", SQLITE_TEXT, 0, 0, R"({"INTERSTITIALSimulatedUS":0.25})"},
  };
  const std::vector<RawRow> rows = Rows();
  // Stops the test on a different row count, since the loop below indexes the table by row.
  ASSERT_EQ(rows.size(), std::size(table));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(table[i].key);
    EXPECT_EQ(rows[i].key, table[i].key);
    EXPECT_EQ(rows[i].type, table[i].type);
    EXPECT_EQ(rows[i].storageClass, table[i].storageClass);
    EXPECT_EQ(rows[i].integer, table[i].integer);
    EXPECT_EQ(rows[i].real, table[i].real);
    EXPECT_EQ(rows[i].text, table[i].text);
  }
  EXPECT_EQ(ADataManager::GetKey("CURRENCY_MUTANT"), "CURRENCY_MUTANT1");
  // A flag can be read as an int, because both share one type in the store.
  EXPECT_EQ(ADataManager::GetInt("NEW_SLOT"), 1);
  EXPECT_EQ(ADataManager::GetFloat("SOUNDMUSIC_VOLUME"), 0.3f);
}

// Writes the rows in SQL because SetBool could only produce 0 and 1, and the values beyond those
// are what this test is about.
TEST_F(ADataManagerTest, FlagsReadTrueOnlyForAStoredOne) {
  struct Case {
    const char* raw;  // SQL value put under NEW_SLOT1 (nullptr: no row)
    bool defaultValue;
    bool expected;
  };
  // The default counts only when there is no row. Once a row exists only 1 is true, so a stored 2
  // or -1 reads as false even with a default of true.
  const Case table[] = {
      {nullptr, false, false}, {nullptr, true, true}, {"1", false, true}, {"1", true, true},
      {"0", true, false},      {"2", false, false},   {"2", true, false}, {"-1", true, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.raw ? c.raw : "missing") + (c.defaultValue ? " default true" : " default false"));
    RawDb raw(_file);
    raw.Exec("DELETE FROM prefs");
    // The value goes in as a bare SQL literal, so "-1" is stored as the integer -1 and not as
    // text.
    if (c.raw) raw.Exec(std::string("INSERT INTO prefs VALUES ('NEW_SLOT1', 'int', ") + c.raw + ")");
    EXPECT_EQ(ADataManager::GetBool("NEW_SLOT", c.defaultValue), c.expected);
  }
}

// The bare LEVEL and the LEVEL1 that ADataManager uses are separate rows, so a value written
// straight to PlayerPrefs is not found here.
TEST_F(ADataManagerTest, BareKeysAndOtherKindsAreNotSeen) {
  PlayerPrefs::SetInt("LEVEL", 7);
  EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
  EXPECT_FALSE(ADataManager::HasKey("LEVEL"));

  // LEVEL1 now holds a text. HasKey looks at the key alone and says yes, while the typed reads
  // find another kind and return the caller's default.
  ADataManager::SetString("LEVEL", "seven");
  EXPECT_TRUE(ADataManager::HasKey("LEVEL"));
  EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
  EXPECT_FALSE(ADataManager::GetBool("LEVEL", false));
  EXPECT_EQ(ADataManager::GetFloat("LEVEL", 2.5f), 2.5f);
  ADataManager::SetInt("LANGUAGE", 3);
  EXPECT_EQ(ADataManager::GetString("LANGUAGE", "EN"), "EN");
  EXPECT_EQ(ADataManager::GetString("MISSING"), "");

  ADataManager::DeleteKey("LEVEL");
  EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 7);  // the bare key is someone else's
}

// Without the argument DeleteAll leaves both rows in place; only an explicit true empties the
// store.
TEST_F(ADataManagerTest, DeleteAllNeedsToBeForced) {
  ADataManager::SetInt("LEVEL", 4);
  ADataManager::SetInt("CURRENCY_MUTANT", 30);
  ADataManager::DeleteAll();
  EXPECT_EQ(Rows().size(), 2u);
  ADataManager::DeleteAll(true);
  EXPECT_TRUE(Rows().empty());
}

// Reading an object must not fail on bad data. The stored text is tried first, then the default
// text, and an empty map is the last resort.
TEST_F(ADataManagerTest, DamagedJsonReadsAsTheDefault) {
  using Revenue = std::map<std::string, double>;
  EXPECT_TRUE(ADataManager::GetObject<Revenue>("VELMORA_REVENUE").empty());

  struct Case {
    const char* stored;
    const char* why;
  };
  // The first and last cases do not parse at all; the two between are valid JSON of the wrong
  // shape. Both sorts must end in the default.
  const Case table[] = {
      {"{\"INTERSTITIALSimulatedUS\": 0.2", "cut short"},
      {"[1, 2]", "an array where an object belongs"},
      {"{\"INTERSTITIALSimulatedUS\": \"lots\"}", "a text where a number belongs"},
      {"", "empty"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.why);
    ADataManager::SetString("VELMORA_REVENUE", c.stored);
    // The same damaged value is read with three defaults: an empty object, one with content, which
    // shows that the default is really used ({"k": 1.5} comes back), and one that is itself
    // broken.
    EXPECT_TRUE(ADataManager::GetObject<Revenue>("VELMORA_REVENUE", "{}").empty());
    EXPECT_EQ(ADataManager::GetObject<Revenue>("VELMORA_REVENUE", R"({"k": 1.5})"), (Revenue{{"k", 1.5}}));
    EXPECT_TRUE(ADataManager::GetObject<Revenue>("VELMORA_REVENUE", "not json either").empty());
  }
  ADataManager::SetInt("VELMORA_REVENUE", 5);  // another kind altogether
  EXPECT_TRUE(ADataManager::GetObject<Revenue>("VELMORA_REVENUE").empty());
}

TEST_F(ADataManagerTest, JsonFormsReadBackWhatTheyWrote) {
  // Values that show up lost precision: 1.0 / 3.0 has no short decimal form, and the maps are
  // compared exactly, so the stored text must carry enough digits to restore the same double.
  const std::map<std::string, double> revenue{{"BANNERSimulatedFR", 0.00004}, {"REWARDEDSimulatedUS", 1.0 / 3.0}};
  ADataManager::SetObject("VELMORA_REVENUE", revenue);
  EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("VELMORA_REVENUE")), revenue);

  ADataManager::SetArray("NAMES", std::vector<std::string>{"Ghost", "Rock"});
  EXPECT_EQ(ADataManager::GetArray<std::string>("NAMES"), (std::vector<std::string>{"Ghost", "Rock"}));
  EXPECT_TRUE(ADataManager::GetArray<int>("NO_NAMES").empty());

  // Int keys are the reason to test this form: a JSON object can only have text keys, while the
  // Item1/Item2 pairs keep 3 and 1 as numbers.
  const std::map<int, std::string> dict{{3, "three"}, {1, "one"}};
  ADataManager::SetDictionary("DICT", dict);
  EXPECT_EQ((ADataManager::GetDictionary<int, std::string>("DICT")), dict);
  EXPECT_TRUE((ADataManager::GetDictionary<int, std::string>("NO_DICT")).empty());
  // One incomplete pair empties the whole dictionary; it does not come back as key 1 with an empty
  // text.
  ADataManager::SetString("DICT", R"([{"Item1": 1}])");  // a pair without its value
  EXPECT_TRUE((ADataManager::GetDictionary<int, std::string>("DICT")).empty());
}

TEST_F(ADataManagerTest, ValuesOutliveTheStoreThatWroteThem) {
  ADataManager::SetFloat("X", 0.3f);
  ADataManager::SetBool("NEW_SLOT", true);
  // Replaces the store, so the reads below have to come from the file and not from anything the
  // first store kept in memory.
  UseSqliteStore();  // a fresh connection on the same file, as the next run opens it
  EXPECT_EQ(ADataManager::GetFloat("X"), 0.3f);
  EXPECT_TRUE(ADataManager::GetBool("NEW_SLOT"));
}

}  // namespace
}  // namespace Qorvin
