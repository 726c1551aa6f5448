// Batched casts must give, ray by ray, exactly what single casts give; and the shapes behind both must agree with
// Bullet's own ray test.

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <random>

#include "platform/fx/Mesh.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace {
// Counts heap allocations made through operator new, to hold the fan to its no-allocation promise.
std::atomic<long> gAllocations{0};
}  // namespace

// These replace the global allocation functions for the whole test program; malloc and free pair up underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Each replaced form of new adds one per call, whichever thread makes it. Tests compare two
  // readings, so the total reached before the first one does not matter.
  ++gAllocations;
  // malloc(0) may return null, which here would be mistaken for running out of memory, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  // The nothrow forms report failure by returning null, so the result of malloc can be passed on
  // as it is.
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
// The matching deletes are replaced together with the news because memory from malloc must go back
// through free. The sized forms have no use for the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace platform::test {
namespace {

class RayFanTest : public PhysicsTest {
 protected:
  // Every random choice in this fixture draws from the one generator, so adding, removing or
  // reordering a draw changes all the worlds and rays that come after it.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // Gives 0 to n - 1, so n must be at least 1 and the result can index an array of n entries
  // directly.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  // The height range is a quarter of the width: a half of 20 gives x and z within 20 and y within
  // 5. This keeps the worlds flat and crowded enough for rays to meet something.
  Vector3 InBox(float half) { return {Uniform(-half, half), Uniform(-half / 4, half / 4), Uniform(-half, half)}; }
  Vector3 Direction() {
    Vector3 d;
    do d = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    while (glm::length(d) < 0.1f);
    return glm::normalize(d);
  }
  Quaternion Turn() { return Quat::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)); }

  // Every kind of shape, some turned, scaled, nested, triggers, on bodies and on the game's layers.
  void RandomWorld(int count, float half) {
    const int layers[] = {0, kGround, kGhost, kEnemies};
    for (int i = 0; i < count; ++i) {
      GameObject& o = Object("C" + std::to_string(i), InBox(half), layers[Pick(4)]);
      if (Pick(3) == 0) o.transform().SetRotation(Turn());
      // About one object in six gets a turned and unevenly scaled parent. The world pose is kept
      // on parenting, so the object stays where it was drawn while its transform has to combine
      // both.
      if (Pick(6) == 0) {
        GameObject& parent = Object("P" + std::to_string(i), InBox(half));
        parent.transform().SetRotation(Turn());
        parent.transform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
        o.transform().SetParent(&parent.transform(), true);
      }
      Collider* c = nullptr;
      switch (Pick(5)) {
        case 0:
        case 1: {
          auto* box = o.AddComponent<BoxCollider>();
          box->SetSize({Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)});
          box->SetCenter({Uniform(-0.5f, 0.5f), 0, 0});
          c = box;
          break;
        }
        case 2: {
          auto* sphere = o.AddComponent<SphereCollider>();
          sphere->SetRadius(Uniform(0.1f, 1.5f));
          c = sphere;
          break;
        }
        case 3: {
          auto* capsule = o.AddComponent<CapsuleCollider>();
          capsule->SetDirection(Pick(3));
          capsule->SetRadius(Uniform(0.1f, 0.8f));
          // The height may come out smaller than twice the radius, such as 0.1 with a radius of
          // 0.8, so capsules without a straight middle part occur as well.
          capsule->SetHeight(Uniform(0.1f, 4));
          c = capsule;
          break;
        }
        case 4: {
          auto* mesh = o.AddComponent<MeshCollider>();
          const PrimitiveType types[] = {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Capsule,
                                         PrimitiveType::Plane};
          mesh->SetSharedMesh(Mesh::Primitive(types[Pick(4)]));
          mesh->SetConvex(Pick(2) == 0);
          // Set after any parenting, so this scale applies on top of the parent's.
          o.transform().SetLocalScale({Uniform(0.3f, 2), Uniform(0.3f, 2), Uniform(0.3f, 2)});
          c = mesh;
          break;
        }
      }
      if (Pick(5) == 0) c->SetIsTrigger(true);
      // Gravity is off even for the bodies that are not kinematic, so they do not start to fall
      // when a test runs a step.
      if (Pick(8) == 0) Body(o, Pick(2) == 0, false);
    }
  }

  // Compares one batched answer with the single cast of the same ray; returns false (once reported) on a mismatch.
  bool Same(const RaycastHit& batched, const RaycastHit& single, bool singleHit, const std::string& where) {
    // Values are compared exactly, without a tolerance, because a batch has to give the very
    // numbers of the single cast. When the single cast misses, only the miss itself is compared.
    const bool same = static_cast<bool>(batched) == singleHit &&
                      (!singleHit || (batched.collider == single.collider && batched.point == single.point &&
                                      batched.normal == single.normal && batched.distance == single.distance));
    if (!same)
      ADD_FAILURE() << where << ": batched " << (batched ? batched.collider->gameObject().name() : "miss") << " at "
                    << batched.distance << ", single " << (singleHit ? single.collider->gameObject().name() : "miss")
                    << " at " << single.distance;
    return same;
  }

  // Casts the fan again in brief and compares it with its full hits: every end point to the bit (a miss's where its
  // ray ends), and runs that name each ray's collider, as long as they can be. Returns false (once reported) when not.
  bool SameInBrief(const RayFan& fan, const std::vector<RaycastHit>& hits, const std::vector<Vector3>& directions,
                   int hitCount, const std::string& where) {
    // Both forms of the fan must count the same hits, and the brief form must give one end point
    // per ray, before the points are compared by index below.
    if (Physics::RaycastFan(fan, brief) != hitCount || brief.points.size() != hits.size()) {
      ADD_FAILURE() << where << ": " << brief.points.size() << " ends for " << hits.size() << " hits";
      return false;
    }
    // Spreads the runs out to one collider per ray. Rays that belong to no run stay null, which is
    // how the brief form says they missed.
    std::vector<const Collider*> met(hits.size(), nullptr);
    for (size_t r = 0; r < brief.runs.size(); ++r) {
      const FanEnds::Run& run = brief.runs[r];
      // A run needs at least one ray and a collider, must lie within the fan and may not start
      // before the previous run has ended. Gaps between runs are allowed and stand for misses.
      if (run.count < 1 || !run.collider || run.first < 0 || run.first + run.count > static_cast<int>(met.size()) ||
          (r > 0 && run.first < brief.runs[r - 1].first + brief.runs[r - 1].count)) {
        ADD_FAILURE() << where << ": run " << r << " out of place";
        return false;
      }
      // Neighbouring runs on one collider have to be joined: rays 0 to 2 and rays 3 to 4 on the
      // same wall must come as a single run of five.
      if (r > 0 && run.first == brief.runs[r - 1].first + brief.runs[r - 1].count &&
          run.collider == brief.runs[r - 1].collider) {
        ADD_FAILURE() << where << ": runs " << r - 1 << " and " << r << " on one collider";
        return false;
      }
      for (int i = run.first; i < run.first + run.count; ++i) met[static_cast<size_t>(i)] = run.collider.get();
    }
    for (size_t i = 0; i < hits.size(); ++i) {
      // The end of a miss is worked out from the direction and the reach, so this holds whether or
      // not the fan was asked to fill in the ends of misses in the full hits.
      const Vector3 end = hits[i] ? hits[i].point : fan.origin + directions[i] * fan.maxDistance;
      // Bytes are compared because an endless reach times a zero direction component gives NaN,
      // which never equals itself under ==. It also tells 0 from -0, which == does not.
      if (met[i] != hits[i].collider.get() || std::memcmp(&end, &brief.points[i], sizeof end) != 0) {
        ADD_FAILURE() << where << " ray " << i << ": in brief " << (met[i] ? met[i]->gameObject().name() : "miss")
                      << ", in full " << (hits[i] ? hits[i].collider->gameObject().name() : "miss");
        return false;
      }
    }
    return true;
  }

  // A fixed seed makes a failure come back with the same worlds and rays on the next run.
  std::mt19937 rng{20240601};
  FanEnds brief;  // the last fan compared in brief
};

