// The shared facade: always has a store, and every call lands in the one that is set.

#include <gtest/gtest.h>

#include <memory>

#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // PlayerPrefs is static, so a store left set here would carry its keys into the next test; null
  // swaps it for an empty in-memory one.
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreItRunsOnAnEmptyInMemoryOne) {
  PlayerPrefs::SetInt("LEVEL1", 3);
  // Setting null after a write must not bring the old memory back: LEVEL1 was 3 and has to read as
  // missing.
  PlayerPrefs::SetStore(nullptr);
  EXPECT_NE(dynamic_cast<MemoryStore*>(&PlayerPrefs::store()), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL1"));
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL1"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("SOUNDMUSIC_VOLUME1"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("LANGUAGE1"), "");
  PlayerPrefs::SetFloat("SOUNDMUSIC_VOLUME1", 0.25f);
  EXPECT_EQ(PlayerPrefs::GetFloat("SOUNDMUSIC_VOLUME1", 1.0f), 0.25f);
}

TEST_F(PlayerPrefsTest, CallsGoToTheStoreThatIsSet) {
  test::TempDir folder;
  PlayerPrefs::SetStore(SqliteStore::Open(folder.path().string()));
  PlayerPrefs::SetInt("LEVEL1", 4);
  PlayerPrefs::SetFloat("SOUNDEFFECT_VOLUME1", 0.5f);
  PlayerPrefs::SetString("LANGUAGE1", "ES");
  PlayerPrefs::SetInt("NEW_SLOT1", 1);
  PlayerPrefs::DeleteKey("NEW_SLOT1");
  PlayerPrefs::Save();

  // SetStore hands back the store it replaces, so the caller decides when that one closes.
  std::unique_ptr<KeyValueStore> previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  ASSERT_NE(dynamic_cast<SqliteStore*>(previous.get()), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL1"));
  // Closing the first SQLite store before opening the file again means the values below can only
  // come from disk.
  previous.reset();

  std::unique_ptr<KeyValueStore> reopened = SqliteStore::Open(folder.path().string());
  // Each default differs from the value written, so a lost row cannot pass for a kept one.
  EXPECT_EQ(reopened->GetInt("LEVEL1", 1), 4);
  EXPECT_EQ(reopened->GetFloat("SOUNDEFFECT_VOLUME1", 1.0f), 0.5f);
  EXPECT_EQ(reopened->GetString("LANGUAGE1", "EN"), "ES");
  EXPECT_FALSE(reopened->HasKey("NEW_SLOT1"));

  // Ownership moves to the facade, and DeleteAll then has a filled store to empty.
  PlayerPrefs::SetStore(std::move(reopened));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL1"));
  EXPECT_EQ(PlayerPrefs::GetString("LANGUAGE1", "EN"), "EN");
}

}  // namespace
}  // namespace platform
