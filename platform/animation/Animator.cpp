/*
 * Drives animation state machines: one shared system ticks the listed animators once a frame, and
 * each tick moves the state's clock, poses objects, fires events, runs state scripts and may take
 * a transition. Parameters, scripts and curve targets are built from the controller on first use,
 * and a rebind only marks them stale. Scripts and event receivers may call back into the animator,
 * or destroy it, at nearly every step. So two serials, one for state changes and one for builds,
 * are noted before such calls and compared after them, and the work stops as soon as either
 * differs.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace platform {
namespace {

// Names seen by StringToHash, so warnings can say which parameter was meant.
struct HashNames {
  std::mutex mutex;
  std::unordered_map<int, std::string> names;
};
HashNames& Names() {
  static HashNames names;
  return names;
}
// Returns a copy, since the map may change once the lock is gone. A hash that never went through
// StringToHash prints as its number, such as "#42".
std::string NameOf(int hash) {
  auto& n = Names();
  std::lock_guard<std::mutex> lock(n.mutex);
  auto it = n.names.find(hash);
  return it != n.names.end() ? it->second : "#" + std::to_string(hash);
}

// Runs every live animator after the frame's routines (and after the tweens).
class AnimatorSystem {
 public:
  AnimatorSystem() {
    Engine::Current().AddHook(
        Phase::AfterRoutines, [this] { Update(); }, 10);
  }
  // Does not look for duplicates: an animator added twice would tick twice a frame.
  void Add(Animator& animator) { _animators.emplace_back(&animator); }

 private:
  void Update() {
    const float dt = Time::deltaTime();
    // Animators made by events or scripts during the pass wait for the next frame.
    const std::vector<Ref<Animator>> list = _animators;
    // The ref is tested at its turn, not when the list is copied, because an earlier animator's
    // scripts may have destroyed or disabled this one.
    for (const auto& ref : list) {
      Animator* a = ref.get();
      if (a && a->isActiveAndEnabled()) a->Tick(dt);
    }
    // Destroyed animators leave the list only here, after the pass; disabled ones stay, so they
    // resume without being added again.
    _animators.erase(std::remove_if(_animators.begin(), _animators.end(), [](const auto& r) { return !r; }),
                     _animators.end());
  }
  std::vector<Ref<Animator>> _animators;
};

// Linear between keys and held flat outside them; needs at least one key, sorted by time. With
// keys 0 at time 0 and 10 at time 0.5, t = 0.25 gives u = 0.5 and the value 5. Euler angles are
// blended per axis too, so keys 0 and 360 make a full turn.
Vector3 Sample(const AnimationCurveDef& curve, float t) {
  const auto& keys = curve.keys;
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].first) continue;
    const float span = keys[i].first - keys[i - 1].first;
    const float u = span > 0.f ? (t - keys[i - 1].first) / span : 1.f;
    return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
  }
  return keys.back().second;
}

// Closer than any pose a curve means to tell apart: rounding between equal samples stays below it.
bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-6f; }

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: stable across runs and builds.
  uint32_t h = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the hash differ between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  const int hash = static_cast<int>(h);
  auto& n = Names();
  std::lock_guard<std::mutex> lock(n.mutex);
  // If two names share a hash, the first one seen is kept, and warnings show that one.
  n.names.try_emplace(hash, std::string(name));
  return hash;
}

// Defined here because the header only forward-declares StateMachineBehaviour, and destroying the
// unique_ptrs to it needs the full type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Fields(FieldVisitor& v) {
  v("controller", _controller);
  v("speed", speed);
  if (v.reading()) Rebind();
}

void Animator::Awake() { Engine::Current().Service<AnimatorSystem>().Add(*this); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  _controller = std::move(controller);
  // Warnings already given concerned the old controller; the new one may log the same text again.
  _warned.clear();
  Rebind();
}

// Drops the current state without running its exit scripts. The parameters get their defaults in
// the next Build, which the next parameter access or tick triggers; the raised serial stops any
// script or event loop now in progress.
void Animator::Rebind() {
  _built = false;
  _state = -1;
  ++_stateSerial;
}

// Static and given a Ref, so that it can be asked after a callback destroyed the animator; the
// null test must come before the serials are read.
bool Animator::Unchanged(const Ref<Animator>& self, uint64_t stateSerial, uint64_t buildSerial) {
  const Animator* a = self.get();
  return a && a->_stateSerial == stateSerial && a->_buildSerial == buildSerial;
}

// Const so that getters can build lazily, hence the mutable members. Without a controller the
// empty build still counts as built, so it is not repeated on each call.
bool Animator::EnsureReady() const {
  if (!_built) Build();
  return _controller != nullptr;
}

void Animator::Build() const {
  _built = true;
  // Tells loops holding script pointers from the previous build to stop.
  ++_buildSerial;
  _params.clear();
  // A rebuild may come from inside a script's own call: the old scripts live on until the next tick.
  for (auto& list : _scripts) _retired.push_back(std::move(list));
  _scripts.clear();
  _curveTargets.clear();
  if (!_controller) return;
  for (const auto& p : _controller->parameters()) {
    Parameter value;
    value.f = p.defaultFloat;
    value.i = p.defaultInt;
    value.b = p.defaultBool;
    _params.push_back(value);
  }
  const auto& states = _controller->states();
  // Both tables are indexed like the controller's states, and the inner target list like the
  // state's curves. An unknown script is skipped, so script positions need not match the authored
  // list.
  _scripts.resize(states.size());
  _curveTargets.resize(states.size());
  for (size_t s = 0; s < states.size(); ++s) {
    _curveTargets[s].resize(states[s].curves.size());
    for (const auto& entry : states[s].scripts) {
      auto script = StateMachineBehaviour::Create(entry.type);
      const std::string source = "Animator controller '" + _controller->path() + "', state '" + states[s].name + "'";
      if (!script) {
        Log::Error(source + ": unknown state script '" + entry.type + "'");
        continue;
      }
      ReadJsonFields(entry.fieldsJson, source + ", script '" + entry.type + "'",
                     [&](FieldVisitor& v) { script->Fields(v); });
      _scripts[s].push_back(std::move(script));
    }
  }
}

void Animator::Warn(const std::string& text) const {
  // The whole text is the key, so the same message from a call made every frame is logged once.
  if (_warned.insert(text).second) Log::Warning(text);
}

int Animator::Index(int id, AnimatorParameterType type, const char* kind, bool orTrigger) const {
  if (!EnsureReady()) {
    Warn("Animator on '" + name() + "' has no controller");
    return -1;
  }
  const int index = _controller->FindParameter(id);
  if (index < 0) {
    Warn("Animator on '" + name() + "': parameter '" + NameOf(id) + "' does not exist");
    return -1;
  }
  const auto actual = _controller->parameters()[static_cast<size_t>(index)].type;
  // Only GetBool passes orTrigger; SetBool on a trigger is therefore refused with a warning.
  if (actual != type && !(orTrigger && actual == AnimatorParameterType::Trigger)) {
    Warn("Animator on '" + name() + "': parameter '" + NameOf(id) + "' is not " + kind);
    return -1;
  }
  return index;
}

void Animator::SetBool(int id, bool value) {
  const int i = Index(id, AnimatorParameterType::Bool, "a bool");
  if (i >= 0) _params[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(int id) const {
  const int i = Index(id, AnimatorParameterType::Bool, "a bool", true);
  return i >= 0 && _params[static_cast<size_t>(i)].b;
}

void Animator::SetFloat(int id, float value) {
  const int i = Index(id, AnimatorParameterType::Float, "a float");
  if (i < 0) return;
  _params[static_cast<size_t>(i)].f = value;
  // A value set outright ends any damping under way, so a later damped call starts from rest.
  _params[static_cast<size_t>(i)].velocity = 0.f;
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  const int i = Index(id, AnimatorParameterType::Float, "a float");
  if (i < 0) return;
  Parameter& p = _params[static_cast<size_t>(i)];
  if (dampTime <= 0.f) {
    p.f = value;
    p.velocity = 0.f;
    return;
  }
  // The velocity lives in the parameter between calls, so the motion stays smooth even when the
  // target value changes from one call to the next.
  p.f = Mathf::SmoothDamp(p.f, value, p.velocity, dampTime, std::max(0.f, deltaTime));
}

float Animator::GetFloat(int id) const {
  const int i = Index(id, AnimatorParameterType::Float, "a float");
  return i >= 0 ? _params[static_cast<size_t>(i)].f : 0.f;
}

void Animator::SetInteger(int id, int value) {
  const int i = Index(id, AnimatorParameterType::Int, "an int");
  if (i >= 0) _params[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(int id) const {
  const int i = Index(id, AnimatorParameterType::Int, "an int");
  return i >= 0 ? _params[static_cast<size_t>(i)].i : 0;
}

void Animator::SetTrigger(int id) {
  const int i = Index(id, AnimatorParameterType::Trigger, "a trigger");
  if (i >= 0) _params[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(int id) {
  const int i = Index(id, AnimatorParameterType::Trigger, "a trigger");
  if (i >= 0) _params[static_cast<size_t>(i)].b = false;
}

// Gives no warning for a missing parameter, unlike the getters and setters, so it suits optional
// ones.
bool Animator::HasParameter(int id) const { return EnsureReady() && _controller->FindParameter(id) >= 0; }

AnimatorStateInfo Animator::Info() const {
  AnimatorStateInfo info;
  if (!EnsureReady()) return info;
  // Before the first update, or after a rebind, the default state is reported at time 0 although
  // its enter scripts have not run. IsInState therefore already answers true for it.
  const int index = _state >= 0 ? _state : _controller->defaultState();
  const auto& st = _controller->states()[static_cast<size_t>(index)];
  info.name = st.name;
  info.nameHash = st.nameHash;
  info.normalizedTime = _state >= 0 ? _time : 0.f;
  info.length = st.length;
  info.loop = st.loop;
  info.speed = st.speed;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return Info(); }

bool Animator::IsInState(std::string_view stateName) const { return EnsureReady() && Info().name == stateName; }

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureReady()) {
    Warn("Animator on '" + name() + "' has no controller");
    return;
  }
  const int index = _controller->FindState(stateName);
  if (index < 0) {
    Warn("Animator on '" + name() + "': state '" + std::string(stateName) + "' does not exist");
    return;
  }
  // With no current state there is nothing to exit, and the default state is then never entered.
  // Playing the state already running restarts it, with its exit and enter scripts.
  if (_state < 0)
    EnterState(index, normalizedTime);
  else
    ChangeState(index, normalizedTime);
}

void Animator::ExitState() {
  if (_state < 0) return;
  const AnimatorStateInfo info = Info();
  Ref<Animator> self(this);
  const uint64_t serial = _stateSerial;
  // Plain pointers are copied because a script may rebuild the animator, which empties _scripts
  // during the loop. The scripts themselves survive in _retired until the next tick.
  std::vector<StateMachineBehaviour*> scripts;
  for (const auto& s : _scripts[static_cast<size_t>(_state)]) scripts.push_back(s.get());
  const uint64_t build = _buildSerial;
  for (auto* s : scripts) {
    s->OnStateExit(*this, info);
    if (!Unchanged(self, serial, build)) return;
  }
}

void Animator::EnterState(int state, float normalizedTime) {
  _state = state;
  _time = normalizedTime;
  // Lets the first update fire events placed exactly at the start time, which later updates leave
  // out.
  _freshState = true;
  ++_stateSerial;
  const AnimatorStateInfo info = Info();
  Ref<Animator> self(this);
  // Read after the increment above, so only a further change made by an enter script ends the
  // loop.
  const uint64_t serial = _stateSerial;
  std::vector<StateMachineBehaviour*> scripts;
  for (const auto& s : _scripts[static_cast<size_t>(state)]) scripts.push_back(s.get());
  const uint64_t build = _buildSerial;
  for (auto* s : scripts) {
    s->OnStateEnter(*this, info);
    if (!Unchanged(self, serial, build)) return;
  }
}

void Animator::ChangeState(int state, float normalizedTime) {
  Ref<Animator> self(this);
  const uint64_t serial = _stateSerial;
  const uint64_t build = _buildSerial;
  ExitState();
  // An exit script that moved the machine elsewhere (or rebuilt it) has the last word.
  if (!Unchanged(self, serial, build)) return;
  EnterState(state, normalizedTime);
}

// All conditions must hold, and a transition without conditions passes at once. Triggers are read
// through the same flag as bools.
bool Animator::Passes(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Parameter& p = _params[static_cast<size_t>(c.parameter)];
    const auto type = _controller->parameters()[static_cast<size_t>(c.parameter)].type;
    const bool isInt = type == AnimatorParameterType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = value < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // For an int the threshold loses its fraction: 2.7 matches the value 2.
        ok = isInt ? p.i == static_cast<int>(c.threshold) : value == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = isInt ? p.i != static_cast<int>(c.threshold) : value != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const auto controller = _controller;  // kept alive through the scripts the change calls
  // Any-state transitions first, then the state's own, each in the order authored: the first whose conditions
  // all hold is taken, and the triggers it read are used up.
  auto take = [&](const AnimatorTransition& t) {
    // Cleared before the scripts run, so a trigger that an exit or enter script sets again stays
    // set for a later transition.
    for (const auto& c : t.conditions)
      if (controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        _params[static_cast<size_t>(c.parameter)].b = false;
    ChangeState(t.destination, t.offset);
  };
  for (const auto& t : controller->anyStateTransitions()) {
    if (t.destination == _state && !t.canTransitionToSelf) continue;
    if (Passes(t)) {
      take(t);
      return true;
    }
  }
  for (const auto& t : controller->states()[static_cast<size_t>(_state)].transitions) {
    // Both are in lengths of the state and the clock does not wrap, so an exit time of 0.9 stays
    // passed in every later loop.
    if (t.hasExitTime && _time < t.exitTime) continue;
    if (Passes(t)) {
      take(t);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(float from, float to, bool inclusive) {
  const auto controller = _controller;
  const auto& st = controller->states()[static_cast<size_t>(_state)];
  if (st.events.empty() || to < from) return;
  // Each event fires at most once per update, however many loops one update covers.
  std::vector<std::pair<float, const AnimationEventDef*>> due;
  for (const auto& e : st.events) {
    if (st.loop) {
      // The first loop at or after from in which the event's time falls.
      float cycle = std::ceil(from - e.time);
      // The start was covered by the previous update, so an event exactly there moves on a loop.
      // For an event at 0.25, going from 0.9 to 1.3 gives cycle 1 and fires it at 1.25; starting
      // again from 1.25, the next is 2.25.
      if (cycle + e.time == from && !inclusive) cycle += 1.f;
      if (cycle + e.time <= to) due.emplace_back(cycle + e.time, &e);
    } else if ((inclusive ? e.time >= from : e.time > from) && e.time <= to) {
      due.emplace_back(e.time, &e);
    }
  }
  // Puts events in the order they were passed, which differs from the authored order when a loop
  // wraps; equal times keep the authored order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Ref<Animator> self(this);
  const uint64_t serial = _stateSerial;
  const uint64_t build = _buildSerial;
  std::vector<std::string> functions;
  for (const auto& d : due) functions.push_back(d.second->function);
  for (const auto& function : functions) {
    const int called = AnimationEvents::Send(gameObject(), function);
    // The receiver may have destroyed this animator, so no member may be touched before this test.
    if (!self) return;
    // Read before the call, as a listener may remove itself while it runs.
    const bool heard = onAnimationEvent.listenerCount() > 0;
    onAnimationEvent.Invoke(function);
    if (!self) return;
    if (called == 0 && !heard) Warn("Animator on '" + name() + "': animation event '" + function + "' has no receiver");
    if (!Unchanged(self, serial, build)) return;
  }
}

void Animator::ApplyCurves() {
  const auto& st = _controller->states()[static_cast<size_t>(_state)];
  if (st.curves.empty()) return;
  // A loop uses the fraction, so time 2.25 samples at 0.25; other states hold their last pose
  // after 1.
  const float t = st.loop ? _time - std::floor(_time) : std::min(std::max(_time, 0.f), 1.f);
  auto& targets = _curveTargets[static_cast<size_t>(_state)];
  for (size_t i = 0; i < st.curves.size(); ++i) {
    const auto& curve = st.curves[i];
    CurveTarget& target = targets[i];
    if (!target.looked) {
      // Looked up once per build, found or not: an object that appears later is not picked up
      // until a rebuild.
      target.looked = true;
      target.object = Ref<GameObject>(gameObject().FindPath(curve.path));
      if (!target.object)
        Warn("Animator on '" + name() + "': state '" + st.name + "' animates missing object '" + curve.path + "'");
    }
    GameObject* o = target.object.get();
    if (!o) continue;
    const Vector3 v = Sample(curve, t);
    Transform& tr = o->transform();
    // Written only on change, so a still pose does not look like movement to the systems that watch transforms.
    switch (curve.property) {
      case AnimatedProperty::Active:  // keyed 0 or 1: above half is on
        if (o->activeSelf() != (v.x > 0.5f)) o->SetActive(v.x > 0.5f);
        break;
      case AnimatedProperty::LocalPosition:
        if (!Near(tr.localPosition(), v)) tr.SetLocalPosition(v);
        break;
      case AnimatedProperty::LocalEulerAngles:  // compared as rotations: 360 and 0 are the same pose
        if (Quat::Angle(tr.localRotation(), Quat::Euler(v)) > 1e-4f) tr.SetLocalEulerAngles(v);
        break;
      case AnimatedProperty::LocalScale:
        if (!Near(tr.localScale(), v)) tr.SetLocalScale(v);
        break;
    }
  }
}

void Animator::Tick(float deltaTime) {
  // Frees scripts replaced since the last tick. A script that rebuilt the animator must not call
  // Tick before it returns, or it would be destroyed while running.
  _retired.clear();
  if (!EnsureReady()) return;
  Ref<Animator> self(this);
  // Every script call below may move the machine, rebuild it or destroy it: the tick stops at the first change.
  if (_state < 0) {
    // EnterState raises the serial once itself, so one more is expected; any other value means an
    // enter script moved the machine.
    const uint64_t entering = _stateSerial + 1;
    const uint64_t build = _buildSerial;
    EnterState(_controller->defaultState(), 0.f);
    if (!Unchanged(self, entering, build)) return;
  }
  const uint64_t serial = _stateSerial;
  const uint64_t build = _buildSerial;
  const auto controller = _controller;
  const auto& st = controller->states()[static_cast<size_t>(_state)];
  // The state's clock, in lengths of the state; then its pose, its events, its scripts, and its way out.
  const float step = std::max(0.f, deltaTime * speed * st.speed);
  const float from = _time;
  const bool inclusive = _freshState;
  _freshState = false;
  // A state 2 seconds long advances by 0.05 for a step of 0.1 seconds.
  if (st.length > 0.f)
    _time += step / st.length;
  else if (step > 0.f)
    _time = std::max(_time, 1.f);  // a state without length is over at its first update

  // The pose comes first, so event receivers and scripts see the objects as they are at the new
  // time.
  ApplyCurves();
  if (!Unchanged(self, serial, build)) return;
  FireEvents(from, _time, inclusive);
  if (!Unchanged(self, serial, build)) return;

  const AnimatorStateInfo info = Info();
  std::vector<StateMachineBehaviour*> scripts;
  for (const auto& s : _scripts[static_cast<size_t>(_state)]) scripts.push_back(s.get());
  for (auto* s : scripts) {
    s->OnStateUpdate(*this, info);
    if (!Unchanged(self, serial, build)) return;
  }
  // Last, because it may replace the state or destroy the animator. A state entered here gets its
  // first pose and update in the next tick.
  TryTransitions();
}

}  // namespace platform
