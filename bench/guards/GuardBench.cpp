// A frame of play with ten guards on the floor, two cones each at the cone's default fan, headless: the whole
// frame, the cones alone, the frame without them, and the cones' rays cast one by one (our single cast, and
// Bullet's own ray test) for comparison in the same run. Then how a frame grows with the number of guards (1, 10,
// 40) on a generated floor where every guard patrols its own walled cell, as the shipped guards do.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/level/LineOfSight.h"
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
// same walls whatever their number: n guards, ceil(sqrt(n)) cells a row.
std::string GeneratedFloor(int n) {
  constexpr float kCell = 12.f;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const int rows = (n + cols - 1) / cols;
  const float width = kCell * static_cast<float>(cols), depth = kCell * static_cast<float>(rows);
  const auto num = [](float v) { return std::to_string(v); };
  std::string things;
  for (int i = 0; i < n; ++i) {
    const float x = kCell * (static_cast<float>(i % cols) + 0.5f) - width / 2.f;
    const float z = kCell * (static_cast<float>(i / cols) + 0.5f) - depth / 2.f - 2.f;
    things += R"({"template": "Guards/Policeman", "name": "Guard)" + std::to_string(i) + R"(", "position": [)" +
              num(x) + ", 0, " + num(z) + R"(],
                 "overrides": [{"path": ".", "type": "PolicemanBehavior", "fields": {"followPath": true}},
                               {"path": "Path", "type": "SplinePath", "fields": {"points": [[0, 0, 0], [0, 0, 4]]}}]},)";
  }
  const auto wall = [&](const std::string& name, float x, float z, float sx, float sz) {
    return R"({"name": ")" + name + R"(", "position": [)" + num(x) + ", 0.6, " + num(z) + R"(], "scale": [)" + num(sx) +
           ", 1.2, " + num(sz) + R"(], "components": [{"type": "BoxCollider"}]},)";
  };
  for (int c = 0; c <= cols; ++c)
    things += wall("WallX" + std::to_string(c), kCell * static_cast<float>(c) - width / 2.f, 0.f, 0.5f, depth);
  for (int r = 0; r <= rows; ++r)
    things += wall("WallZ" + std::to_string(r), 0.f, kCell * static_cast<float>(r) - depth / 2.f, width, 0.5f);
  return R"({"name": "Generated", "position": [300, 0, 0], "children": [)" + things + R"(
    {"name": "Floor", "position": [0, -0.1, 0], "scale": [)" +
         num(width + 2.f) + ", 0.2, " + num(depth + 2.f) + R"(], "components": [{"type": "BoxCollider"}]}]})";
}

bool InState(Game::States s) { return Qorvin::QVBehaviour::GAME && Qorvin::QVBehaviour::GAME->state() == s; }

// The game booted, a level entered as the route scripts do, and a floor (the yard unless told) placed under the map.
class Scene {
 public:
  explicit Scene(const std::string& floor = Yard(), size_t expectedCones = 20) {
    platform::Log::SetConsole(false);
    static bool registered = false;
    if (!registered) {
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
      qorvin_app::RegisterModules();
      registered = true;
    }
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

  std::unique_ptr<platform::Engine> engine;
  platform::GameObject* yard = nullptr;
  std::vector<LineOfSight*> cones;
  std::string error;
};

void BM_FrameWithTenGuards(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) scene.engine->Step(1.0 / 60.0);
  state.SetLabel(std::to_string(scene.Rays()) + " rays a frame");
}
BENCHMARK(BM_FrameWithTenGuards)->Unit(benchmark::kMicrosecond);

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
  TimeConesOfFrames(state, scene);
  state.counters["rays"] = scene.Rays();
}
BENCHMARK(BM_ConesOfAFrame)->Unit(benchmark::kMicrosecond);

// Only the casts of the cones, batched, to set beside the same rays one by one below.
void BM_ConeRaysBatched(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state)
    for (LineOfSight* c : scene.cones) c->CastRays();
}
BENCHMARK(BM_ConeRaysBatched)->Unit(benchmark::kMicrosecond);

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

// The same rays, each its own query through the physics engine's single cast.
void BM_ConeRaysOneByOne(benchmark::State& state) {
  Scene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  const std::vector<Fan> fans = Fans(scene);
  int hits = 0;
  for (auto _ : state) {
    for (const Fan& f : fans) {
      for (const platform::Vector3& d : f.directions) {
        platform::RaycastHit hit;
        hits += platform::Physics::Raycast(f.origin, d, hit, f.distance, f.mask) ? 1 : 0;
      }
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_ConeRaysOneByOne)->Unit(benchmark::kMicrosecond);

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
}
BENCHMARK(BM_ConeRaysOneByOneThroughBullet)->Unit(benchmark::kMicrosecond);

// A frame of the generated floor with 1, 10 and 40 guards, to read how it grows with their number.
void BM_FrameByGuards(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(GeneratedFloor(n), static_cast<size_t>(n));
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) scene.engine->Step(1.0 / 60.0);
  state.SetComplexityN(n);
  state.counters["rays"] = scene.Rays();
}
BENCHMARK(BM_FrameByGuards)->Arg(1)->Arg(10)->Arg(40)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The cones' share of those frames, measured as for the yard.
void BM_ConesByGuards(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(GeneratedFloor(n), static_cast<size_t>(n));
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  TimeConesOfFrames(state, scene);
  state.SetComplexityN(n);
  state.counters["rays"] = scene.Rays();
}
BENCHMARK(BM_ConesByGuards)->Arg(1)->Arg(10)->Arg(40)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
