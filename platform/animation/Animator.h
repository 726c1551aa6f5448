#pragma once
// The component that runs an animation state machine (an AnimatorController) on its object. Parameters are
// addressed by hashed names, computed once:
//
//   static const int OPEN = platform::Animator::StringToHash("Open");
//   doorAnimator->SetBool(OPEN, true);
//   selfAnimator->SetFloat(SPEED_Y, speed, 0.1f, Time::deltaTime());   // damped
//   buffaloAnimator->SetTrigger(RUN);
//
// Animators advance after the frame's routines, by the game-time step times `speed`, while they are enabled and
// their object is active; switched off, an animator pauses where it is and still takes parameters. Each update:
// the state's time moves on, its curves are applied, the events it passed fire, its scripts get OnStateUpdate,
// then at most one transition is taken (any-state transitions first, then the state's own, in order): the
// triggers its conditions used are consumed, the old state's scripts get OnStateExit, the new state's
// OnStateEnter. Transitions are instant (no blending). An object may carry several animators.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace platform {

class StateMachineBehaviour;

// The current state as scripts and game code see it.
struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  float normalizedTime = 0.f;  // 1 per play of the state; grows past 1 (loops count up)
  float length = 0.f;
  bool loop = false;
  float speed = 1.f;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // A stable hash of a parameter or state name.
  static int StringToHash(std::string_view name);

  // Playback speed multiplier.
  float speed = 1.f;

  void Fields(FieldVisitor& v) override;  // "controller" (resource path), "speed"
  void Awake() override;

  const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
  // Switches controllers: parameters back to their defaults, the new default state entered at the next update.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Parameters. A missing parameter or one of another kind logs one warning per animator and name and is ignored.
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;  // a trigger reads true while it is set
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // Moves the float toward value with a damped spring of dampTime seconds, by deltaTime.
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool HasParameter(int id) const;
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }

  // States.
  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInState(std::string_view stateName) const;
  // Leaves the current state for another at once (exit and enter scripts run inside the call).
  void Play(std::string_view stateName, float normalizedTime = 0.f);
  // Back to the default state (entered at the next update) with every parameter at its default.
  void Rebind();

  // Advances the state machine by deltaTime seconds; the frame step calls it for every running animator.
  void Tick(float deltaTime);

  // Raised for every animation event this animator fires, after the operations were called.
  Event<const std::string&> onAnimationEvent;

 private:
  struct Parameter {
    float f = 0.f;
    int i = 0;
    bool b = false;
    float velocity = 0.f;  // of the damped float
  };
  struct CurveTarget {
    Ref<GameObject> object;
    bool looked = false;
  };

  bool EnsureReady() const;
  void Build() const;
  // False once a callback destroyed the animator, changed its state or rebuilt it.
  static bool Unchanged(const Ref<Animator>& self, uint64_t stateSerial, uint64_t buildSerial);
  // Index of the parameter of that kind (a trigger too when orTrigger), or -1 after a warning.
  int Index(int id, AnimatorParameterType type, const char* kind, bool orTrigger = false) const;
  void Warn(const std::string& text) const;
  void EnterState(int state, float normalizedTime);
  void ExitState();
  void ChangeState(int state, float normalizedTime);
  bool Passes(const AnimatorTransition& transition) const;
  bool TryTransitions();
  void FireEvents(float from, float to, bool inclusive);
  void ApplyCurves();
  AnimatorStateInfo Info() const;

  std::shared_ptr<AnimatorController> _controller;
  // Built on first use from the controller, so parameters can be set before the first update.
  mutable bool _built = false;
  mutable std::vector<Parameter> _params;
  mutable std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _scripts;
  mutable std::vector<std::vector<CurveTarget>> _curveTargets;
  // Scripts of an earlier build, kept until the next update in case one of them is still running.
  mutable std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _retired;
  mutable uint64_t _buildSerial = 0;
  mutable std::unordered_set<std::string> _warned;
  int _state = -1;  // -1: the default state is entered at the next update
  float _time = 0.f;
  bool _freshState = false;   // no update has run in the current state yet
  uint64_t _stateSerial = 0;  // grows on every state change
};

}  // namespace platform
