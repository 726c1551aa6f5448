/*
 * Builds small physics worlds on the engine that EngineTest supplies and turns their callbacks
 * into text a test can compare. A test places objects with Object or Wall, adds colliders and
 * bodies through Box and Body, attaches a listener through Record, advances time with Steps and
 * reads the result with Take. The recorders attached this way append to the one events vector of
 * the fixture, so lines from different objects stand in a single list in the order their callbacks
 * ran.
 */
#pragma once
// A headless engine with the physics types registered, the game's layers named, and helpers to build small
// worlds and record what their components hear.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestSupport.h"

namespace platform::test {

inline constexpr int kGround = 7;
inline constexpr int kGhost = 8;
inline constexpr int kEnemies = 9;

// Writes "<own object> <Event> <other object>" for every trigger and contact callback it receives.
class Recorder : public Component {
 public:
  // Not owned. While it is null Add writes nothing, but lastCollision and collisionEnters are
  // still updated.
  std::vector<std::string>* log = nullptr;
  Collision lastCollision;
  int collisionEnters = 0;

  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    // Kept as a copy, so a test can look at the contact after the callback has returned.
    lastCollision = c;
    ++collisionEnters;
    Add("CollisionEnter", *c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }

 private:
  void Add(const char* what, Collider& other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    // Types and layer names are set up in the constructor, before the body of a test can add a
    // component or ask for a layer by name.
    RegisterPhysicsTypes();
    Layers::Define(kGround, "Ground");
    Layers::Define(kGhost, "Ghost");
    Layers::Define(kEnemies, "Enemies");
  }

  // One frame holding exactly one fixed step.
  void Steps(int n) { Frames(n, Time::fixedDeltaTime()); }

  GameObject& Object(const std::string& name, const Vector3& position = Vec3::zero, int layer = 0) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  BoxCollider& Box(GameObject& o, const Vector3& size = Vec3::one, bool trigger = false) {
    auto* c = o.AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return *c;
  }
  GameObject& Wall(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject& o = Object(name, position, layer);
    Box(o, size);
    return o;
  }
  Rigidbody& Body(GameObject& o, bool kinematic = false, bool gravity = true) {
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return *rb;
  }
  Recorder& Record(GameObject& o) {
    auto* r = o.AddComponent<Recorder>();
    r->log = &events;
    return *r;
  }
  // The recorded lines, cleared.
  std::vector<std::string> Take() {
    auto out = std::move(events);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
    // events arrive.
    events.clear();
    return out;
  }

  std::vector<std::string> events;
};

}  // namespace platform::test