TEST_F(RayFanTest, EveryFanRayMatchesTheSingleCastOfTheSameRay) {
  RandomWorld(250, 25.f);
  Steps(1);
  // Covers an empty fan and a single ray, and with 1440 rays a step of 2.5 degrees goes round ten
  // full turns.
  const int counts[] = {0, 1, 2, 37, 360, 1440};
  // The negative step sweeps the other way, and a step of 0 sends all rays of the fan in one
  // direction.
  const float steps[] = {0.25f, 1.f / 3.f, -0.5f, 2.5f, 0.f, 1.f};
  const float distances[] = {15.f, 2.f, Physics::Infinity, 0.f, 40.f};
  const LayerMask masks[] = {AllLayers, 1u, ~(1u << kGhost), (1u << kEnemies) | (1u << kGround)};
  const QueryTriggerInteraction triggers[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore,
                                              QueryTriggerInteraction::Collide};
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions, expected;
  int mismatches = 0, rays = 0, hitCount = 0;
  // Stops after a few mismatches, so that one broken shape does not flood the output.
  for (int f = 0; f < 120 && mismatches < 5; ++f) {
    RayFan fan;
    fan.origin = InBox(25.f);
    // The forward is deliberately not of unit length, and the up below is often not perpendicular
    // to it, so the fan has to cope with both.
    fan.forward = Direction() * Uniform(0.5f, 2.f);
    fan.up = Pick(2) ? Vec3::up : Direction();
    fan.startAngle = Uniform(-200, 200);
    fan.angleStep = steps[Pick(6)];
    fan.count = counts[Pick(6)];
    fan.maxDistance = distances[Pick(5)];
    fan.layerMask = masks[Pick(4)];
    fan.queryTriggerInteraction = triggers[Pick(3)];
    fan.endMisses = Pick(2) == 0;
    const int n = Physics::RaycastFan(fan, hits, &directions);
    ASSERT_EQ(hits.size(), static_cast<size_t>(fan.count));
    // The directions handed back by the cast must be those the fan computes by itself, since the
    // single casts below rely on them.
    fan.Directions(expected);
    ASSERT_EQ(directions, expected);
    int singles = 0;
    for (int i = 0; i < fan.count; ++i) {
      RaycastHit single;
      const bool hit = Physics::Raycast(fan.origin, directions[i], single, fan.maxDistance, fan.layerMask,
                                        fan.queryTriggerInteraction);
      singles += hit;
      RaycastHit batched = hits[i];
      if (!hit && fan.endMisses) {
        // A miss keeps only where its ray ends (an endless ray has no such point to compare).
        if (std::isfinite(fan.maxDistance)) {
          EXPECT_EQ(batched.point, fan.origin + directions[i] * fan.maxDistance) << "fan " << f << " ray " << i;
        }
        batched.point = Vec3::zero;
      }
      if (!Same(batched, single, hit, "fan " + std::to_string(f) + " ray " + std::to_string(i))) ++mismatches;
    }
    EXPECT_EQ(n, singles);
    if (!SameInBrief(fan, hits, directions, n, "fan " + std::to_string(f))) ++mismatches;
    rays += fan.count;
    hitCount += n;
  }
  EXPECT_EQ(mismatches, 0);
  // Requires more than one ray in twenty to hit, because a comparison made up of misses would pass
  // without testing the shapes.
  EXPECT_GT(hitCount, rays / 20) << "the worlds are busy enough to mean something";
}

