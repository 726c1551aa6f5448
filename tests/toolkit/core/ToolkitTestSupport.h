#pragma once
// A toolkit test: an engine on the stepping clock with the toolkit types registered, resources rooted at
// tests/fixtures/toolkit-core, a fresh in-memory store (or the SQLite file of a temp folder) and a test build.

#include <memory>
#include <string>

#include "platform/audio/RegisterAudioTypes.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Haptics.h"
#include "platform/device/UtcClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVBootstrapper.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/RegisterToolkitCoreTypes.h"

namespace Qorvin::Tessarel::test {

class ToolkitTest : public platform::test::EngineTest {
 protected:
  ToolkitTest() {
    platform::Application::SetPersistentDataPath(_dataDir.str());  // the SDK journals land here
    platform::Resources::SetRoot(platform::test::FixturesDir() + "/toolkit-core");
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
    platform::Haptics::ClearRecord();
    platform::RegisterAudioTypes();
    RegisterToolkitCoreTypes();
  }
  ~ToolkitTest() override {
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::AppInfo::ResetOverrides();
    platform::UtcClock::UseSystem();
    platform::Haptics::ClearRecord();
    platform::Application::SetPersistentDataPath("");
  }

  // Puts the SQLite store of a temp folder in place; returns the file's path.
  std::string UseSqliteStore() {
    platform::PlayerPrefs::SetStore(platform::SqliteStore::Open(_storeDir.str()));
    return (_storeDir.path() / platform::SqliteStore::FILE_NAME).string();
  }

  // A new run: a fresh engine (the store stays).
  void RestartEngine() {
    engine.reset();
    engine = std::make_unique<platform::Engine>();
  }

  // The start-up hook's work: the hub from the resource "QVManager".
  QVManager& StartHub() {
    QVBootstrapper::ExecuteQVManager();
    EXPECT_TRUE(QVManager::instance) << "no hub";
    return *QVManager::instance;
  }

 private:
  platform::test::TempDir _dataDir;
  platform::test::TempDir _storeDir;
};

}  // namespace Qorvin::Tessarel::test
