// The vision cone's hot path: a 360-ray fan (90 degrees, 15 units) from a guard in a level of 500 colliders (static
// walls, a few moving bodies and triggers), cast ray by ray through Bullet's own rayTest and as one batched fan.
// Before timing, every fan is checked: the batch must equal our single casts exactly, and agree with Bullet on what
// each ray hits (Bullet's ray against a box is an approximation, a few centimetres off near edges, so distances
// are compared within a tolerance and a handful of rays grazing an edge may differ). The summary gives
// "Bullet / batched" from the medians when repetitions are asked for.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// Builds one seeded level in a global engine, keeps one fan per guard in gFans, and compares the
// three ways of casting before a timer starts. CheckFans leaves its verdict in gCheckError; the
// benchmarks read it first and skip themselves when it is set, and it decides the exit code. main
// fixes the order: engine, type registration, level, check, benchmarks, teardown. RatioReporter
// finds its two sides by the registered names, so the part after "Fan/" must stay in step with the
// keys it looks up.
constexpr int kWalls = 469, kBodies = 20, kTriggers = 10, kGuards = 8;
constexpr int kRays = 360;
constexpr float kReach = 15.f;
// How far Bullet's answer may be from the exact one on the same collider, and how many rays may disagree.
constexpr float kDistanceTolerance = 0.25f;
constexpr double kMaxDisagreement = 0.02;

std::unique_ptr<Engine> gEngine;
std::vector<RayFan> gFans;
std::string gCheckError;

void BuildLevel() {
  // The fixed seed gives the same level on each run of one binary. All draws share this sequence,
  // so adding or moving a uniform call changes everything placed after it.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto add = [](const std::string& name, const Vector3& at) -> GameObject& {
    GameObject& o = gEngine->CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  };
  // The 500th collider: 469 walls + 20 bodies + 10 triggers + this one; guards are only fans and
  // add none. Its top is at 0, where the walls stand.
  add("Floor", {0, -0.5f, 0}).AddComponent<BoxCollider>()->SetSize({64, 1, 64});
  for (int i = 0; i < kWalls; ++i) {
    GameObject& w = add("Wall" + std::to_string(i), {uniform(-30, 30), 1.5f, uniform(-30, 30)});
    const bool alongX = uniform(0, 1) < 0.5f;
    w.AddComponent<BoxCollider>()->SetSize(alongX ? Vector3(uniform(1, 6), 3, uniform(0.2f, 0.6f))
                                                  : Vector3(uniform(0.2f, 0.6f), 3, uniform(1, 6)));
    if (uniform(0, 1) < 0.25f) w.transform().SetRotation(Quat::Euler(0, uniform(0, 360), 0));
  }
  // A spot where a sphere of the clearance touches nothing but the floor.
  const LayerMask walls = ~(1u << 1);
  // freeSpot tests spheres centred at height 1. With a clearance of 1.5 each would reach the floor
  // and the search would never end, so the floor goes to layer 1, the bit the mask leaves out.
  gEngine->FindRoot("Floor")->SetLayer(1);
  auto freeSpot = [&](float clearance) {
    // There is no limit on tries: the walls must leave room for the largest clearance asked for.
    for (;;) {
      const Vector3 p(uniform(-28, 28), 1.f, uniform(-28, 28));
      if (!Physics::CheckSphere(p, clearance, walls)) return p;
    }
  };
  for (int i = 0; i < kBodies; ++i) {
    GameObject& b = add("Body" + std::to_string(i), freeSpot(1.f));
    // Without gravity the bodies stay at the guards' height through the step at the end.
    b.AddComponent<Rigidbody>()->SetUseGravity(false);
    if (i % 2)
      b.AddComponent<CapsuleCollider>()->SetRadius(0.4f);
    else
      b.AddComponent<SphereCollider>()->SetRadius(0.5f);
  }
  for (int i = 0; i < kTriggers; ++i) {
    // 1.5 is just over 1.41, half the diagonal of the 2 by 2 footprint, so the box stays clear of
    // the walls.
    auto* t = add("Trigger" + std::to_string(i), freeSpot(1.5f)).AddComponent<BoxCollider>();
    t->SetSize({2, 2, 2});
    t->SetIsTrigger(true);
  }
  for (int g = 0; g < kGuards; ++g) {
    RayFan fan;
    fan.origin = freeSpot(0.5f);
    fan.forward = Quat::Euler(0, uniform(0, 360), 0) * Vec3::forward;
    fan.startAngle = -45.f;
    // 360 steps of 0.25 make the 90 degrees; counted from -45, the last ray sits at -45 + 359 *
    // 0.25 = 44.75.
    fan.angleStep = 0.25f;
    fan.count = kRays;
    fan.maxDistance = kReach;
    gFans.push_back(fan);
  }
  gEngine->Step(0.02);  // one fixed step: Bullet's boxes are where the scene says
}