TEST_F(RayFanTest, VisionConeFansMatchInALevelOfWalls) {
  // The guards' default cone: 360 rays over 90 degrees, 15 units, from inside each guard's own capsule.
  for (int i = 0; i < 300; ++i) {
    // Multiplying by (1, 0, 1) sets the height to zero, so the walls stand from y -1.5 to 1.5 and
    // the guards at y 1 look straight at them.
    GameObject& w =
        Wall("W" + std::to_string(i), InBox(30.f) * Vector3(1, 0, 1), {Uniform(0.3f, 6), 3, Uniform(0.3f, 6)});
    // About three walls in four stay aligned with the axes and the rest are turned freely.
    w.transform().SetRotation(Quat::Euler(0, Pick(4) ? 0.f : Uniform(0, 360), 0));
  }
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions;
  for (int g = 0; g < 20; ++g) {
    // Guards from earlier rounds remain in the level, so later cones can also meet other guards'
    // capsules.
    GameObject& guard = Object("Guard" + std::to_string(g), InBox(30.f) * Vector3(1, 0, 1) + Vector3(0, 1, 0));
    guard.transform().SetRotation(Quat::Euler(0, Uniform(0, 360), 0));
    guard.AddComponent<CapsuleCollider>();
    const int quality = 4, maxAngle = 90;
    // The cone starts at -45 degrees and takes 360 steps of 0.25, so the last ray points at 44.75,
    // one step short of the far edge.
    RayFan fan{guard.transform().position(),
               guard.transform().forward(),
               guard.transform().up(),
               -static_cast<float>(maxAngle) / 2.f,
               1.f / quality,
               quality * maxAngle,
               15.f};
    const int n = Physics::RaycastFan(fan, hits, &directions);
    ASSERT_TRUE(SameInBrief(fan, hits, directions, n, "guard " + std::to_string(g)));
    for (int i = 0; i < fan.count; ++i) {
      RaycastHit single;
      const bool hit = Physics::Raycast(fan.origin, directions[i], single, fan.maxDistance);
      ASSERT_TRUE(Same(hits[i], single, hit, "guard " + std::to_string(g) + " ray " + std::to_string(i)));
      if (hit) {
        // The rays start at the centre of the guard's capsule, and a collider that contains the
        // start of a ray is not reported.
        EXPECT_NE(single.collider->gameObject().name(), guard.name()) << "never its own capsule";
      }
    }
  }
}

