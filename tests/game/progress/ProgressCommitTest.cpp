// Progress that belongs together is stored together: the whole game, booted in-process on a store that dies
// after a given number of commits (as a process killed at that moment would), then started again on what the
// store had committed. Whatever the moment, the new start finds each pair whole or not begun.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Modules.h"
#include "app/Script.h"
#include "game/flow/Game.h"
#include "game/powers/SpellsManager.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/MenuWin.h"
#include "game/screens/WinMiniGame.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::CurrencyManager;
using Qorvin::Game;
using Qorvin::QVBehaviour;
using Value = std::variant<int, float, std::string>;
using Disk = std::map<std::string, Value, std::less<>>;

// What a killed process leaves: the commits made before the kill are on the disk, none after. The game goes on
// reading its own writes, as it would until the very moment of the kill.
class DyingStore : public platform::KeyValueStore {
 public:
  DyingStore(Disk disk, int commitsToLive) : _disk(std::move(disk)), _lifetime(commitsToLive) {
    for (const auto& [key, value] : _disk) Apply(_seen, key, value);
  }

  int GetInt(std::string_view key, int d) const override { return _seen.GetInt(key, d); }
  float GetFloat(std::string_view key, float d) const override { return _seen.GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d) const override { return _seen.GetString(key, d); }
  bool HasKey(std::string_view key) const override { return _seen.HasKey(key); }
  void SetInt(std::string_view key, int value) override { Set(key, value); }
  void SetFloat(std::string_view key, float value) override { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key) override {
    _seen.DeleteKey(key);
    Write([k = std::string(key)](Disk& disk) { disk.erase(k); });
  }
  void DeleteAll() override {
    _seen.DeleteAll();
    Write([](Disk& disk) { disk.clear(); });
  }
  void Save() override {}
  void BeginGroup() override { ++_depth; }
  void EndGroup() override {
    if (_depth > 0 && --_depth == 0) Commit();
  }

  int commits() const { return _commits; }
  const Disk& disk() const { return _disk; }

 private:
  static void Apply(platform::KeyValueStore& store, std::string_view key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
  void Set(std::string_view key, Value value) {
    Apply(_seen, key, value);
    Write([k = std::string(key), value](Disk& disk) { disk[k] = value; });
  }
  void Write(std::function<void(Disk&)> write) {
    _group.push_back(std::move(write));
    if (_depth == 0) Commit();
  }
  void Commit() {
    if (_commits++ < _lifetime)
      for (const auto& write : _group) write(_disk);
    _group.clear();
  }

  platform::MemoryStore _seen;
  Disk _disk;
  std::vector<std::function<void(Disk&)>> _group;
  int _depth = 0;
  int _commits = 0;
  int _lifetime;
};

// The progress a start reads: level, Mutant balance, Ghost's level.
struct Progress {
  int level, mutant, ghost;
  bool operator==(const Progress&) const = default;
};

std::string Text(const Progress& p) {
  return "level " + std::to_string(p.level) + ", Mutant " + std::to_string(p.mutant) + ", Ghost " +
         std::to_string(p.ghost);
}

// What a run noticed, counted in commits made.
struct Marks {
  int playing = -1;  // before the frame in which the level started
  int won = -1;      // before the frame in which it was won
  int reward = -1;   // by the end of the frame in which the multiplier's reward arrived
  int result = 0;    // the multiplier it stopped on
};

class ProgressCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetConsole(std::getenv("QV_TEST_LOG") != nullptr);
    platform::Application::SetPersistentDataPath(data.str());
    platform::Resources::SetRoot(platform::test::ResourcesDir());
  }
  void TearDown() override {
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::Sdk::SetDefaultAdNetwork({});
  }

  // Boots the game on store and plays script for seconds of the runner's clock.
  Marks Play(std::unique_ptr<DyingStore> owned, const std::string& script, double seconds, const std::string& ads) {
    DyingStore& store = *owned;
    engine.reset();
    platform::PlayerPrefs::SetStore(std::move(owned));
    platform::Random::InitState(7);
    platform::AdNetworkSettings network;
    std::string error;
    EXPECT_TRUE(platform::AdNetworkSettings::Parse(ads, network, error)) << error;
    platform::Sdk::SetDefaultAdNetwork(network);
    const auto actions = qorvin_app::ParseScript(script, error);
    EXPECT_TRUE(actions) << error;
    engine = std::make_unique<platform::Engine>();
    qorvin_app::RegisterModules();
    engine->Boot();
    Marks marks;
    qorvin_app::ScriptPlayer player(*engine, *actions);
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      player.TakeDue(frame / 60.0, [](const qorvin_app::ScriptAction&) { return true; });
      const int before = store.commits();
      engine->Step(1.0 / 60.0);
      Game* game = QVBehaviour::GAME.get();
      if (!game) continue;
      if (marks.playing < 0 && game->state() == Game::States::Playing) marks.playing = before;
      if (marks.won < 0 && game->state() == Game::States::Win) marks.won = before;
      const Qorvin::WinMiniGame* mini = game->menuWin ? game->menuWin->winMiniGame.get() : nullptr;
      if (marks.reward < 0 && mini && mini->phase() == Qorvin::WinMiniGame::Phase::Stopped) {
        marks.reward = store.commits();
        marks.result = mini->result();
      }
    }
    return marks;
  }

  // A new start on what the store had committed: the progress it reads once the game is up.
  Progress Start(const Disk& disk) {
    auto store = std::make_unique<DyingStore>(disk, INT_MAX);
    Play(std::move(store), "", 1, "fill=0");
    EXPECT_EQ(QVBehaviour::GAME->state(), Game::States::Home);
    return {QVBehaviour::DATAMANAGER->GetLevel(),
            CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Mutant),
            QVBehaviour::DATAMANAGER->GetSpellLevel(Qorvin::SpellsManager::TypeOfSpell::Ghost)};
  }

  platform::test::TempDir data;
  std::unique_ptr<platform::Engine> engine;
};

