#pragma once
// Scripts attached to states of an animation state machine. Derive, register the type by name once, and name
// it in a controller's state ("scripts": [{"type": "ResetTimer", "timerName": "Timer"}]); each animator gets its
// own instance of each script, its fields read from the controller through Fields().
//
//   class ResetTimer : public platform::StateMachineBehaviour {
//    public:
//     void Fields(platform::FieldVisitor& v) override { v("timerName", timerName); }
//     void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
//   };
//   platform::StateMachineBehaviour::Register<ResetTimer>("ResetTimer");

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Animator;
class FieldVisitor;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  // Serialized fields, read from the controller's script entry.
  virtual void Fields(FieldVisitor& /*v*/) {}
  // The state was entered (after the previous state's exit).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  // Every animator update while the state is the current one.
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  // The state is being left.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  template <class T>
  static void Register(std::string typeName) {
    RegisterImpl(std::move(typeName), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
  }
  // A new script of a registered type, or null.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
  static bool Has(std::string_view typeName);

 private:
  static void RegisterImpl(std::string typeName, Factory factory);
};

}  // namespace platform
