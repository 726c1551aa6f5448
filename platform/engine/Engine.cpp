/*
 * Drives a scene of objects and components frame by frame and takes a component from Awake through
 * Start and the updates to OnDestroy. Step is the spine: it advances the clocks, merges newcomers
 * into the sorted run list, runs fixed steps, updates, routines and late updates, and leaves
 * queued destruction and scene loads to the frame's end. Callbacks may create or destroy objects
 * at nearly any point, so the methods mark entries instead of erasing them, walk snapshots of
 * Refs, or look entries up again by id after a call. A component's _listIndex tells its place: -2
 * waiting to join, 0 or more in the list, -1 unregistered.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/TemplateIO.h"

namespace platform {
namespace {
// The newest engine takes this slot in its constructor. The destructor empties it only when it
// held the dying engine, so an older engine's end leaves a newer one current.
Engine* gCurrent = nullptr;

// Clocks are sums of frame steps: thirty steps of 1/30 s add up to a hair under one second, and a call due at
// one second must still run on the thirtieth.
constexpr double kClockSlack = 1e-9;

// A function-local static is built on first use, so another file's static initialiser may add a
// hook whatever the initialisation order. The list belongs to the process, not to one engine: each
// Boot runs it again until ClearStartupHooks empties it.
std::vector<std::function<void()>>& StartupHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Lower ExecutionOrder first, then lower instanceId: (order 0, id 7), (-5, 9), (0, 3) run as 9, 3,
// 7. MergePending merges by this order without sorting the live list again, so a component's order
// must not change while it is listed.
bool Before(const Component* a, const Component* b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->instanceId() < b->instanceId();
}

bool LiveEnabled(const Component& c) { return c.isActiveAndEnabled(); }

// Parents come before their children, which the active-flag passes need: a child's flag is worked
// out from its parent's fresh one. Raw pointers do because no callback runs while such a list is
// walked.
void CollectPreOrder(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) CollectPreOrder(*c, out);
}

// Children come before their parent, so OnDestroy in a child still finds the parent in place.
// Refs, because the steps run between two visits may destroy an object further along.
void CollectPostOrder(GameObject& o, std::vector<Ref<GameObject>>& out) {
  for (const auto& c : o.children()) CollectPostOrder(*c, out);
  out.emplace_back(&o);
}

// A snapshot to walk while callbacks run: they may add or remove components, which moves the
// object's own vector.
std::vector<Ref<Component>> ComponentRefs(const GameObject& o) {
  std::vector<Ref<Component>> out;
  out.reserve(o.components().size());
  for (const auto& c : o.components()) out.emplace_back(c.get());
  return out;
}
}  // namespace

// One started coroutine. The entry owns the handle from Release on; RunRoutines or the engine's
// destructor destroys it.
struct RoutineEntry {
  uint64_t id;
  Ref<Component> owner;
  // Compared by address and not dereferenced, so stopping an owner's routines does not depend on
  // its Ref still being alive.
  Component* ownerRaw;
  Routine::Handle handle;
  // The id of the routine awaiting this one; 0 means none, as ids start at 1.
  uint64_t parent = 0;
  uint64_t child = 0;
  // The frame of the latest resume. RunRoutines compares it with frameCount so that a routine does
  // not advance twice in one frame.
  int64_t suspendFrame = 0;
  bool stopped = false;
  // True while the coroutine's body is on the call stack. It blocks a nested resume and keeps the
  // entry from being erased or its handle destroyed meanwhile.
  bool running = false;
};

struct Invocation {
  Ref<Component> owner;
  const Component* ownerRaw;
  std::string name;
  // A moment on the clock that realTime selects, not a remaining delay.
  double due;
  bool realTime;
  float repeat;
  std::function<void()> call;
  // Set instead of erasing, since the cancel may come from a call that RunRoutines is making while
  // it walks the vector.
  bool cancelled = false;
};

struct HookEntry {
  Engine::HookId id;
  Phase phase;
  int order;
  std::function<void()> fn;
  bool removed = false;
};

struct Engine::Impl {
  std::vector<Component*> list;  // live components sorted by (order, creation); holes are null
  // Woken components wait here because inserting into list during an update pass would shift
  // entries under the loop's index.
  std::vector<Ref<Component>> pending;
  // Separate from pending: a disabled component joins the list at the next merge but stays queued
  // here until a frame finds it enabled.
  std::vector<Ref<Component>> startQueue;
  std::vector<RoutineEntry> routines;
  uint64_t nextRoutine = 1;
  std::vector<Invocation> invokes;
  // Delayed objects stay here from frame to frame until their _destroyAt is reached.
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<HookEntry> hooks;
  HookId nextHook = 1;
  int building = 0;
  std::string pendingScene;
  bool sceneLoadPending = false;

  // The pointer holds only until routines grows or is erased from, so callers look the id up again
  // after running a coroutine. Null means the routine ended and was dropped.
  RoutineEntry* FindRoutine(uint64_t id) {
    for (auto& r : routines)
      if (r.id == id) return &r;
    return nullptr;
  }
};

Engine::Engine() : _impl(std::make_unique<Impl>()) {
  gCurrent = this;
  MainThread::Clear();
}

Engine::~Engine() {
  // Objects first (their steps may still reach services), then templates and services.
  Engine* previous = gCurrent;
  // OnDisable and OnDestroy may call Engine::Current(), so this engine is the current one while
  // its objects go, even if another had taken the slot.
  gCurrent = this;
  _quitting = true;
  while (!_roots.empty()) DestroyNow(*_roots.back());
  Resources::ClearCache();
  _inertRoots.clear();
  // Suspended coroutines are normally freed in RunRoutines, but no further frame will come, so
  // their handles are destroyed here.
  for (auto& r : _impl->routines)
    if (r.handle) r.handle.destroy();
  _impl->routines.clear();
  _impl->invokes.clear();
  _impl->hooks.clear();
  // Newest first. Service records a service after its constructor returns, so one that asked for
  // another while being built stands behind it and is destroyed before it.
  while (!_serviceOrder.empty()) {
    auto s = std::move(_serviceOrder.back());
    _serviceOrder.pop_back();
    // The map holds a second shared reference. Without this erase the reset below would not run
    // the deleter, and services would end in the map's order instead.
    for (auto it = _services.begin(); it != _services.end(); ++it)
      if (it->second == s) {
        _services.erase(it);
        break;
      }
    s.reset();
  }
  MainThread::Clear();
  gCurrent = previous == this ? nullptr : previous;
}

// Ends the process when there is no engine, as a reference cannot say so. Code that may run
// outside an engine's life uses TryCurrent and tests for null.
Engine& Engine::Current() {
  if (!gCurrent) {
    Log::Error("No engine is running");
    std::terminate();
  }
  return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::AddStartupHook(std::function<void()> hook) { StartupHooks().push_back(std::move(hook)); }
void Engine::ClearStartupHooks() { StartupHooks().clear(); }

bool Engine::Boot(std::string_view firstScene) {
  // Applied before the hooks, so a hook already runs under the project's settings.
  detail::ApplyProjectSettings();
  for (auto& hook : StartupHooks()) {
    Guard(hook);
    if (!_startRefusal.empty()) return false;
  }
  std::string scene(firstScene);
  if (scene.empty()) scene = detail::ProjectFirstScene();
  // No scene named by the caller or the project counts as a successful start: the engine runs with
  // an empty scene name.
  if (scene.empty()) {
    _sceneName.clear();
    return true;
  }
  LoadSceneNow(scene);
  return true;
}

void Engine::RefuseStart(std::string reason) {
  // The first reason stays. An empty one is replaced with a text because Boot reads an empty
  // _startRefusal as "not refused".
  if (_startRefusal.empty()) _startRefusal = reason.empty() ? "the start was refused" : std::move(reason);
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Engine::Step(double realDelta) {
  // The clocks: real time as it came, game time capped at maximumDeltaTime and scaled.
  if (realDelta < 0) realDelta = 0;
  TimeState& t = _time;
  t.unscaledDeltaTime = static_cast<float>(realDelta);
  t.unscaledTime += realDelta;
  t.realtime += realDelta;
  // The cap comes before the scale: with a cap of 0.1 and a timeScale of 0.5, a frame of 0.4 s
  // moves realtime by 0.4 but game time by 0.05.
  const double scaled = std::min(realDelta, static_cast<double>(Time::maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  ++t.frameCount;

  // SDK answers posted from other threads, then the components that joined since the last frame.
  MainThread::Drain();
  // FrameStart hooks run ahead of the merge, so a component they create can join, start and get
  // its first Update within this frame. One created later in the frame waits for the next merge.
  RunHooks(Phase::FrameStart);
  MergePending();
  RunStarts();

  // As many fixed steps as the game time owes, at most what maximumDeltaTime holds; a backlog past that is
  // dropped so a slow frame cannot make the next one slower still.
  t.fixedAccumulator += scaled;
  int steps = 0;
  // bounded before the cast: a tiny step set from code must not overflow the count
  const double stepsPerFrame = std::ceil(Time::maximumDeltaTime / t.fixedDeltaTime);
  // One step above the rounded-up quotient leaves room for the remainder carried from the frame
  // before: a cap of 0.25 with a step of 0.1 gives 3 + 1 = 4.
  const int maxSteps = static_cast<int>(std::min(stepsPerFrame, 1e6)) + 1;
  // What is left over carries to the next frame. With a step of 0.125, a scaled frame of 0.3 runs
  // two steps and keeps 0.05; a following 0.1 makes 0.15 and runs one more. The slack can leave
  // the accumulator a hair below zero.
  while (t.fixedAccumulator + kClockSlack >= t.fixedDeltaTime && steps < maxSteps) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // Walked by index and tested entry by entry: a component destroyed by an earlier callback has
    // become a null hole, and one disabled a moment ago is skipped. Those whose Start has not run
    // yet get no updates.
    for (size_t i = 0; i < _impl->list.size(); ++i) {
      Component* c = _impl->list[i];
      if (c && c->_started && LiveEnabled(*c)) Guard([c] { c->FixedUpdate(); });
    }
    RunHooks(Phase::FixedStep);
    t.inFixedStep = false;
    ++steps;
  }
  if (steps == maxSteps) t.fixedAccumulator = 0;

  // The frame proper: input, updates, routines and delayed calls, late updates, drawing.
  RunHooks(Phase::Input);
  for (size_t i = 0; i < _impl->list.size(); ++i) {
    Component* c = _impl->list[i];
    if (c && c->_started && LiveEnabled(*c)) Guard([c] { c->Update(); });
  }
  RunRoutines();
  RunHooks(Phase::AfterRoutines);
  for (size_t i = 0; i < _impl->list.size(); ++i) {
    Component* c = _impl->list[i];
    if (c && c->_started && LiveEnabled(*c)) Guard([c] { c->LateUpdate(); });
  }
  RunHooks(Phase::Render);
  // What waits for the frame's end: end-of-frame routines, then destruction, then a scene load, so nothing
  // of this frame runs on an object or a scene that is already gone.
  RunEndOfFrame();
  RunDestroys();
  if (_impl->sceneLoadPending) {
    _impl->sceneLoadPending = false;
    LoadSceneNow(_impl->pendingScene);
  }
  RunHooks(Phase::FrameEnd);
}

void Engine::Run(double seconds, double fps) {
  // The frames are counted up front instead of adding up time, so rounding cannot cost or add one:
  // 0.1 s at 30 fps gives 3 steps. A finished Quit ends the run early.
  const int frames = static_cast<int>(std::llround(seconds * fps));
  for (int i = 0; i < frames && !_quitDone; ++i) Step(1.0 / fps);
}

void Engine::MergePending() {
  auto& impl = *_impl;
  // Holes alone do not cause a rebuild; they stay until a newcomer arrives, and the loops over the
  // list skip them.
  if (impl.pending.empty()) return;
  // Newcomers still waiting to join (-2; not destroyed meanwhile) merge into the live list in run order, and the
  // holes the destroyed left close up.
  std::vector<Component*> added;
  for (auto& r : impl.pending)
    if (Component* c = r.get(); c && c->_listIndex == -2) added.push_back(c);
  impl.pending.clear();
  std::sort(added.begin(), added.end(), Before);
  std::vector<Component*> merged;
  merged.reserve(impl.list.size() + added.size());
  std::vector<Component*> live;
  live.reserve(impl.list.size());
  for (Component* c : impl.list)
    if (c) live.push_back(c);
  // Both inputs are already sorted by Before, so one merge is enough. Live orders 0, 5 and
  // newcomers -1, 5 give -1, 0, 5, 5, with the older of the two fives first.
  std::merge(live.begin(), live.end(), added.begin(), added.end(), std::back_inserter(merged), Before);
  impl.list = std::move(merged);
  // Entries have shifted, and Unregister finds a component's slot by this index. A stale one would
  // leave a pointer to a destroyed component in the list.
  for (size_t i = 0; i < impl.list.size(); ++i) impl.list[i]->_listIndex = static_cast<int>(i);
}

void Engine::RunStarts() {
  auto& q = _impl->startQueue;
  if (q.empty()) return;
  std::vector<Ref<Component>> batch;
  // Swapped out first, so components woken by a Start queue up for the next frame instead of
  // growing the batch being walked.
  batch.swap(q);
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    // Refs that went empty while queued sort to the end, which keeps null away from Before and
    // still gives the sort a consistent order.
    if (!a.get() || !b.get()) return b.get() == nullptr && a.get() != nullptr;
    return Before(a.get(), b.get());
  });
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c || c->_started || c->_destroyed) continue;
    if (!LiveEnabled(*c)) {
      q.push_back(r);  // starts on the first frame it is enabled
      continue;
    }
    // Set before the call, so Start is not run a second time whatever happens inside it.
    c->_started = true;
    Guard([c] { c->Start(); });
  }
}

void Engine::RunHooks(Phase phase) {
  auto& hooks = _impl->hooks;
  // A hook added by a hook waits for the next run; each is called through a copy since adding one moves the rest.
  const size_t n = hooks.size();
  for (size_t i = 0; i < n; ++i) {
    // The removed mark is read again at each entry, so a hook taken out by an earlier one in the
    // same run is no longer called.
    if (hooks[i].phase != phase || hooks[i].removed) continue;
    auto fn = hooks[i].fn;
    Guard(fn);
  }
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const HookEntry& h) { return h.removed; }), hooks.end());
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> hook, int order) {
  auto& hooks = _impl->hooks;
  HookEntry e{_impl->nextHook++, phase, order, std::move(hook)};
  // The vector holds all phases together, sorted by order. upper_bound puts a newcomer behind its
  // equals: with orders 0, 0, 10, a new 0 becomes the third, so equal orders run as they were
  // added.
  auto it = std::upper_bound(hooks.begin(), hooks.end(), e,
                             [](const HookEntry& a, const HookEntry& b) { return a.order < b.order; });
  hooks.insert(it, std::move(e));
  return _impl->nextHook - 1;
}

// Only marks the entry, so a hook may remove itself while RunHooks is walking the vector; the
// erase comes at the end of a run. An unknown id does nothing.
void Engine::RemoveHook(HookId id) {
  for (auto& h : _impl->hooks)
    if (h.id == id) h.removed = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy() || owner._destroyed) {
    Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                 "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = _impl->nextRoutine++;
  _impl->routines.push_back(RoutineEntry{id, Ref<Component>(owner), &owner, h});
  ++owner._routineCount;
  // Runs the body up to its first wait before returning. A routine without waits has ended by the
  // time the caller gets its handle.
  ResumeRoutine(id);
  return RoutineHandle{id};
}

void Engine::ResumeRoutine(uint64_t id) {
  RoutineEntry* e = _impl->FindRoutine(id);
  if (!e || e->stopped || e->running || !e->handle) return;
  Routine::Handle h = e->handle;
  e->running = true;
  // Cleared so that an old wait does not linger. A body that suspends without setting a new one is
  // resumed on the next frame.
  h.promise().wait = WaitKind::None;
  h.resume();
  // The body may have started routines and moved the entries, so the old pointer is not used. The
  // entry itself is still there, because running kept it from being erased.
  e = _impl->FindRoutine(id);
  e->running = false;
  e->suspendFrame = _time.frameCount;
  // An exception ends this routine alone. A parent awaiting it finds it stopped, the same as after
  // a normal end.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(ex.what());
    } catch (...) {
      Log::Error("A routine ended with an unknown error");
    }
    e->stopped = true;
    return;
  }
  if (h.done()) {
    e->stopped = true;
    return;
  }
  if (h.promise().wait == WaitKind::Child) {
    // A routine awaiting another: the child starts now and the parent waits until it ends.
    Routine* child = h.promise().pendingChild;
    h.promise().pendingChild = nullptr;
    Routine::Handle ch = child ? child->Release() : Routine::Handle{};
    // Awaiting an empty routine amounts to waiting one frame.
    if (!ch) {
      h.promise().wait = WaitKind::NextFrame;
      return;
    }
    Component* owner = e->owner.get();
    const uint64_t childId = _impl->nextRoutine++;
    // Written before the push below, which may move the entries and leave e dangling.
    e->child = childId;
    RoutineEntry entry{childId, Ref<Component>(owner), owner, ch};
    entry.parent = id;
    _impl->routines.push_back(std::move(entry));
    if (owner) ++owner->_routineCount;
    ResumeRoutine(childId);
  }
}

void Engine::RunRoutines() {
  auto& impl = *_impl;
  // Delayed calls that are due, in the order they were asked for.
  if (!impl.invokes.empty()) {
    // Calls added by the calls below lie past n and wait for the next frame.
    const size_t n = impl.invokes.size();
    for (size_t i = 0; i < n; ++i) {
      Invocation& inv = impl.invokes[i];
      if (inv.cancelled) continue;
      // The owner has to exist but need not be active: delayed calls keep running on an inactive
      // object, unlike routines.
      if (!inv.owner) {
        inv.cancelled = true;
        continue;
      }
      const double clock = inv.realTime ? _time.realtime : _time.time;
      if (clock + kClockSlack < inv.due) continue;
      // The copy and the changes to inv come before the call, which may add another delayed call
      // and move the vector under the reference.
      auto call = inv.call;
      // The period is added to the due time, not to the clock, so late frames cause no drift: due
      // at 1.0 with a repeat of 0.5 and run at 1.2, the next is due at 1.5. One that falls behind
      // catches up by one call a frame.
      if (inv.repeat > 0.f)
        inv.due += inv.repeat;
      else
        inv.cancelled = true;
      Guard(call);
    }
    impl.invokes.erase(
        std::remove_if(impl.invokes.begin(), impl.invokes.end(), [](const Invocation& i) { return i.cancelled; }),
        impl.invokes.end());
  }

  // Routines by id, not by entry: a resumed routine may start others and move the entries.
  std::vector<uint64_t> ids;
  ids.reserve(impl.routines.size());
  for (auto& r : impl.routines) ids.push_back(r.id);
  for (uint64_t id : ids) {
    RoutineEntry* e = impl.FindRoutine(id);
    if (!e || e->stopped || e->running) continue;
    // Deactivating the object ends its routines for good; activating it again does not revive
    // them. Disabling just the component does not stop them.
    if (!e->owner || !e->owner->gameObject().activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    // The promise lives in the coroutine's own frame, so this reference stays good even if a
    // predicate starts routines and moves the entries.
    const auto& p = e->handle.promise();
    // Once a frame at most: one started this frame has already run up to its first wait.
    if (e->suspendFrame >= _time.frameCount && p.wait != WaitKind::Child) continue;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameSeconds:
        ready = _time.time + kClockSlack >= p.until;
        break;
      case WaitKind::RealSeconds:
        ready = _time.realtime + kClockSlack >= p.until;
        break;
      case WaitKind::Until: {
        // Starts false, so an empty predicate keeps the routine waiting.
        bool ok = false;
        Guard([&] { ok = p.predicate && p.predicate(); });
        ready = ok;
        break;
      }
      case WaitKind::Child: {
        // A parent has a lower id than its child and is checked first, so a child ending in this
        // pass frees its parent on the next frame. A missing entry counts as ended, since ended
        // ones are erased.
        const RoutineEntry* c = impl.FindRoutine(e->child);
        ready = !c || c->stopped;
        break;
      }
      case WaitKind::EndOfFrame:
        // Left to RunEndOfFrame, which picks these up after the Render hooks.
        ready = false;
        break;
    }
    if (ready) ResumeRoutine(id);
  }
  // Drop what ended.
  auto& rs = impl.routines;
  for (auto& r : rs) {
    // Stopping only marks, because a routine may stop itself and a coroutine must not be destroyed
    // while it runs. The handle is freed here, once it is off the stack.
    if (!r.stopped || r.running) continue;
    if (r.parent) {
      // a parent waiting on this child resumes on its next check
    }
    if (Component* o = r.owner.get()) --o->_routineCount;
    if (r.handle) r.handle.destroy();
    r.handle = {};
  }
  rs.erase(std::remove_if(rs.begin(), rs.end(), [](const RoutineEntry& r) { return r.stopped && !r.running; }),
           rs.end());
}

void Engine::RunEndOfFrame() {
  auto& impl = *_impl;
  std::vector<uint64_t> ids;
  // The ids are gathered before any resume, so a loop that waits for the frame's end again runs
  // once a frame instead of forever here.
  for (auto& r : impl.routines)
    if (!r.stopped && r.handle && r.handle.promise().wait == WaitKind::EndOfFrame) ids.push_back(r.id);
  for (uint64_t id : ids) {
    RoutineEntry* e = impl.FindRoutine(id);
    if (!e || e->stopped) continue;
    if (!e->owner || !e->owner->gameObject().activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    ResumeRoutine(id);
  }
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
  for (auto& r : _impl->routines) {
    // The owner must match as well as the id, so a component cannot stop a routine started on
    // another.
    if (r.id == handle.id && r.ownerRaw == &owner) {
      r.stopped = true;
      // children started by co_await end with their parent
      for (auto& c : _impl->routines)
        if (c.parent == r.id) c.stopped = true;
    }
  }
}

void Engine::StopRoutines(Component& owner) {
  // The count covers routines not yet freed, so zero means there is nothing to search. An awaited
  // child carries its parent's owner and is caught by the same test.
  if (owner._routineCount <= 0) return;
  for (auto& r : _impl->routines)
    if (r.ownerRaw == &owner) r.stopped = true;
}

void Engine::AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay, bool realTime,
                       float repeat) {
  // At clock 10 a delay of 1.5 is due at 11.5. With no delay, a call added in Update runs later in
  // the same frame, and one added in LateUpdate runs in the next.
  const double clock = realTime ? _time.realtime : _time.time;
  _impl->invokes.push_back(
      Invocation{Ref<Component>(owner), &owner, std::move(name), clock + delay, realTime, repeat, std::move(call)});
}

// A null name cancels all calls of this owner, which is what Unregister relies on.
void Engine::CancelInvokes(Component& owner, const std::string* name) {
  for (auto& inv : _impl->invokes)
    if (inv.ownerRaw == &owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
  for (const auto& inv : _impl->invokes)
    if (inv.ownerRaw == &owner && !inv.cancelled && inv.owner && inv.name == name) return true;
  return false;
}

size_t Engine::componentCount() const {
  size_t n = _impl->pending.size();
  for (Component* c : _impl->list)
    if (c) ++n;
  return n;
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (const auto& r : _impl->routines)
    if (!r.stopped) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Objects and components

GameObject& Engine::CreateObject(std::string name, bool inert) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  obj->_inert = inert;
  GameObject& ref = *obj;
  // Templates live in a root list of their own, which Find, FindRoot and scene loads do not walk.
  if (inert) {
    _inertRoots.push_back(std::move(obj));
  } else {
    _roots.push_back(std::move(obj));
  }
  GameObject::StructureChanged();
  return ref;
}

// A step may destroy its own object (a second hub does in Awake), so every step below holds a Ref and tests it
// before touching the component again.
bool Engine::Wake(Component& c) {
  Ref<Component> alive(&c);
  if (!c._awoken) {
    // Marked and queued before Awake runs, so an activation from inside Awake cannot wake the
    // component twice. If Awake destroys it, its index is no longer -2 and MergePending leaves it
    // out.
    c._awoken = true;
    c._listIndex = -2;
    _impl->pending.push_back(alive);
    _impl->startQueue.push_back(alive);
    Guard([&c] { c.Awake(); });
    if (!alive) return false;
  }
  DeliverEnable(c);
  return static_cast<bool>(alive);
}

void Engine::DeliverEnable(Component& c) {
  if (c._destroyed || !c._enabled || c._enableDelivered || !c.gameObject()._activeInHierarchy) return;
  // This flag pairs the two steps: OnEnable is not repeated without an OnDisable between. Both
  // methods change it before the call, so a nested change sees the new state.
  c._enableDelivered = true;
  Guard([&c] { c.OnEnable(); });
}

void Engine::DeliverDisable(Component& c) {
  // Looks at the delivered flag alone, since _enabled or the object's active flag may already have
  // changed by now.
  if (!c._enableDelivered) return;
  c._enableDelivered = false;
  Guard([&c] { c.OnDisable(); });
}

void Engine::WakeInOrder(std::vector<Component*> comps) {
  std::stable_sort(comps.begin(), comps.end(), Before);
  // One component gets both Awake and OnEnable before the next one wakes. An earlier one may
  // destroy or deactivate a later one, hence the Refs and the fresh test of the active flag.
  const std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (const auto& rc : refs) {
    Component* c = rc.get();
    if (c && !c->_destroyed && c->gameObject()._activeInHierarchy) Wake(*c);
  }
}

void Engine::Attached(Component& c) {
  const GameObject& o = c.gameObject();
  if (o._inert || _impl->building > 0) return;
  if (!o._activeInHierarchy) return;  // Awake waits for the first activation
  Wake(c);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c._enabled == enabled) return;
  c._enabled = enabled;
  // Before Awake just the flag is stored; Wake reads it later through DeliverEnable.
  if (!c._awoken || c._destroyed || c.gameObject()._inert) return;
  if (enabled)
    DeliverEnable(c);
  else
    DeliverDisable(c);
}

void Engine::ApplyActiveChange(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(root, subtree);
  std::vector<Ref<GameObject>> became, lost;
  // All flags of the subtree are settled before any callback runs, so callbacks see one consistent
  // state. A child switched off by its own _activeSelf stays inactive when its parent turns on and
  // enters neither list.
  for (GameObject* o : subtree) {
    const bool parentActive = o->_parent ? o->_parent->_activeInHierarchy : true;
    const bool now = parentActive && o->_activeSelf;
    if (now != o->_activeInHierarchy) (now ? became : lost).emplace_back(o);
    o->_activeInHierarchy = now;
  }
  if (root._inert || _impl->building > 0) return;
  for (auto& ro : lost) {
    GameObject* o = ro.get();
    if (!o) continue;
    for (auto& rc : ComponentRefs(*o)) {
      if (Component* c = rc.get()) {
        StopRoutines(*c);
        DeliverDisable(*c);
      }
    }
  }
  std::vector<Component*> comps;
  for (auto& ro : became)
    if (GameObject* o = ro.get())
      for (auto& c : o->_components) comps.push_back(c.get());
  // Sorted over the whole subtree, so ExecutionOrder outranks the place in the hierarchy.
  WakeInOrder(std::move(comps));
}

void Engine::ActivateBuilt(const std::vector<GameObject*>& roots) {
  // Components of all roots are pooled before the first wakes, so run order holds across a whole
  // scene and an Awake finds the other objects already built.
  std::vector<Component*> comps;
  for (GameObject* r : roots) {
    std::vector<GameObject*> subtree;
    CollectPreOrder(*r, subtree);
    for (GameObject* o : subtree) {
      const bool parentActive = o->_parent ? o->_parent->_activeInHierarchy : true;
      o->_activeInHierarchy = parentActive && o->_activeSelf;
      if (o->_activeInHierarchy)
        for (auto& c : o->_components)
          if (!c->_awoken) comps.push_back(c.get());
    }
  }
  WakeInOrder(std::move(comps));
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& o) {
  auto& siblings = o._parent ? o._parent->_children : (o._inert ? _inertRoots : _roots);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &o) {
      // Ownership passes to the caller; letting the result go destroys the object and its subtree.
      auto owned = std::move(siblings[i]);
      siblings.erase(siblings.begin() + static_cast<long>(i));
      o._parent = nullptr;
      GameObject::StructureChanged();
      return owned;
    }
  }
  return nullptr;
}

// Only places the object in the tree. Active flags and wake-ups are left to the caller, as
// Reparent does with ApplyActiveChange.
void Engine::AdoptRoot(std::unique_ptr<GameObject> object, GameObject* parent) {
  object->_parent = parent;
  object->_transform.ParentChanged();
  GameObject::StructureChanged();
  if (parent)
    parent->_children.push_back(std::move(object));
  else if (object->_inert)
    _inertRoots.push_back(std::move(object));
  else
    _roots.push_back(std::move(object));
}

void Engine::Reparent(GameObject& o, GameObject* newParent, bool worldPositionStays) {
  if (newParent == o._parent) return;
  // Walks up from the new parent. Meeting o there would make a cycle cut off from every root.
  for (GameObject* p = newParent; p; p = p->_parent)
    if (p == &o) {
      Log::Error("Cannot make '" + o.name() + "' a child of itself or of its own child");
      return;
    }
  if (newParent && newParent->_inert != o._inert) {
    Log::Error("Cannot move '" + o.name() + "' between a template and the scene");
    return;
  }
  // Read before the move, because the world pose depends on the parent that is about to change.
  const Vector3 wp = o._transform.position();
  const Quaternion wr = o._transform.rotation();
  const Vector3 ws = o._transform.lossyScale();
  auto owned = Detach(o);
  if (!owned) return;
  AdoptRoot(std::move(owned), newParent);
  if (worldPositionStays) {
    o._transform.SetPosition(wp);
    o._transform.SetRotation(wr);
    // World scale 2 under a parent of scale 4 needs a local scale of 0.5. An axis where the parent
    // is 0 cannot be divided, so it keeps the world value.
    const Vector3 ps = newParent ? newParent->_transform.lossyScale() : Vec3::one;
    o._transform.SetLocalScale(
        {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
  }
  o._transform.Touch();
  // Comes last, as the active flags follow from the new parent.
  ApplyActiveChange(o);
}

GameObject* Engine::Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
  GameObject* copy = detail::CloneTree(source, parent ? &parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  // The pose is set before ActivateBuilt, so Awake and OnEnable already see the copy in its place.
  if (worldPositionStays) {
    copy->_transform.SetPosition(source._transform.position());
    copy->_transform.SetRotation(source._transform.rotation());
  }
  Ref<GameObject> alive(copy);
  ActivateBuilt({copy});
  return alive.get();  // null when the copy destroyed itself while waking up
}

GameObject* Engine::Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  GameObject* copy = detail::CloneTree(source, parent ? &parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  copy->_transform.SetPosition(position);
  copy->_transform.SetRotation(rotation);
  Ref<GameObject> alive(copy);
  ActivateBuilt({copy});
  return alive.get();
}

GameObject* Engine::InstantiateJson(std::string_view json, std::string_view sourceName, Transform* parent, bool inert) {
  GameObject* root = detail::BuildFromText(json, sourceName, parent ? &parent->gameObject() : nullptr, inert);
  Ref<GameObject> alive(root);
  if (root && !inert) ActivateBuilt({root});
  return alive.get();
}

void Engine::Destroy(GameObject* o, float delay) {
  if (!o || o->_destroyPending) return;
  if (o->_inert) {
    Log::Error("Destroying a template is not allowed: '" + o->name() + "'");
    return;
  }
  o->_destroyPending = true;
  // Measured on game time, so a timeScale of 0 holds a delayed destruction back. A negative delay
  // counts as 0.
  o->_destroyAt = _time.time + std::max(0.f, delay);
  _impl->destroyObjects.emplace_back(o);
}

void Engine::Destroy(Component* c, float delay) {
  if (!c || c->_destroyPending) return;
  // A delayed request travels as a game-time call and does not set _destroyPending, so an
  // immediate one can still overtake it; Unregister then cancels the call.
  if (delay > 0.f) {
    Ref<Component> rc(c);
    AddInvoke(
        *c, "",
        [this, rc] {
          if (Component* x = rc.get()) Destroy(x, 0.f);
        },
        delay, false, 0.f);
    return;
  }
  c->_destroyPending = true;
  _impl->destroyComponents.emplace_back(c);
}

void Engine::RunDestroys() {
  auto& impl = *_impl;
  if (!impl.destroyComponents.empty()) {
    std::vector<Ref<Component>> batch;
    // Swapped out, so components that an OnDestroy asks to destroy are left for the next frame.
    batch.swap(impl.destroyComponents);
    for (auto& rc : batch)
      if (Component* c = rc.get()) DestroyComponentNow(*c);
  }
  if (!impl.destroyObjects.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(impl.destroyObjects);
    for (auto& ro : batch) {
      GameObject* o = ro.get();
      if (!o) continue;
      if (o->_destroyAt > _time.time + kClockSlack) {
        impl.destroyObjects.push_back(ro);
        continue;
      }
      DestroyNow(*o);
    }
  }
}

void Engine::DestroyImmediate(GameObject* o) {
  if (!o) return;
  if (o->_inert) {
    // The template is freed when owned leaves scope. No steps are delivered, as templates are not
    // woken.
    auto owned = Detach(*o);
    return;
  }
  DestroyNow(*o);
}

void Engine::DestroyImmediate(Component* c) {
  if (c) DestroyComponentNow(*c);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  Ref<Component> alive(&c);
  DeliverDisable(c);
  if (!alive || c._destroyed) return;  // its OnDisable destroyed it already
  // Set before OnDestroy, so a nested destroy of the same component returns at the first test.
  c._destroyed = true;
  GameObject::StructureChanged();
  if (c._awoken) Guard([&c] { c.OnDestroy(); });
  if (!alive) return;
  Unregister(c);
  GameObject& o = c.gameObject();
  for (size_t i = 0; i < o._components.size(); ++i) {
    if (o._components[i].get() == &c) {
      // Taken out of the vector before it is freed, so the object's component list is whole again
      // when the destructor runs.
      auto owned = std::move(o._components[i]);
      o._components.erase(o._components.begin() + static_cast<long>(i));
      owned.reset();
      break;
    }
  }
}

void Engine::DestroyNow(GameObject& root) {
  const Ref<GameObject> alive(&root);
  std::vector<Ref<GameObject>> order;
  CollectPostOrder(root, order);
  for (auto& ro : order) {
    GameObject* o = ro.get();
    if (!o) continue;
    // Makes a Destroy of this object from one of the callbacks below a no-op and hides it from
    // FindRoot.
    o->_destroyPending = true;
    const auto comps = ComponentRefs(*o);
    // All components of an object get OnDisable before the first gets OnDestroy, so none is
    // disabled after a sibling's OnDestroy.
    for (auto& rc : comps)
      if (Component* c = rc.get(); c && !c->_destroyed) DeliverDisable(*c);
    for (auto& rc : comps) {
      Component* c = rc.get();
      if (!c || c->_destroyed) continue;
      c->_destroyed = true;
      GameObject::StructureChanged();
      if (c->_awoken && !c->gameObject()._inert) Guard([c] { c->OnDestroy(); });
    }
  }
  if (!alive) return;  // a step above destroyed it already
  auto owned = Detach(root);
  owned.reset();  // the whole subtree goes; each component unregisters itself
}

void Engine::Unregister(Component& c) {
  auto& impl = *_impl;
  // Leaves a hole instead of erasing, since an update loop may be walking the list. The slot is
  // cleared only if it really holds c, so a repeated call does no harm.
  if (c._listIndex >= 0 && c._listIndex < static_cast<int>(impl.list.size()) && impl.list[c._listIndex] == &c)
    impl.list[c._listIndex] = nullptr;
  c._listIndex = -1;
  StopRoutines(c);
  CancelInvokes(c, nullptr);
}

void Engine::DontDestroyOnLoad(GameObject& o) {
  GameObject* root = &o;
  while (root->_parent) root = root->_parent;
  // LoadSceneNow tests the flag on roots alone, so marking a child keeps its whole tree.
  root->_dontDestroyOnLoad = true;
}

GameObject* Engine::FindRoot(std::string_view name) const {
  for (const auto& r : _roots)
    if (r->name() == name && !r->_destroyPending) return r.get();
  return nullptr;
}

namespace {
// Searches depth first, a parent before its children. An inactive object hides its entire subtree,
// whereas FindRoot also returns inactive roots.
GameObject* FindIn(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (const auto& c : o.children())
    if (GameObject* f = FindIn(*c, name)) return f;
  return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& r : _roots)
    if (GameObject* f = FindIn(*r, name)) return f;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes and app lifecycle

void Engine::LoadScene(std::string_view path) {
  // Several requests in one frame leave just the last path to be loaded.
  _impl->pendingScene = std::string(path);
  _impl->sceneLoadPending = true;
}

bool Engine::LoadSceneNow(std::string_view path) {
  std::vector<std::unique_ptr<GameObject>> built;
  // Built before anything is destroyed, so a scene that fails to build leaves the present one
  // running.
  if (!detail::BuildScene(path, built)) return false;
  for (size_t i = _roots.size(); i-- > 0;) {
    // A callback may destroy other roots too and shrink the vector by more than one, so the index
    // is tested again before use.
    if (i < _roots.size() && !_roots[i]->_dontDestroyOnLoad) DestroyNow(*_roots[i]);
  }
  std::vector<GameObject*> raw;
  for (auto& b : built) {
    raw.push_back(b.get());
    _roots.push_back(std::move(b));
  }
  GameObject::StructureChanged();
  // Set before the objects wake, so an Awake that asks for the scene's name gets the new one.
  _sceneName = std::string(path);
  ActivateBuilt(raw);
  return true;
}

void Engine::Pause(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  // Brings in components woken since the last merge, so they get the message too.
  MergePending();
  std::vector<Ref<Component>> comps(_impl->list.begin(), _impl->list.end());
  for (auto& rc : comps) {
    Component* c = rc.get();
    // A disabled component on an active object is told as well: the test asks for Awake and an
    // active object, not for _enabled.
    if (c && c->_awoken && c->gameObject()._activeInHierarchy) Guard([c, paused] { c->OnApplicationPause(paused); });
  }
}

void Engine::Quit() {
  if (_quitDone) return;
  // Raised before the callbacks, so OnApplicationQuit and OnDestroy can ask quitting(). The
  // destroy loop below also takes objects kept across scenes; templates stay until the destructor.
  _quitting = true;
  MergePending();
  std::vector<Ref<Component>> comps(_impl->list.begin(), _impl->list.end());
  for (auto& rc : comps) {
    Component* c = rc.get();
    if (c && c->_awoken && c->gameObject()._activeInHierarchy) Guard([c] { c->OnApplicationQuit(); });
  }
  while (!_roots.empty()) DestroyNow(*_roots.back());
  _quitDone = true;
}

}  // namespace platform