// A scenario, its crash points (every commit from a mark on), and the progress a start may find after each.
struct Scenario {
  const char* what;
  Disk seed;
  std::string script;
  double seconds;
  std::string ads;
  std::function<int(const Marks&)> from;
  std::function<std::vector<Progress>(const Marks&, int crash)> allowed;
};

// A committed route script.
std::string Route(const std::string& file) {
  std::ifstream in(std::filesystem::path(QV_ROUTES_DIR) / file);
  EXPECT_TRUE(in.good()) << "no route " << file;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Map1's barrel route, then into the exit.
std::string LootAndWin() {
  return Route("Map1-barrel.jsonl") + R"({"at":4,"walkTo":"TriggerEnd","within":0.5,"timeout":3}
)";
}

TEST_F(ProgressCommitTest, AKillAtAnyCommitLeavesEveryPairWholeOrNotBegun) {
  const std::vector<Scenario> scenarios = {
      {"an upgrade: its price and the level it bought",
       {{"CURRENCY_MUTANT1", 6}},
       R"({"at":1,"tap":"MenuHome/bOpenUpgrade"}
{"at":2,"tap":"MenuUpgradePower/Content/UpgradeGhost"}
{"at":3,"tap":"MenuUpgradePower/bUpgrade"}
)",
       5,
       "fill=0",
       [](const Marks&) { return 0; },
       [](const Marks&, int) {
         return std::vector<Progress>{{1, 6, 1}, {1, 0, 2}};
       }},
      {"the multiplier: the reward and its bonus",
       {{"LEVEL1", 2}},
       LootAndWin() + R"({"at":11.5,"tap":"MenuWin/WinMiniGame/bGetIt"}
)",
       14,
       "fill=1,latency=0.1,length=0.5,reward=yes",
       [](const Marks& m) { return m.won; },
       [](const Marks& m, int crash) {
         if (crash >= m.reward) return std::vector<Progress>{{3, m.result, 1}};
         return std::vector<Progress>{{2, 0, 1}, {3, 1, 1}};
       }},
      {"a barrel's loot in a level that never ends",
       {{"LEVEL1", 2}, {"CURRENCY_MUTANT1", 5}},
       Route("Map1-barrel.jsonl"),
       8,
       "fill=0",
       [](const Marks& m) { return m.playing; },
       [](const Marks&, int) {
         return std::vector<Progress>{{2, 5, 1}};
       }},
      {"a barrel's loot in a level left by Back",
       {{"LEVEL1", 2}, {"CURRENCY_MUTANT1", 5}},
       Route("Map1-barrel.jsonl") + R"({"at":5,"tap":"MenuGame/bBack"}
)",
       8,
       "fill=0",
       [](const Marks& m) { return m.playing; },
       [](const Marks&, int) {
         return std::vector<Progress>{{2, 5, 1}};
       }},
      {"a barrel's loot in a won level",
       {{"LEVEL1", 2}, {"CURRENCY_MUTANT1", 5}},
       LootAndWin(),
       10,
       "fill=0",
       [](const Marks& m) { return m.playing; },
       [](const Marks&, int) {
         return std::vector<Progress>{{2, 5, 1}, {3, 6, 1}};
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // The whole run once, to learn its commits and when things happened in it.
    auto whole = std::make_unique<DyingStore>(s.seed, INT_MAX);
    DyingStore& wholeStore = *whole;
    const Marks marks = Play(std::move(whole), s.script, s.seconds, s.ads);
    const int total = wholeStore.commits();
    ASSERT_GE(s.from(marks), 0) << "the run never got there";
    ASSERT_GT(total, s.from(marks)) << "nothing was stored after it";
    for (int crash = s.from(marks); crash <= total; ++crash) {
      SCOPED_TRACE("killed after commit " + std::to_string(crash) + " of " + std::to_string(total));
      auto dying = std::make_unique<DyingStore>(s.seed, crash);
      DyingStore& dyingStore = *dying;
      const Marks again = Play(std::move(dying), s.script, s.seconds, s.ads);
      ASSERT_EQ(again.reward, marks.reward) << "the run went another way";
      const Progress found = Start(dyingStore.disk());
      const std::vector<Progress> allowed = s.allowed(marks, crash);
      std::string expected;
      for (const Progress& p : allowed) expected += "\n  " + Text(p);
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end())
          << "the start found " << Text(found) << ", not one of:" << expected;
    }
  }
}

}  // namespace
