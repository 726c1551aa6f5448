// A frame of play with ten guards on the floor, two cones each at the cone's default fan, headless: the whole
// frame, the cones alone, the frame without them, and the cones' rays cast one by one (our single cast, with and
// without picking transforms up first, and Bullet's own ray test) for comparison in the same run. The yard's guards
// patrol in step, so a fan mostly turns exactly as the one before and takes its ray directions; the figures that
// count are those with that reuse off (reuse:0), and the summary gives them. Then how a frame grows with the number
// of guards (1 to 250) on a generated floor where every guard patrols its own walled cell, each heading its own way,
// and the cost of one more guard at about 10 and 200 of them (every size timing the same frames of the patrol); and
// how often the reuse hits on the shipped maps while their committed routes play. The summary reads CPU time: other
// work on the machine stretches the real time.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptedInput.h"
#include "game/flow/Game.h"
#include "game/level/LineOfSight.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Qorvin::Game;

std::string ResourcesDir() {
  const char* d = std::getenv("QV_RESOURCES");
  return d ? d : QV_SOURCE_RESOURCES;
}

// Ten guards patrolling in two rows in a walled yard, each with its template cone and a second cone, both at the
// cone's default fan, reach and mask, so every cone moves every frame.
std::string Yard() {
  std::string guards;
  for (int i = 0; i < 10; ++i) {
    const float x = static_cast<float>((i % 5) * 4 - 8);
    const float z = i < 5 ? -4.f : 4.f;
    const float yaw = i < 5 ? 0.f : 180.f;
    guards += R"({"template": "Guards/Policeman", "name": "Guard)" + std::to_string(i) + R"(", "position": [)" +
              std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(yaw) +
              R"(, 0],
                 "overrides": [{"path": ".", "type": "PolicemanBehavior", "fields": {"followPath": true}},
                               {"path": "Path", "type": "SplinePath", "fields": {"points": [[0, 0, 0], [0, 0, 5]]}},
                               {"path": "Cone", "type": "LineOfSight", "fields": {"_quality": 4, "_maxAngle": 90,
                                "_maxDistance": 15, "_cullingMask2": -1}}],
                 "children": [{"name": "WideCone", "position": [0, 1.1, 0.3], "components": [
                 {"type": "LineOfSight", "_idle": "Guards/Materials/ConeIdle",
                  "_suspicious": "Guards/Materials/ConeSuspicious", "_alerted": "Guards/Materials/ConeAlerted"},
                 {"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]},)";
  }
  return R"({"name": "Yard", "position": [300, 0, 0], "children": [)" + guards + R"(
    {"name": "Floor", "position": [0, -0.1, 0], "scale": [40, 0.2, 40], "components": [{"type": "BoxCollider"}]},
    {"name": "WallN", "position": [0, 0.6, 12], "scale": [40, 1.2, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "WallS", "position": [0, 0.6, -12], "scale": [40, 1.2, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "WallE", "position": [12, 0.6, 0], "scale": [1, 1.2, 40], "components": [{"type": "BoxCollider"}]},
    {"name": "WallW", "position": [-12, 0.6, 0], "scale": [1, 1.2, 40], "components": [{"type": "BoxCollider"}]}]})";
}

// A floor of walled cells, one patrolling guard with its template cone in each, so that every guard meets the
// same walls whatever their number: n guards, ceil(sqrt(n)) cells a row, every cell side its own wall. Each guard heads
// its own way (as on the shipped maps, where no two cones turn alike), pacing four units through its cell's centre.
std::string GeneratedFloor(int n) {
  constexpr float kCell = 12.f;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const int rows = (n + cols - 1) / cols;
  const float width = kCell * static_cast<float>(cols), depth = kCell * static_cast<float>(rows);
  const auto num = [](float v) { return std::to_string(v); };
  std::string things;
  for (int i = 0; i < n; ++i) {
    const float yaw = static_cast<float>((i * 137) % 360);
    const float x = kCell * (static_cast<float>(i % cols) + 0.5f) - width / 2.f - 2.f * std::sin(yaw * 0.0174533f);
    const float z = kCell * (static_cast<float>(i / cols) + 0.5f) - depth / 2.f - 2.f * std::cos(yaw * 0.0174533f);
    things += R"({"template": "Guards/Policeman", "name": "Guard)" + std::to_string(i) + R"(", "position": [)" +
              num(x) + ", 0, " + num(z) + R"(], "rotation": [0, )" + num(yaw) + R"(, 0],
                 "overrides": [{"path": ".", "type": "PolicemanBehavior", "fields": {"followPath": true}},
                               {"path": "Path", "type": "SplinePath", "fields": {"points": [[0, 0, 0], [0, 0, 4]]}}]},)";
  }
  const auto wall = [&](const std::string& name, float x, float z, float sx, float sz) {
    return R"({"name": ")" + name + R"(", "position": [)" + num(x) + ", 0.6, " + num(z) + R"(], "scale": [)" + num(sx) +
           ", 1.2, " + num(sz) + R"(], "components": [{"type": "BoxCollider"}]},)";
  };
  // Each cell side a wall of its own, as rooms have: one more guard brings one more cell, not longer walls for all. A
  // ring of empty cells round the guards' gives a guard on the edge the walls of the neighbours an inner one has.
  for (int c = -1; c <= cols + 1; ++c)
    for (int r = -1; r <= rows; ++r)
      things += wall("WallX" + std::to_string(c) + "_" + std::to_string(r), kCell * static_cast<float>(c) - width / 2.f,
                     kCell * (static_cast<float>(r) + 0.5f) - depth / 2.f, 0.5f, kCell);
  for (int r = -1; r <= rows + 1; ++r)
    for (int c = -1; c <= cols; ++c)
      things += wall("WallZ" + std::to_string(r) + "_" + std::to_string(c),
                     kCell * (static_cast<float>(c) + 0.5f) - width / 2.f, kCell * static_cast<float>(r) - depth / 2.f,
                     kCell, 0.5f);
  return R"({"name": "Generated", "position": [300, 0, 0], "children": [)" + things + R"(
    {"name": "Floor", "position": [0, -0.1, 0], "scale": [)" +
         num(width + 2.f * kCell + 2.f) + ", 0.2, " + num(depth + 2.f * kCell + 2.f) +
         R"(], "components": [{"type": "BoxCollider"}]}]})";
}

bool InState(Game::States s) { return Qorvin::QVBehaviour::GAME && Qorvin::QVBehaviour::GAME->state() == s; }

// Nothing listens there: the session reports fail at once instead of resolving the shipped host.
constexpr const char* kNoApi = "http://127.0.0.1:9";

// Every module registered once for the whole program, as the executable does, with no ads filled (as the route
// tests play).
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::Log::SetConsole(false);
  // Removed when the program ends.
  static const struct Scratch {
    fs::path path = fs::temp_directory_path() / ("qorvin-guard-bench-" + std::to_string(getpid()));
    Scratch() { fs::create_directories(path); }
    ~Scratch() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } data;
  platform::Application::SetPersistentDataPath(data.path.string());
  platform::Application::SetSetting("api-base", kNoApi);
  qorvin_app::Options options;
  options.ads = "fill=0";
  std::string error;
  if (!qorvin_app::ConfigureModules(options, error)) std::fprintf(stderr, "guard bench: %s\n", error.c_str());
  qorvin_app::RegisterModules();
}

// The game booted, a level entered as the route scripts do, and a floor (the yard unless told) placed under the map.
class Scene {
 public:
  explicit Scene(const std::string& floor = Yard(), size_t expectedCones = 20) {
    Prepare();
    platform::Resources::SetRoot(ResourcesDir());
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::Random::InitState(7);
    engine = std::make_unique<platform::Engine>();
    engine->Boot();
    Steps(120);
    for (const char* tap : {"MenuHome/bPlay", "SelectGhost", "MenuSelectPower/bPlay"}) {
      if (!qorvin_app::TapPathEnding(tap)) error = std::string("nothing to tap at ") + tap;
      Steps(60);
    }
    if (!InState(Game::States::Playing)) error = "the level did not start";
    if (!error.empty()) return;
    Game& game = *Qorvin::QVBehaviour::GAME;
    yard = engine->InstantiateJson(floor, "guard bench", &game.map->transform());
    if (!yard) error = "the floor did not load";
    Steps(5);
    if (yard) cones = yard->GetComponentsInChildren<LineOfSight>();
    if (cones.size() != expectedCones)
      error = "expected " + std::to_string(expectedCones) + " cones, found " + std::to_string(cones.size());
  }
  ~Scene() {
    if (engine) engine->Quit();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  int Rays() const {
    int n = 0;
    for (const LineOfSight* c : cones) n += c->rayCount();
    return n;
  }
  // Whether a fan turned as the one before takes its directions (the benchmark's reuse argument).
  void Reuse(bool reuse) { platform::PhysicsWorld::Get().SetReuseFanDirections(reuse); }

  std::unique_ptr<platform::Engine> engine;
  platform::GameObject* yard = nullptr;
  std::vector<LineOfSight*> cones;
  std::string error;
};

void BM_FrameWithTenGuards(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  scene.Reuse(state.range(0) != 0);
  for (auto _ : state) scene.engine->Step(1.0 / 60.0);
  state.SetLabel(std::to_string(scene.Rays()) + " rays a frame");
}
BENCHMARK(BM_FrameWithTenGuards)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame with every cone switched off: what the rest of the frame costs.
void BM_FrameWithoutCones(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  for (LineOfSight* c : scene.cones) c->SetEnabled(false);
  for (auto _ : state) scene.engine->Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithoutCones)->Unit(benchmark::kMicrosecond);

// Times every cone's batched cast and mesh rebuild, after a frame (untimed, the cones switched off in it) has
// moved the guards along their paths.
void TimeConesOfFrames(benchmark::State& state, Scene& scene) {
  for (LineOfSight* c : scene.cones) c->SetEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    scene.engine->Step(1.0 / 60.0);
    state.ResumeTiming();
    for (LineOfSight* c : scene.cones) {
      c->CastRays();
      c->UpdateMesh();
    }
  }
}

// The cones' share of a frame.
void BM_ConesOfAFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  scene.Reuse(state.range(0) != 0);
  TimeConesOfFrames(state, scene);
  state.counters["rays"] = scene.Rays();
}
BENCHMARK(BM_ConesOfAFrame)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Only the casts of the cones, batched, to set beside the same rays one by one below.
void BM_ConeRaysBatched(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  scene.Reuse(state.range(0) != 0);
  for (auto _ : state)
    for (LineOfSight* c : scene.cones) c->CastRays();
  state.SetItemsProcessed(state.iterations() * scene.Rays());
}
BENCHMARK(BM_ConeRaysBatched)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Fan {
  platform::Vector3 origin;
  std::vector<platform::Vector3> directions;
  float distance;
  platform::LayerMask mask;
};

