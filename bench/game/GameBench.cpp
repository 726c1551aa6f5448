// The game as the executable runs it headless: how long a cold start takes to the first Home frame, and what one
// frame of play costs on the heaviest shipped map.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiInput.h"

namespace {

namespace fs = std::filesystem;
using Qorvin::Game;

std::string ResourcesDir() {
  const char* d = std::getenv("QV_RESOURCES");
  return d ? d : QV_SOURCE_RESOURCES;
}

fs::path DataDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qorvin-bench-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Every module registered once for the whole program, as the executable does.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::Log::SetConsole(false);
  platform::Application::SetPersistentDataPath(DataDir().string());
  qorvin_app::RegisterModules();
}

bool InState(Game::States s) { return Qorvin::QVBehaviour::GAME && Qorvin::QVBehaviour::GAME->state() == s; }

// Frames of 1/60 s until the predicate holds (at most ten seconds of them); false when it never did.
bool StepUntil(platform::Engine& engine, const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    engine.Step(1.0 / 60.0);
  }
  return done();
}

// In one process: resources read from disk (nothing cached), a fresh store, the boot, frames until Home.
void BM_ColdStartToFirstHomeFrame(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    platform::Resources::SetRoot(ResourcesDir());
    platform::Resources::ClearCache();
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::Random::InitState(7);
    {
      platform::Engine engine;
      engine.Boot();
      if (!StepUntil(engine, [] { return InState(Game::States::Home); })) {
        state.SkipWithError("the game never reached Home");
        break;
      }
      state.PauseTiming();
      engine.Quit();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstHomeFrame)->Unit(benchmark::kMillisecond);

// The whole executable, from exec to its exit after the first frame (the first frame shows Home), with the store
// on disk: what a player waits for, less the drawing.
void BM_ColdStartExecutableOneFrame(benchmark::State& state) {
  const std::string data = (DataDir() / "exe").string();
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execl(QV_QORVIN_EXE, QV_QORVIN_EXE, "--headless", "--frames", "1", "--seed", "7", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("qorvin failed");
      break;
    }
  }
}
BENCHMARK(BM_ColdStartExecutableOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t CountObjects(const platform::GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

// The map with the most objects once its element templates are unfolded.
int HeaviestMap(size_t& objects) {
  int best = -1;
  objects = 0;
  for (int n = 0;; ++n) {
    const std::string path = "Maps/Map" + std::to_string(n);
    if (!platform::Resources::TemplateExists(path)) break;
    const platform::GameObject* map = platform::Resources::LoadTemplate(path);
    if (map && CountObjects(*map) > objects) objects = CountObjects(*map), best = n;
  }
  return best;
}

// One frame of play on the heaviest map with the joystick held, so the player moves and the camera follows.
void BM_PlayingFrameOnHeaviestMap(benchmark::State& state) {
  Prepare();
  platform::Resources::SetRoot(ResourcesDir());
  platform::Resources::ClearCache();
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  platform::Random::InitState(7);
  platform::Engine engine;
  size_t objects = 0;
  const int map = HeaviestMap(objects);
  if (map < 0) return state.SkipWithError("no map");
  platform::PlayerPrefs::SetInt("LEVEL1", map + 1);  // level n + 1 plays map n
  engine.Boot();
  if (!StepUntil(engine, [] { return InState(Game::States::Home); })) return state.SkipWithError("no Home");
  // The route scripts' way into a level, a second between taps.
  for (const char* tap : {"MenuHome/bPlay", "SelectGhost", "MenuSelectPower/bPlay"}) {
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    if (!qorvin_app::TapPathEnding(tap)) return state.SkipWithError((std::string("nothing to tap at ") + tap).c_str());
  }
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
  if (!InState(Game::States::Playing)) return state.SkipWithError("the level did not start");
  state.SetLabel("Map" + std::to_string(map) + ", " + std::to_string(objects) + " map objects");
  // Back and forth along the first stretch of the map, a second each way.
  const platform::Vector3 start = Qorvin::QVBehaviour::PLAYER->transform().position();
  float farthest = 0.f;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) platform::UiInput::SetJoystick(0.f, (frame / 60) % 2 ? -1.f : 1.f);
    engine.Step(1.0 / 60.0);
    farthest = std::max(farthest, glm::length(Qorvin::QVBehaviour::PLAYER->transform().position() - start));
  }
  if (!InState(Game::States::Playing)) state.SkipWithError("the level ended while measuring");
  if (state.iterations() > 60 && farthest < 1.f) state.SkipWithError("the player never moved");
  engine.Quit();
}
BENCHMARK(BM_PlayingFrameOnHeaviestMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