// Batched against our single casts (exactly) and against Bullet (within its precision).
void CheckFans(std::map<std::string, double>& facts) {
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions;
  int rays = 0, hitRays = 0, disagree = 0;
  double worst = 0;
  for (size_t f = 0; f < gFans.size(); ++f) {
    const RayFan& fan = gFans[f];
    // The other two casts reuse the directions the fan hands back. Working them out again could
    // round differently and break the exact comparison.
    Physics::RaycastFan(fan, hits, &directions);
    for (int i = 0; i < fan.count; ++i, ++rays) {
      RaycastHit single, bullet;
      const bool hit = Physics::Raycast(fan.origin, directions[i], single, fan.maxDistance);
      // On a miss only the hit flags are compared. The first mismatch returns before facts is
      // filled, so main has only the error to print.
      if (static_cast<bool>(hits[i]) != hit ||
          (hit && (hits[i].collider != single.collider || hits[i].point != single.point ||
                   hits[i].normal != single.normal || hits[i].distance != single.distance))) {
        gCheckError = "fan " + std::to_string(f) + " ray " + std::to_string(i) + ": batched and single casts differ";
        return;
      }
      hitRays += hit;
      const bool bulletHit = PhysicsWorld::Get().RaycastThroughBullet(
          fan.origin, directions[i], bullet, fan.maxDistance, QueryTriggerInteraction::UseGlobal);
      if (!hit && !bulletHit) continue;
      if (hit && bulletHit && hits[i].collider == bullet.collider &&
          std::fabs(hits[i].distance - bullet.distance) <= kDistanceTolerance) {
        // Only agreeing rays get here, so this gap cannot exceed kDistanceTolerance; larger ones
        // count as disagreements.
        worst = std::max(worst, static_cast<double>(std::fabs(hits[i].distance - bullet.distance)));
        continue;
      }
      ++disagree;
      if (std::getenv("QV_FAN_DETAILS")) {
        std::printf("  fan %zu ray %d: ours %s %.4f, Bullet %s %.4f\n", f, i,
                    hit ? hits[i].collider->gameObject().name().c_str() : "-", hit ? hits[i].distance : 0.f,
                    bulletHit ? bullet.collider->gameObject().name().c_str() : "-", bulletHit ? bullet.distance : 0.f);
        if (bulletHit) {
          RaycastHit alone;
          // Asks our own cast about the one collider Bullet chose, with nothing else in the way: a
          // miss means the two tests differ on that shape itself. The 15 repeats kReach and has to
          // change with it.
          const bool aloneHit = bullet.collider->Raycast(Ray(fan.origin, directions[i]), alone, 15.f);
          const Bounds b = bullet.collider->bounds();
          const Vector3 p = bullet.point;
          std::printf(
              "    ours on that collider alone: %s %.4f; Bullet point (%.3f %.3f %.3f) box (%.3f %.3f %.3f)-(%.3f %.3f "
              "%.3f)\n",
              aloneHit ? "hit" : "miss", alone.distance, p.x, p.y, p.z, b.min().x, b.min().y, b.min().z, b.max().x,
              b.max().y, b.max().z);
        }
      }
    }
  }
  facts["rays"] = rays;
  facts["hit rays"] = hitRays;
  facts["rays where Bullet disagrees"] = disagree;
  facts["largest distance gap on agreeing rays"] = worst;
  if (hitRays < rays / 4) gCheckError = "the level is too empty to measure anything";
  // 2 percent of 8 * 360 = 2880 rays is 57.6, so 57 disagreeing rays pass and 58 fail. This
  // message replaces the one above when both apply.
  if (disagree > kMaxDisagreement * rays)
    gCheckError = std::to_string(disagree) + " of " + std::to_string(rays) + " rays hit something else through Bullet";
}

