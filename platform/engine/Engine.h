#pragma once
// The engine: owns the scene, runs frames and the lifecycle, instantiates templates and destroys objects.
// One engine is current at a time (the app's, or a test's).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace platform {

// Where in a frame a system's hook runs.
enum class Phase {
  FrameStart,     // after time advanced and the frame-thread queue ran, before scene starts
  FixedStep,      // inside each fixed step, after every FixedUpdate (physics steps and reports contacts here)
  Input,          // after the fixed steps, before Update (taps, joystick, script actions)
  AfterRoutines,  // after Update, delayed calls and routines (tweens, animators)
  Render,         // after LateUpdate (drawing)
  FrameEnd,       // after end-of-frame routines and destruction
};

struct TimeState {
  double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // Hooks that run once before the first scene loads (registered before Boot).
  static void AddStartupHook(std::function<void()> hook);
  static void ClearStartupHooks();
  // Runs the start-up hooks, then loads the scene (empty path: the first scene named by the resources). False,
  // with no scene loaded, when a hook refused the start.
  bool Boot(std::string_view firstScene = "");
  // Called by a start-up hook that finds the run cannot go on (broken shipped resources): Boot loads no scene and
  // the executable ends with the reason.
  void RefuseStart(std::string reason);
  // Why the start was refused; empty when it was not.
  const std::string& startRefusal() const { return _startRefusal; }

  // One frame; realDelta is the real time since the previous frame, in seconds.
  void Step(double realDelta);
  // Steps frames of 1/fps seconds until seconds of real time passed (tests and tools).
  void Run(double seconds, double fps = 60.0);

  TimeState& time() { return _time; }

  // Objects.
  GameObject& CreateObject(std::string name, bool inert = false);
  // A copy of source (a template or a live object) named source's name + "(Clone)".
  GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Builds objects from a template file's JSON text (tests); inert builds make a template.
  GameObject* InstantiateJson(std::string_view json, std::string_view sourceName, Transform* parent = nullptr,
                              bool inert = false);
  // Marks for destruction at the end of the frame (after delay seconds of game time). Idempotent.
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component, float delay = 0.f);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  void DontDestroyOnLoad(GameObject& object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  GameObject* FindRoot(std::string_view name) const;
  // First active object with this name anywhere in the scene.
  GameObject* Find(std::string_view name) const;

  // Scenes: the current scene's objects are destroyed (except those kept across scenes) and the new one built.
  void LoadScene(std::string_view path);  // at the end of this frame
  bool LoadSceneNow(std::string_view path);
  const std::string& sceneName() const { return _sceneName; }

  // App lifecycle, delivered to every active component.
  void Pause(bool paused);
  bool paused() const { return _paused; }
  // Sends the quit step, then destroys every object. Safe to call twice.
  void Quit();
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  bool quitting() const { return _quitting; }

  // Systems: hooks run at a phase of every frame.
  using HookId = uint64_t;
  HookId AddHook(Phase phase, std::function<void()> hook, int order = 0);
  void RemoveHook(HookId id);

  // Per-engine services (physics world, tween runner, ...), created on first use, destroyed with the engine.
  template <class T>
  T& Service() {
    auto it = _services.find(typeid(T));
    if (it != _services.end()) return *static_cast<T*>(it->second.get());
    auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(owned.get());
    _services.emplace(typeid(T), owned);
    _serviceOrder.push_back(owned);
    return *raw;
  }
  template <class T>
  T* FindService() {
    auto it = _services.find(typeid(T));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Counts for tests and benchmarks.
  size_t componentCount() const;
  size_t routineCount() const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend struct TemplateBuilder;
  struct Impl;

  void Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays);
  void Attached(Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  void ApplyActiveChange(GameObject& object);
  void ActivateBuilt(const std::vector<GameObject*>& roots);
  // Awake (once) then OnEnable; false when the component did not survive them.
  bool Wake(Component& component);
  void WakeInOrder(std::vector<Component*> components);
  void DeliverEnable(Component& component);
  void DeliverDisable(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Unregister(Component& component);
  void AdoptRoot(std::unique_ptr<GameObject> object, GameObject* parent);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, RoutineHandle handle);
  void StopRoutines(Component& owner);
  void ResumeRoutine(uint64_t id);
  void AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay, bool realTime,
                 float repeat);
  void CancelInvokes(Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  void RunStarts();
  void RunRoutines();
  void RunEndOfFrame();
  void RunDestroys();
  void RunHooks(Phase phase);
  void MergePending();
  std::unique_ptr<Impl> _impl;
  TimeState _time;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<std::unique_ptr<GameObject>> _inertRoots;  // loaded templates
  std::string _sceneName;
  std::string _startRefusal;
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitting = false;
  bool _quitDone = false;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
  std::vector<std::shared_ptr<void>> _serviceOrder;
};

// Engine-wide shorthands, as the game code reads them.
inline GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false) {
  return Engine::Current().Instantiate(source, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
  return Engine::Current().Instantiate(source, position, rotation, parent);
}
// Instantiates the object of a component and returns the copy's matching component.
template <class T>
T* InstantiateComponent(const T& source, Transform* parent = nullptr) {
  const auto& comps = source.gameObject().components();
  int index = 0;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &source) index = static_cast<int>(i);
  GameObject* copy = Engine::Current().Instantiate(source.gameObject(), parent, false);
  if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
  return dynamic_cast<T*>(copy->components()[static_cast<size_t>(index)].get());
}
inline void Destroy(GameObject* object, float delay = 0.f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.f) { Engine::Current().Destroy(component, delay); }

}  // namespace platform
