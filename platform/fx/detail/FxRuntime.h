#pragma once
// Engine service of the fx module: steps every live particle system after LateUpdate and records gizmos.
// Private to platform/fx.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/fx/Gizmos.h"

namespace platform {

class ParticleSystem;

class FxRuntime {
 public:
  FxRuntime();
  ~FxRuntime();

  static FxRuntime& Get() { return Engine::Current().Service<FxRuntime>(); }
  static FxRuntime* Find();

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void Update(float deltaTime);

  Color gizmoColor = Color::white();
  Ref<GameObject> selection;
  std::vector<Gizmos::Line> lines;
  std::vector<Gizmos::Sphere> spheres;

 private:
  void RunStopActions();

  std::vector<ParticleSystem*> _systems;  // holes are null while stepping
  bool _stepping = false;
  Engine::HookId _particleHook = 0;
  Engine::HookId _gizmoHook = 0;
};

}  // namespace platform