// Walls much longer than the reach, crossing its edge at every angle, with guards' capsules among them: each fan turns
// only the rays that can reach a wall's part within reach, and every ray must still meet what its single cast meets.
TEST_F(RayFanTest, WallsCrossingTheReachMatchSingleCasts) {
  for (int i = 0; i < 60; ++i) {
    GameObject& w =
        Wall("Long" + std::to_string(i), InBox(40.f) * Vector3(1, 0, 1), {Uniform(20, 60), 3, Uniform(0.2f, 1)});
    // About two walls in three stand upright. The others lean by up to 10 degrees, so they do not
    // cut the plane of the fan at a right angle.
    w.transform().SetRotation(Quat::Euler(Pick(3) ? 0.f : Uniform(-10, 10), Uniform(0, 360), 0));
  }
  for (int i = 0; i < 30; ++i)
    Object("Guard" + std::to_string(i), InBox(40.f) * Vector3(1, 0, 1)).AddComponent<CapsuleCollider>();
  struct Setting {
    float reach, tilt;
    Vector3 forwardScale;
  };
  // Varies the reach, tilts the fan out of the horizontal both ways and scales the forward by 3
  // and by a thousandth, so the answers must not depend on the forward's length.
  const Setting settings[] = {{15.f, 0.f, Vector3(1.f)},  {5.f, 0.f, Vector3(1.f)},    {40.f, 0.f, Vector3(1.f)},
                              {15.f, 20.f, Vector3(1.f)}, {15.f, -35.f, Vector3(3.f)}, {15.f, 0.f, Vector3(1e-3f)}};
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions;
  for (const Setting& setting : settings) {
    SCOPED_TRACE("reach " + std::to_string(setting.reach) + ", tilt " + std::to_string(setting.tilt));
    for (int f = 0; f < 40; ++f) {
      // Forward and up are turned by the same rotation, so they stay perpendicular and the whole
      // plane of the fan tilts with them.
      const Quaternion heading = Quat::Euler(setting.tilt, Uniform(0, 360), 0);
      RayFan fan{InBox(40.f) * Vector3(1, 0, 1) + Vector3(0, Uniform(0.2f, 2.5f), 0),
                 heading * Vec3::forward * setting.forwardScale,
                 heading * Vec3::up,
                 -45.f,
                 0.25f,
                 360,
                 setting.reach};
      const int n = Physics::RaycastFan(fan, hits, &directions);
      ASSERT_TRUE(SameInBrief(fan, hits, directions, n, "fan " + std::to_string(f)));
      for (int i = 0; i < fan.count; ++i) {
        RaycastHit single;
        const bool hit = Physics::Raycast(fan.origin, directions[i], single, fan.maxDistance);
        ASSERT_TRUE(Same(hits[i], single, hit, "fan " + std::to_string(f) + " ray " + std::to_string(i)));
      }
    }
  }
}

