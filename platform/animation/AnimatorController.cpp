/*
 * Turns a controller's JSON text into parameters, states and transitions that point at each other
 * by index. Parse makes an empty controller and ControllerParser fills it in place. The order in
 * Run matters: parameters come first because conditions resolve against them, then the state
 * names, then the state bodies, then the any-state transitions and the default state. Lookups go
 * by name hash through two index maps, which FindParameter and FindState keep using after loading.
 * A step that returns false ends the run, and Parse then drops the half-filled controller and
 * returns null.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"

namespace platform {

using json = nlohmann::json;

// Reads the controller's JSON; the first problem found is logged and the whole controller refused, so a
// half-read state machine never runs.
struct ControllerParser {
  std::string source;
  AnimatorController& out;
  std::string error;

  // Returns false so that a caller can log and leave in one statement. Only the first message is
  // kept, so a later failure cannot hide the original cause.
  bool Fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }

  // A value of the wrong type counts as missing and raises no error: "length": "2" yields the
  // fallback. The value() calls elsewhere behave differently: a present key of the wrong type
  // throws, and Parse catches that.
  static float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
  }

  bool Parameters(const json& root) {
    auto it = root.find("parameters");
    // Parameters are optional; without them any condition fails later as naming an unknown
    // parameter.
    if (it == root.end()) return true;
    if (!it->is_array()) return Fail("'parameters' is not an array");
    for (const json& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return Fail("a parameter has no name");
      AnimatorParameter param;
      param.name = p["name"].get<std::string>();
      param.nameHash = Animator::StringToHash(param.name);
      const std::string type = p.value("type", std::string("float"));
      if (type == "float") {
        param.type = AnimatorParameterType::Float;
        param.defaultFloat = Number(p, "default", 0.f);
      } else if (type == "int") {
        param.type = AnimatorParameterType::Int;
        // The default passes through float and is truncated towards zero, so 2.7 becomes 2.
        param.defaultInt = static_cast<int>(Number(p, "default", 0.f));
      } else if (type == "bool") {
        param.type = AnimatorParameterType::Bool;
        param.defaultBool = p.contains("default") && p["default"].is_boolean() && p["default"].get<bool>();
      } else if (type == "trigger") {
        param.type = AnimatorParameterType::Trigger;
      } else {
        return Fail("parameter '" + param.name + "' has unknown type '" + type + "'");
      }
      // The check compares hashes, so two different names sharing one hash are refused as well;
      // each hash must lead to a single index.
      if (out._parameterIndex.count(param.nameHash)) return Fail("parameter '" + param.name + "' is declared twice");
      // The index is the vector's size before the push, so it is the position the parameter is
      // about to take.
      out._parameterIndex[param.nameHash] = static_cast<int>(out._parameters.size());
      out._parameters.push_back(std::move(param));
    }
    return true;
  }

  // Fills only the index map. FindState therefore works for every name while _states is still
  // empty, which is what Transitions relies on.
  bool StateNames(const json& states) {
    for (const json& s : states) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return Fail("a state has no name");
      const std::string name = s["name"].get<std::string>();
      const int hash = Animator::StringToHash(name);
      if (out._stateIndex.count(hash)) return Fail("state '" + name + "' is declared twice");
      // C++17 evaluates the right side of an assignment first, so size() is read before operator[]
      // inserts the key: the first state gets 0, the second 1.
      out._stateIndex[hash] = static_cast<int>(out._stateIndex.size());
    }
    return true;
  }

  bool Condition(const json& c, AnimatorCondition& cond) {
    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
      return Fail("a condition names no parameter");
    const std::string name = c["parameter"].get<std::string>();
    // The condition stores an index into _parameters, not the name, so the order of the parameters
    // must not change after this.
    cond.parameter = out.FindParameter(Animator::StringToHash(name));
    if (cond.parameter < 0) return Fail("condition on unknown parameter '" + name + "'");
    const std::string mode = c.value("mode", std::string("if"));
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    bool found = false;
    for (const auto& [text, m] : kModes)
      if (mode == text) {
        cond.mode = m;
        found = true;
      }
    if (!found) return Fail("condition on '" + name + "' has unknown mode '" + mode + "'");
    const auto type = out._parameters[static_cast<size_t>(cond.parameter)].type;
    // Bools and triggers take only the flag modes, floats and ints only the comparing ones.
    // "greater" on a bool gives flag true and flagMode false, so it is refused; "if" on a float
    // fails the other way round.
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
    if (flag != flagMode) return Fail("mode '" + mode + "' does not fit parameter '" + name + "'");
    if (type == AnimatorParameterType::Trigger && cond.mode != AnimatorConditionMode::If)
      return Fail("trigger '" + name + "' only takes the mode 'if'");
    cond.threshold = Number(c, "threshold", 0.f);
    return true;
  }

  // Shared by a state's own transitions and the any-state list; anyState changes the rules for a
  // transition without conditions. Results go to the end of into.
  bool Transitions(const json& list, std::vector<AnimatorTransition>& into, bool anyState) {
    if (!list.is_array()) return Fail("transitions are not an array");
    for (const json& t : list) {
      if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) return Fail("a transition has no 'to'");
      AnimatorTransition tr;
      const std::string to = t["to"].get<std::string>();
      tr.destination = out.FindState(Animator::StringToHash(to));
      if (tr.destination < 0) return Fail("transition to unknown state '" + to + "'");
      if (auto c = t.find("conditions"); c != t.end()) {
        if (!c->is_array()) return Fail("conditions are not an array");
        for (const json& cj : *c) {
          AnimatorCondition cond;
          if (!Condition(cj, cond)) return false;
          tr.conditions.push_back(cond);
        }
      }
      // A transition with no condition waits for the state's end; it would otherwise leave on the first update.
      tr.hasExitTime = t.contains("exitTime") || (tr.conditions.empty() && !anyState);
      // Kept at 1 when absent, even if hasExitTime is false. {"to": "Idle"} inside a state gives
      // hasExitTime true and exitTime 1; adding a condition to it makes hasExitTime false and
      // leaves exitTime at 1.
      tr.exitTime = Number(t, "exitTime", 1.f);
      tr.offset = Number(t, "offset", 0.f);
      tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
      // An any-state transition is not tied to one state's end, so the implicit exit time is not
      // given to it and a condition is required, even where "exitTime" is present.
      if (anyState && tr.conditions.empty()) return Fail("an any-state transition needs a condition");
      into.push_back(std::move(tr));
    }
    return true;
  }

  bool Curve(const json& c, AnimationCurveDef& curve) {
    if (!c.is_object()) return Fail("a curve is not an object");
    curve.path = c.value("path", std::string());
    const std::string prop = c.value("property", std::string());
    // Numbers per key after the time: three for the vector properties, one for "active".
    int width = 3;
    if (prop == "active") {
      curve.property = AnimatedProperty::Active;
      width = 1;
    } else if (prop == "localPosition") {
      curve.property = AnimatedProperty::LocalPosition;
    } else if (prop == "localEulerAngles") {
      curve.property = AnimatedProperty::LocalEulerAngles;
    } else if (prop == "localScale") {
      curve.property = AnimatedProperty::LocalScale;
    } else {
      return Fail("curve of '" + curve.path + "' has unknown property '" + prop + "'");
    }
    auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array() || keys->empty()) return Fail("curve of '" + curve.path + "' has no keys");
    for (const json& k : *keys) {
      // A key is its time followed by width values. For localPosition, [1, 0, 0, 1.5] has 4
      // entries and means (0, 0, 1.5) at time 1; for active, [0, 1] has 2.
      if (!k.is_array() || static_cast<int>(k.size()) != width + 1)
        return Fail("curve of '" + curve.path + "' has a key of the wrong size");
      for (const json& n : k)
        if (!n.is_number()) return Fail("curve of '" + curve.path + "' has a key that is not numbers");
      // An "active" key fills only the first component; the other two stay 0.
      Vector3 v{0.f};
      for (int i = 0; i < width; ++i) v[i] = k[static_cast<size_t>(i + 1)].get<float>();
      curve.keys.emplace_back(k[0].get<float>(), v);
    }
    // Keys may be written in any order. The stable sort keeps two keys of equal time in the order
    // of the file, so a jump written as two such keys keeps its direction.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
  }

  bool State(const json& s, AnimatorState& st) {
    // Reads the name without a check because StateNames has already confirmed that it exists and
    // is a string; calling this before StateNames would break that.
    st.name = s["name"].get<std::string>();
    st.nameHash = Animator::StringToHash(st.name);
    st.length = Number(s, "length", 1.f);
    st.speed = Number(s, "speed", 1.f);
    st.loop = s.value("loop", false);
    if (st.length < 0.f) return Fail("state '" + st.name + "' has a negative length");
    if (auto t = s.find("transitions"); t != s.end() && !Transitions(*t, st.transitions, false)) return false;
    if (auto e = s.find("events"); e != s.end()) {
      if (!e->is_array()) return Fail("events of '" + st.name + "' are not an array");
      for (const json& ev : *e) {
        if (!ev.is_object() || !ev.contains("function") || !ev["function"].is_string())
          return Fail("an event of '" + st.name + "' names no function");
        st.events.push_back({Number(ev, "time", 0.f), ev["function"].get<std::string>()});
      }
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    if (auto sc = s.find("scripts"); sc != s.end()) {
      if (!sc->is_array()) return Fail("scripts of '" + st.name + "' are not an array");
      for (const json& script : *sc) {
        if (!script.is_object() || !script.contains("type") || !script["type"].is_string())
          return Fail("a script of '" + st.name + "' has no type");
        // The type names the script; the rest are its fields.
        json fields = script;
        fields.erase("type");
        // The remaining fields are stored as object text, so {"type": "BoolOperator2", "status":
        // true} becomes {"status":true}, and a script with nothing but a type becomes {}.
        st.scripts.push_back({script["type"].get<std::string>(), fields.dump()});
      }
    }
    if (auto cv = s.find("curves"); cv != s.end()) {
      if (!cv->is_array()) return Fail("curves of '" + st.name + "' are not an array");
      for (const json& c : *cv) {
        AnimationCurveDef curve;
        if (!Curve(c, curve)) return false;
        st.curves.push_back(std::move(curve));
      }
    }
    return true;
  }

  bool Run(std::string_view text) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Fail("not valid JSON");
    if (!root.is_object()) return Fail("not a JSON object");
    if (!Parameters(root)) return false;
    auto states = root.find("states");
    // At least one state is required, which also makes the initial default index 0 valid.
    if (states == root.end() || !states->is_array() || states->empty()) return Fail("no states");
    // Every state's name first, so a transition may lead to a state declared after it.
    if (!StateNames(*states)) return false;
    for (const json& s : *states) {
      AnimatorState st;
      if (!State(s, st)) return false;
      // States are pushed in the order StateNames numbered them. Skipping or reordering one here
      // would make the stored destinations point at the wrong states.
      out._states.push_back(std::move(st));
    }
    if (auto any = root.find("anyState"); any != root.end() && !Transitions(*any, out._anyState, true)) return false;
    if (auto d = root.find("defaultState"); d != root.end()) {
      if (!d->is_string()) return Fail("'defaultState' is not a name");
      // When the key is absent, _defaultState keeps its initial 0, the first state.
      out._defaultState = out.FindState(Animator::StringToHash(d->get<std::string>()));
      if (out._defaultState < 0) return Fail("default state '" + d->get<std::string>() + "' does not exist");
    }
    return true;
  }
};

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view sourceName) {
  auto controller = std::make_shared<AnimatorController>();
  ControllerParser parser{std::string(sourceName), *controller, {}};
  bool ok = false;
  // Catches the type errors thrown by value() and get(), such as "loop": 1, where value() expects
  // a bool. They become an ordinary logged failure instead of leaving Parse.
  try {
    ok = parser.Run(text);
  } catch (const json::exception& e) {
    parser.Fail(std::string("a value has the wrong type (") + e.what() + ")");
  }
  if (!ok) {
    Log::Error("Animator controller '" + parser.source + "': " + parser.error);
    return nullptr;
  }
  return controller;
}

int AnimatorController::FindParameter(int nameHash) const {
  auto it = _parameterIndex.find(nameHash);
  return it == _parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(int nameHash) const {
  auto it = _stateIndex.find(nameHash);
  return it == _stateIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const { return FindState(Animator::StringToHash(name)); }

}  // namespace platform
