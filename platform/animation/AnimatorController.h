#pragma once
// An animation state machine authored as data: resources/<path>.controller.json, loaded with
// Resources::Load<AnimatorController>("Animators/Player") or named by an Animator's "controller" field.
//
// {
//   "parameters": [{"name": "Open", "type": "bool"}, {"name": "SpeedY", "type": "float", "default": 0},
//                  {"name": "Hits", "type": "int"}, {"name": "Run", "type": "trigger"}],
//   "defaultState": "Closed",                        (the first state when absent)
//   "states": [{
//     "name": "Closed", "length": 1.0, "loop": true, "speed": 1.0,
//     "transitions": [{"to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}]},
//                     {"to": "Idle", "exitTime": 1.0, "offset": 0.0}],
//     "events": [{"time": 0.5, "function": "ActivePlayer"}],          (normalised time in the state)
//     "scripts": [{"type": "BoolOperator2", "boolName": "Walk", "status": true}],   (fields beside "type")
//     "curves": [{"path": "Rocks/Rock0", "property": "active", "keys": [[0, 1]]},
//                {"path": "Leaf", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, 0, 1.5]]}]
//   }],
//   "anyState": [{"to": "Die", "conditions": [{"parameter": "Die", "mode": "if"}]}]
// }
//
// Condition modes: "if" (bool true, trigger set), "ifNot", "greater", "less", "equals", "notEqual" (with
// "threshold"). A transition with "exitTime" waits until the state's normalised time reaches it; one without
// conditions waits for exit time 1. Curve key times are normalised too; "active" switches an object on at values
// above 0.5, the other properties interpolate linearly between keys.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  int destination = 0;  // index into states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float offset = 0.f;                // normalised time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationEventDef {
  float time = 0.f;  // normalised
  std::string function;
};

struct StateScriptDef {
  std::string type;
  std::string fieldsJson;  // the script's object as JSON text, read into each animator's own instance
};

enum class AnimatedProperty { Active, LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationCurveDef {
  std::string path;  // below the animator's object ("" is the object itself)
  AnimatedProperty property = AnimatedProperty::Active;
  std::vector<std::pair<float, Vector3>> keys;  // (normalised time, value), sorted by time
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  float length = 1.f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationEventDef> events;  // sorted by time
  std::vector<StateScriptDef> scripts;
  std::vector<AnimationCurveDef> curves;
};

class AnimatorController : public Resource {
 public:
  // Builds a controller from JSON text; null (with an error naming sourceName) when it does not fit.
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view sourceName);

  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return _anyState; }
  int defaultState() const { return _defaultState; }

  // Index of the parameter or state with this hash, or -1.
  int FindParameter(int nameHash) const;
  int FindState(int nameHash) const;
  int FindState(std::string_view name) const;

 private:
  friend struct ControllerParser;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _anyState;
  int _defaultState = 0;
  std::unordered_map<int, int> _parameterIndex;
  std::unordered_map<int, int> _stateIndex;
};

}  // namespace platform