// Forwards no ray can follow (none, too long to measure, not a number) hit nothing, as their single casts do.
TEST_F(RayFanTest, FansWithoutAUsableForwardHitNothing) {
  RandomWorld(100, 10.f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Squaring 1e30 overflows a float to infinity and squaring 1e-30 underflows to zero, so neither
  // length can be measured that way even though both vectors are finite and not zero.
  for (const Vector3& forward : {Vec3::zero, Vector3(1e30f, 0, 0), Vector3(0, 0, 1e-30f), Vector3(nan, 0, 1)}) {
    RayFan fan{Vec3::zero, forward, Vec3::up, -45.f, 1.f, 90, 15.f};
    std::vector<RaycastHit> hits;
    std::vector<Vector3> directions;
    EXPECT_EQ(Physics::RaycastFan(fan, hits, &directions), 0);
    // A fan that hits nothing still fills in one entry for each ray, so callers can index the hits
    // without checking first.
    ASSERT_EQ(hits.size(), 90u);
    // The directions here may hold values that are not numbers, which the byte comparison of the
    // end points can still match.
    EXPECT_TRUE(SameInBrief(fan, hits, directions, 0, "no usable forward"));
    for (int i = 0; i < fan.count; ++i) {
      EXPECT_FALSE(hits[i]);
      EXPECT_FALSE(Physics::Raycast(fan.origin, directions[i], fan.maxDistance));
    }
  }
}

TEST_F(RayFanTest, AnyBatchOfRaysMatchesSingleCasts) {
  RandomWorld(150, 20.f);
  for (float spread : {3.f, 60.f}) {  // a tight batch shares candidates; a wide one goes ray by ray
    std::vector<RaycastCommand> rays;
    const Vector3 centre = InBox(20.f);
    // About one ray in ten has no direction and about one in four has no limit, so a batch mixes
    // rays that must miss with endless ones.
    for (int i = 0; i < 400; ++i)
      rays.push_back(
          {centre + InBox(spread), Pick(10) ? Direction() : Vec3::zero, Pick(4) ? Uniform(0, 30) : Physics::Infinity});
    std::vector<RaycastHit> hits;
    const int n = Physics::RaycastBatch(rays, hits, ~(1u << kGround));
    int singles = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit single;
      // The single cast uses the same mask as the batch; with another one, the ground objects left
      // out of the batch would show up as differences.
      const bool hit =
          Physics::Raycast(rays[i].origin, rays[i].direction, single, rays[i].maxDistance, ~(1u << kGround));
      singles += hit;
      ASSERT_TRUE(Same(hits[i], single, hit, "ray " + std::to_string(i)));
    }
    EXPECT_EQ(n, singles);
  }
}