// Every cone's rays as the cones cast them.
std::vector<Fan> Fans(const Scene& scene) {
  std::vector<Fan> fans;
  for (const LineOfSight* c : scene.cones) {
    platform::RayFan fan;
    fan.origin = c->transform().position();
    fan.forward = c->transform().forward();
    fan.up = c->transform().up();
    fan.startAngle = -static_cast<float>(c->_maxAngle) / 2.f;
    fan.angleStep = 1.f / static_cast<float>(c->_quality);
    fan.count = c->rayCount();
    Fan f{fan.origin, {}, c->_maxDistance, c->_cullingMask};
    fan.Directions(f.directions);
    fans.push_back(std::move(f));
  }
  return fans;
}

// The same rays, each its own query through the physics engine's single cast; with unsynced set, transforms are not
// picked up before each query (nothing moves between them), so only the cast itself is timed.
void ConeRaysOneByOne(benchmark::State& state, bool unsynced) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  const std::vector<Fan> fans = Fans(scene);
  platform::Physics::SetAutoSyncTransforms(!unsynced);
  int hits = 0;
  for (auto _ : state) {
    for (const Fan& f : fans) {
      for (const platform::Vector3& d : f.directions) {
        platform::RaycastHit hit;
        hits += platform::Physics::Raycast(f.origin, d, hit, f.distance, f.mask) ? 1 : 0;
      }
    }
  }
  platform::Physics::SetAutoSyncTransforms(true);
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * scene.Rays());
}
void BM_ConeRaysOneByOne(benchmark::State& state) { ConeRaysOneByOne(state, false); }
BENCHMARK(BM_ConeRaysOneByOne)->Unit(benchmark::kMicrosecond);
void BM_ConeRaysOneByOneUnsynced(benchmark::State& state) { ConeRaysOneByOne(state, true); }
BENCHMARK(BM_ConeRaysOneByOneUnsynced)->Unit(benchmark::kMicrosecond);

