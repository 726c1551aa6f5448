#pragma once
// Props the Telekinesis power pulls and throws (a thrown prop kills the guard it hits and collapses a laser
// barrier), an object that jumps back home once it drifted too far, and an editing-time collider stripper.

#include <cstdint>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class Movable : public QVBehaviour {
 public:
  // How long a thrown prop stays dangerous after its first contact, in seconds of game time.
  static constexpr float HARMLESS_AFTER = 1.f;

  platform::Ref<platform::GameObject> fxSmoke;

  // Thrown by the Telekinesis power and still dangerous: a guard it touches dies.
  bool isTelek() const { return _isTelek; }
  // Setting it starts a new throw: clears scheduled by contacts of an earlier throw no longer apply.
  void set_isTelek(bool value);

  // Smoke at the prop, then the prop goes at the end of the frame.
  void GetDestroyed();

  void OnTriggerEnter(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _isTelek = false;
  uint64_t _throw = 0;
};

// Puts its object back where it stood at scene start once it has drifted distanceToReset or more away.
class ResetPosition : public platform::Component {
 public:
  float distanceToReset = 5.f;
  platform::Vector3 startPosition{0.f};

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;
};

// Editing-time tool: strips every collider from its object and below at once.
class CleanCollider : public QVBehaviour {
 public:
  void Clean();
};

}  // namespace Qorvin