TEST_F(RayFanTest, RepeatedFansAllocateNothing) {
  RandomWorld(200, 20.f);
  RayFan fan{Vector3(0, 0.5f, 0), Vec3::forward, Vec3::up, -45.f, 0.25f, 360, 15.f};
  std::vector<RaycastHit> hits;
  std::vector<Vector3> directions;
  FanEnds ends;
  // These first casts let the result vectors, and whatever the world keeps between casts, grow to
  // size. Only what comes after them is counted.
  Physics::RaycastFan(fan, hits, &directions);
  Physics::RaycastFan(fan, ends);
  const long before = gAllocations.load();
  for (int i = 0; i < 10; ++i) {
    // Turning the fan by 7 degrees each round makes it meet other walls, so the buffers have to be
    // enough for changing results and not just for a repeat of the same fan.
    fan.startAngle += 7.f;
    Physics::RaycastFan(fan, hits, &directions);
    Physics::RaycastFan(fan, ends);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

TEST_F(RayFanTest, ShapesAgreeWithBulletsOwnRayTest) {
  const std::vector<std::string> kinds = {"box", "sphere", "capsule", "mesh", "convex mesh"};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind);
    GameObject& o = Object("Shape", Vec3::zero);
    // The turn and the uneven scale make sure that the comparison also covers how each shape
    // applies its transform, not just its plain form.
    o.transform().SetRotation(Quat::Euler(20, 35, 50));
    o.transform().SetLocalScale({1.5f, 0.8f, 1.2f});
    if (kind == "box") {
      o.AddComponent<BoxCollider>()->SetSize({2, 1, 3});
    } else if (kind == "sphere") {
      o.AddComponent<SphereCollider>();
    } else if (kind == "capsule") {
      o.AddComponent<CapsuleCollider>()->SetDirection(0);
    } else {
      auto* m = o.AddComponent<MeshCollider>();
      m->SetSharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
      m->SetConvex(kind == "convex mesh");
    }
    Steps(1);
    for (int i = 0; i < 200; ++i) {
      // The target is at most about 0.26 from the centre and the start at least 4 away, so every
      // ray begins outside the shape and runs through its middle, where both tests must report a
      // hit.
      const Vector3 target = Vector3(Uniform(-0.15f, 0.15f), Uniform(-0.15f, 0.15f), Uniform(-0.15f, 0.15f));
      const Vector3 from = Direction() * Uniform(4.f, 10.f);
      RaycastHit ours, bullets;
      ASSERT_TRUE(Physics::Raycast(from, target - from, ours));
      ASSERT_TRUE(PhysicsWorld::Get().RaycastThroughBullet(from, target - from, bullets, Physics::Infinity,
                                                           QueryTriggerInteraction::Collide));
      EXPECT_EQ(ours.collider, bullets.collider);
      // Bullet's ray against a convex shape is an approximation (a few centimetres near edges); triangles are exact.
      const bool convex = kind != "mesh";
      // The wider tolerance for convex shapes allows for Bullet's approximation; the bare mesh has
      // to agree to a thousandth.
      EXPECT_NEAR(ours.distance, bullets.distance, convex ? 0.06f : 1e-3f);
      // Next to an edge of a box, a tiny difference can put the two answers on neighbouring faces,
      // whose normals are perpendicular, so normals are compared only for the other kinds.
      if (kind != "box") {
        // A dot product of 0.95 allows the two normals to differ by about 18 degrees.
        EXPECT_GT(glm::dot(ours.normal, bullets.normal), 0.95f);
      }
    }
    // The next kind is built at the same place, so this one must be gone before its rays are cast.
    engine->DestroyImmediate(&o);
  }
}

}  // namespace
}  // namespace platform::test
