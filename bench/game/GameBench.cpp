// The game as the executable runs it headless: how long a cold start takes to the first Home frame, and what one
// frame of play costs on every shipped map (the heaviest one named at the end).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "game/flow/Game.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedMaps.h"
#include "toolkit/core/QVRatePopup.h"

namespace {

namespace fs = std::filesystem;
using Qorvin::Game;
using Clock = std::chrono::steady_clock;

// Nothing listens there: the session reports fail at once instead of resolving the shipped host.
constexpr const char* kNoApi = "http://127.0.0.1:9";

std::string ResourcesDir() {
  const char* d = std::getenv("QV_RESOURCES");
  return d ? d : QV_SOURCE_RESOURCES;
}

// The run's data folder, removed when the program ends.
struct ScratchDir {
  fs::path path = fs::temp_directory_path() / ("qorvin-bench-" + std::to_string(getpid()));
  ScratchDir() { fs::create_directories(path); }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

fs::path DataDir() {
  static const ScratchDir dir;
  return dir.path;
}

// Every module registered once for the whole program, as the executable does.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::Log::SetConsole(false);
  platform::Application::SetPersistentDataPath(DataDir().string());
  platform::Application::SetSetting("api-base", kNoApi);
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

// The whole executable with its store on disk, from exec until its trace says Home (written during the first
// frame, the one that shows Home): what a player waits for, less the drawing. The counters add the time to its
// exit after that frame and the CPU time the run took. The second run preloads the window front end, as a build
// linking SDL and OpenGL into the executable would map them all before main: the price the module saves.
void BM_ColdStartExecutableToHome(benchmark::State& state) {
  const bool preloadWindow = state.range(0) != 0;
#ifdef QV_WINDOW_MODULE_FILE
  const std::string preload = std::string("LD_PRELOAD=") + QV_WINDOW_MODULE_FILE;
#else
  if (preloadWindow) return state.SkipWithError("this build has no window front end");
  const std::string preload;
#endif
  const std::string data = (DataDir() / (preloadWindow ? "exe-window" : "exe")).string();
  double exitMs = 0, cpuMs = 0;
  for (auto _ : state) {
    int trace[2];
    if (pipe(trace) != 0) return state.SkipWithError("no pipe");
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      dup2(trace[1], 3);
      if (preloadWindow) putenv(const_cast<char*>(preload.c_str()));
      execl(QV_QORVIN_EXE, QV_QORVIN_EXE, "--headless", "--frames", "1", "--seed", "7", "--data-dir", data.c_str(),
            "--api-base", kNoApi, "--trace", "/dev/fd/3", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(trace[1]);
    std::string seen;
    std::optional<Clock::time_point> home;
    char buf[4096];
    for (ssize_t n; (n = read(trace[0], buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<size_t>(n));
      if (!home && seen.find("\"state\":\"Home\"") != std::string::npos) home = Clock::now();
    }
    close(trace[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !home) {
      state.SkipWithError(home ? "qorvin failed" : "qorvin never traced Home");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*home - start).count());
    exitMs += std::chrono::duration<double, std::milli>(end - start).count();
    cpuMs += 1e3 * (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             1e-3 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  }
  state.counters["to_exit_ms"] = benchmark::Counter(exitMs, benchmark::Counter::kAvgIterations);
  state.counters["child_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartExecutableToHome)
    ->ArgName("window_preloaded")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

size_t CountObjects(const platform::GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

// The shipped maps, by number, as the game's map series has them.
std::vector<int> ShippedMaps() { return platform::test::ShippedMapNumbers(ResourcesDir()); }

bool RatePopupOpen() {
  const Qorvin::Game* game = Qorvin::QVBehaviour::GAME.get();
  return game && game->ratePopup && game->ratePopup->gameObject().activeInHierarchy();
}

// One frame of play on one map with the joystick held, so the player moves and the camera follows; without the
// UI layout when asked, which prices that step against the whole frame.
void BM_PlayingFrame(benchmark::State& state, int map, bool uiLayout) {
  Prepare();
  platform::Resources::SetRoot(ResourcesDir());
  platform::Resources::ClearCache();
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  platform::Random::InitState(7);
  platform::Engine engine;
  platform::PlayerPrefs::SetInt("LEVEL1", map + 1);  // level n + 1 plays map n
  engine.Boot();
  // After the boot: the project's layers, which the map's objects name, are read there.
  const std::string path = "Maps/Map" + std::to_string(map);
  const platform::GameObject* source = platform::Resources::LoadTemplate(path);
  if (!source) return state.SkipWithError(("no template " + path).c_str());
  const size_t objects = CountObjects(*source);
  if (!StepUntil(engine, [] { return InState(Game::States::Home); })) return state.SkipWithError("no Home");
  // From level 5 on the rate popup greets the player at Home; a player closes it before playing.
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
  if (RatePopupOpen() && !qorvin_app::TapPathEnding("StarsWindow/bStarClose"))
    return state.SkipWithError("no close on the popup");
  // The route scripts' way into a level, a second between taps.
  for (const char* tap : {"MenuHome/bPlay", "SelectGhost", "MenuSelectPower/bPlay"}) {
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    if (!qorvin_app::TapPathEnding(tap)) return state.SkipWithError((std::string("nothing to tap at ") + tap).c_str());
  }
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
  if (!InState(Game::States::Playing)) return state.SkipWithError("the level did not start");
  if (RatePopupOpen()) return state.SkipWithError("the rate popup is still open");
  const Qorvin::Game* game = Qorvin::QVBehaviour::GAME.get();
  if (!game->map || game->map->gameObject().name().rfind("Map" + std::to_string(map), 0) != 0)
    return state.SkipWithError("another map is in play");
  state.SetLabel(std::to_string(objects) + " map objects");
  platform::UiSystem::Get().layoutEachFrame = uiLayout;
  // Back and forth a few steps from the entrance, half a second each way, so no guard gets a reason to end it.
  const platform::Vector3 start = Qorvin::QVBehaviour::PLAYER->transform().position();
  float farthest = 0.f;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 30 == 0) platform::UiInput::SetJoystick(0.f, (frame / 30) % 2 ? -1.f : 1.f);
    engine.Step(1.0 / 60.0);
    farthest = std::max(farthest, glm::length(Qorvin::QVBehaviour::PLAYER->transform().position() - start));
  }
  if (!InState(Game::States::Playing)) state.SkipWithError("the level ended while measuring");
  if (state.iterations() > 60 && farthest < 0.5f) state.SkipWithError("the player never moved");
  engine.Quit();
}

constexpr std::string_view kFrame = "BM_PlayingFrame/";
constexpr std::string_view kFrameWithoutUi = "BM_PlayingFrameWithoutUiLayout/";

// Keeps each map's per-frame figures (the median of repetitions when asked) to name the heaviest map once all
// ran, and the UI layout's share of each map's frame where both sides ran. The share compares CPU time: the frame
// is one thread, and on a busy machine its wall time also counts the waits for a core.
class HeaviestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& fn = r.run_name.function_name;
      if (r.error_occurred) continue;
      auto* frames = fn.starts_with(kFrame) ? &_frames : fn.starts_with(kFrameWithoutUi) ? &_withoutUi : nullptr;
      if (!frames) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Iteration || median) {
        Figure& slot = (*frames)[fn.substr(fn.find('/') + 1)];
        if (median || !slot.median) slot = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), median};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [map, frame] : _frames)
      if (auto without = _withoutUi.find(map); without != _withoutUi.end()) {
        const double ui = frame.cpu - without->second.cpu;
        std::printf("UI layout on %s: %.1f of %.1f us CPU a frame, %.1f %% (goal on the heaviest map: under 20 %%)\n",
                    map.c_str(), ui, frame.cpu, 100.0 * ui / frame.cpu);
      }
    auto heaviest = std::max_element(_frames.begin(), _frames.end(),
                                     [](const auto& a, const auto& b) { return a.second.real < b.second.real; });
    if (heaviest != _frames.end())
      std::printf("Heaviest map in play: %s, %.1f us a frame (goal: 500 us at most)\n", heaviest->first.c_str(),
                  heaviest->second.real);
  }

 private:
  struct Figure {
    double real = 0, cpu = 0;  // per frame
    bool median = false;
  };
  std::map<std::string, Figure> _frames, _withoutUi;  // by map
};

}  // namespace

int main(int argc, char** argv) {
  for (bool uiLayout : {true, false})
    for (int map : ShippedMaps())
      benchmark::RegisterBenchmark(
          (std::string(uiLayout ? kFrame : kFrameWithoutUi) + "Map" + std::to_string(map)).c_str(), BM_PlayingFrame,
          map, uiLayout)
          ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HeaviestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