void Bullet(benchmark::State& state) {
  if (!gCheckError.empty()) {
    state.SkipWithError(gCheckError.c_str());
    return;
  }
  std::vector<Vector3> directions;
  size_t f = 0;
  for (auto _ : state) {
    const RayFan& fan = gFans[f++ % gFans.size()];
    // Timed on purpose: the batched fan hands back its directions too, so leaving this out would
    // favour the single rays.
    fan.Directions(directions);
    int hits = 0;
    for (const Vector3& d : directions) {
      RaycastHit hit;
      hits += PhysicsWorld::Get().RaycastThroughBullet(fan.origin, d, hit, fan.maxDistance,
                                                       QueryTriggerInteraction::UseGlobal);
    }
    benchmark::DoNotOptimize(hits);
  }
  // Items are rays, so the table's rate is rays per second. This relies on each fan having kRays
  // rays.
  state.SetItemsProcessed(state.iterations() * kRays);
}

void Batched(benchmark::State& state) {
  if (!gCheckError.empty()) {
    state.SkipWithError(gCheckError.c_str());
    return;
  }
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions;
  size_t f = 0;
  for (auto _ : state) {
    const int n = Physics::RaycastFan(gFans[f++ % gFans.size()], hits, &directions);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}

// The Bullet loop with our own cast in its place, which separates what batching gains from what
// our ray tests gain. It appears in the table but not in the closing ratio.
void Single(benchmark::State& state) {
  if (!gCheckError.empty()) {
    state.SkipWithError(gCheckError.c_str());
    return;
  }
  std::vector<Vector3> directions;
  size_t f = 0;
  for (auto _ : state) {
    const RayFan& fan = gFans[f++ % gFans.size()];
    fan.Directions(directions);
    int hits = 0;
    for (const Vector3& d : directions) {
      RaycastHit hit;
      hits += Physics::Raycast(fan.origin, d, hit, fan.maxDistance);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}

// The console table, then the speed-up of the batch over Bullet ray by ray (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      // Takes what lies between the first slash and the next slash or underscore: "Fan/Bullet" and
      // "Fan/Bullet_median" both give "Bullet". With no second separator the length comes out huge
      // and substr stops at the end of the name.
      const std::string side =
          name.substr(name.find('/') + 1, name.find_first_of("/_", name.find('/') + 1) - name.find('/') - 1);
      const double t = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") _median[side] = t;
      if (run.run_type == Run::RT_Iteration) _last[side] = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Medians are used only when both sides have one, so a median is never set against a single
    // run. Both branches are members, so times refers to the map itself and the address test below
    // can tell which was chosen.
    const auto& times = _median.count("Bullet") && _median.count("Batched") ? _median : _last;
    if (times.count("Bullet") && times.count("Batched") && times.at("Batched") > 0)
      std::printf("\nBullet ray by ray / batched fan (%s): %.1fx\n", &times == &_median ? "medians" : "last run",
                  times.at("Bullet") / times.at("Batched"));
  }

 private:
  std::map<std::string, double> _median, _last;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Log::SetConsole(false);
  gEngine = std::make_unique<Engine>();
  RegisterPhysicsTypes();
  BuildLevel();
  std::map<std::string, double> facts;
  CheckFans(facts);
  std::printf("Level: %d colliders; fans of %d rays over 90 degrees, %.0f units\n", PhysicsWorld::Get().colliderCount(),
              kRays, kReach);
  for (const auto& [k, v] : facts) std::printf("  %s: %g\n", k.c_str(), v);
  if (!gCheckError.empty()) std::printf("Check failed: %s\n", gCheckError.c_str());

  benchmark::RegisterBenchmark("Fan/Bullet", Bullet);
  benchmark::RegisterBenchmark("Fan/Batched", Batched);
  benchmark::RegisterBenchmark("Fan/Single", Single);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  gFans.clear();
  // Destroyed here rather than with the globals, whose destruction order across source files is
  // not fixed.
  gEngine.reset();
  return gCheckError.empty() ? 0 : 1;
}