// The same rays one by one through Bullet's own ray test.
void BM_ConeRaysOneByOneThroughBullet(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  const std::vector<Fan> fans = Fans(scene);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Get();
  int hits = 0;
  for (auto _ : state) {
    for (const Fan& f : fans) {
      for (const platform::Vector3& d : f.directions) {
        platform::RaycastHit hit;
        hits += world.RaycastThroughBullet(f.origin, d, hit, f.distance, platform::QueryTriggerInteraction::UseGlobal)
                    ? 1
                    : 0;
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * scene.Rays());
}
BENCHMARK(BM_ConeRaysOneByOneThroughBullet)->Unit(benchmark::kMicrosecond);

// The numbers of guards the generated floor is measured at: the cost of one more guard is read from 5 and 15
// (about 10 guards) and from 150 and 250 (about 200).
constexpr int kFewGuards[] = {5, 15}, kManyGuards[] = {150, 250};
// Every size times the same frames of the patrol, after the same first frames (which build the cones' meshes): left
// to itself the benchmark would time a few hundred frames of 250 guards but thousands of 5, and what a cone meets
// changes along the patrol, so the sizes would be measured at different work a guard.
constexpr int kWarmUpFrames = 20, kTimedFrames = 600;

// A frame of the generated floor, to read how it grows with the number of guards.
void BM_FrameByGuards(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(GeneratedFloor(n), static_cast<size_t>(n));
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  scene.Steps(kWarmUpFrames);
  for (auto _ : state) scene.engine->Step(1.0 / 60.0);
  state.SetComplexityN(n);
  state.counters["rays"] = scene.Rays();
  const platform::PhysicsWorld::FanCounts counts = platform::PhysicsWorld::Get().fanCounts();
  state.counters["reused %"] = counts.fans ? 100.0 * static_cast<double>(counts.reused) / counts.fans : 0.0;
}
BENCHMARK(BM_FrameByGuards)
    ->Arg(1)
    ->Arg(kFewGuards[0])
    ->Arg(10)
    ->Arg(kFewGuards[1])
    ->Arg(40)
    ->Arg(kManyGuards[0])
    ->Arg(200)
    ->Arg(kManyGuards[1])
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The cones' share of those frames, measured as for the yard.
void BM_ConesByGuards(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(GeneratedFloor(n), static_cast<size_t>(n));
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  scene.Steps(kWarmUpFrames);
  TimeConesOfFrames(state, scene);
  state.SetComplexityN(n);
  state.counters["rays"] = scene.Rays();
}
BENCHMARK(BM_ConesByGuards)
    ->Arg(1)
    ->Arg(10)
    ->Arg(40)
    ->Arg(200)
    ->Complexity(benchmark::oN)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// A shipped map played by its committed route, headless, as the route tests play it: how many fans its cones cast
// and how many of them took the directions of the fan before. Played once; repetitions give the same counts.
struct RouteCounts {
  std::string error;
  int64_t fans = 0, reused = 0;
};
const RouteCounts& PlayRoute(int map) {
  static std::map<int, RouteCounts> played;
  if (auto it = played.find(map); it != played.end()) return it->second;
  RouteCounts& out = played[map];
  Prepare();
  std::string error;
  const auto script =
      qorvin_app::LoadScript(std::string(QV_ROUTES_DIR) + "/Map" + std::to_string(map) + ".jsonl", error);
  if (!script) {
    out.error = error;
    return out;
  }
  platform::Resources::SetRoot(ResourcesDir());
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  platform::PlayerPrefs::SetInt("LEVEL1", map + 1);  // level n + 1 plays map n
  platform::Random::InitState(7);
  platform::Engine engine;
  engine.Boot();
  qorvin_app::Options options;
  options.headless = true;
  options.seconds = 60;
  std::atomic<bool> stop{false};
  qorvin_app::RunHeadless(engine, options, *script, stop);
  const platform::PhysicsWorld::FanCounts counts = platform::PhysicsWorld::Get().fanCounts();
  out.fans = counts.fans;
  out.reused = counts.reused;
  engine.Quit();
  return out;
}

void BM_RouteFanReuse(benchmark::State& state, int map) {
  const RouteCounts& counts = PlayRoute(map);
  if (!counts.error.empty()) return state.SkipWithError(counts.error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(counts.fans);
  state.counters["fans"] = static_cast<double>(counts.fans);
  if (counts.fans == 0) return state.SetLabel("no guard looks on this floor");
  state.counters["reused %"] = 100.0 * static_cast<double>(counts.reused) / static_cast<double>(counts.fans);
}

// The shipped maps, numbered from 0 up, that have a committed route.
std::vector<int> RoutedMaps() {
  std::vector<int> out;
  for (int n = 0; fs::exists(fs::path(ResourcesDir()) / "Maps" / ("Map" + std::to_string(n) + ".template.json")); ++n)
    if (fs::exists(fs::path(QV_ROUTES_DIR) / ("Map" + std::to_string(n) + ".jsonl"))) out.push_back(n);
  return out;
}

// The console table, then the headline: the cones with the reuse off against the same rays one by one, the cost of
// one more guard at about 10 and about 200 guards, and the reuse on the shipped maps (medians when repeated).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      // Named by function and arguments only: a fixed number of iterations would add itself to the name.
      Figure& f = _figures[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)];
      if (median || !f.median) f = {r.GetAdjustedCPUTime(), median};
      if (r.run_name.function_name.rfind("BM_RouteFanReuse/", 0) == 0 && r.counters.count("reused %"))
        _reuse[r.run_name.function_name.substr(std::string("BM_RouteFanReuse/").size())] =
            r.counters.at("reused %").value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto time = [&](const std::string& name) {
      auto it = _figures.find(name);
      return it == _figures.end() ? -1.0 : it->second.time;
    };
    const double bullet = time("BM_ConeRaysOneByOneThroughBullet"), single = time("BM_ConeRaysOneByOneUnsynced"),
                 synced = time("BM_ConeRaysOneByOne");
    for (const char* reuse : {"0", "1"}) {
      const double batched = time(std::string("BM_ConeRaysBatched/reuse:") + reuse);
      if (batched <= 0) continue;
      std::printf("\nCones batched, reuse of ray directions %s%s:", *reuse == '0' ? "off" : "on",
                  *reuse == '0' ? "" : " (the yard's guards turn in step: not the shipped maps)");
      if (bullet > 0) std::printf(" %.1fx Bullet ray by ray (goal 60x)", bullet / batched);
      if (single > 0) std::printf(", %.1fx our single casts without the sync (goal 10x)", single / batched);
      if (synced > 0) std::printf(", %.1fx with it", synced / batched);
      std::printf("\n");
    }
    const auto perGuard = [&](const int(&n)[2]) {
      const double lo = time("BM_FrameByGuards/" + std::to_string(n[0]));
      const double hi = time("BM_FrameByGuards/" + std::to_string(n[1]));
      return lo > 0 && hi > 0 ? (hi - lo) / (n[1] - n[0]) : -1.0;
    };
    const double few = perGuard(kFewGuards), many = perGuard(kManyGuards);
    if (few > 0 && many > 0)
      std::printf("One more guard, cones on: %.1f us at about 10 guards, %.1f us at about 200: %.2fx (goal 1.15x)\n",
                  few, many, many / few);
    if (!_reuse.empty()) {
      std::printf("Fans that reused the directions of the fan before, while the routes play:");
      for (const auto& [map, percent] : _reuse) std::printf(" %s %.0f%%", map.c_str(), percent);
      std::printf("\n");
    }
    std::printf("%s\n", _figures.empty() ? "" : "(medians where repeated, else the last run)");
  }

 private:
  struct Figure {
    double time = 0;
    bool median = false;
  };
  std::map<std::string, Figure> _figures;
  std::map<std::string, double> _reuse;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int map : RoutedMaps())
    benchmark::RegisterBenchmark(("BM_RouteFanReuse/Map" + std::to_string(map)).c_str(), BM_RouteFanReuse, map)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
