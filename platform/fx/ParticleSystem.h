#pragma once
// Particle effects: authored in templates ("ParticleSystem" with "main", "emission" and "shape" records), played
// when the object wakes, and optionally destroying their object once finished. The simulation runs in game time
// after LateUpdate, headless too, so tests can see emission and finishing; only the window front end draws it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// What happens once the system has stopped and its last particle died.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// Cone and hemisphere emit along the system's local +z.
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4 };

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0.f};  // local to the system, or world, as the simulation space says
    Vector3 velocity{0.f};
    Color color;
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
  };
  struct Burst {
    float time = 0.f;
    int count = 10;
    void Fields(FieldVisitor& v);
  };
  struct MainModule {
    float duration = 5.f;
    bool loop = true;
    float startDelay = 0.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    void Fields(FieldVisitor& v);
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    void Fields(FieldVisitor& v);
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;  // cone opening from the axis, degrees
    Vector3 scale{1.f};  // box size
    void Fields(FieldVisitor& v);
  };

  MainModule& main() { return _main; }
  const MainModule& main() const { return _main; }
  EmissionModule& emission() { return _emission; }
  ShapeModule& shape() { return _shape; }

  // Starts (or resumes) emitting; an already emitting system goes on unchanged.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles.
  void Clear(bool withChildren = true);
  // Emits count particles at once, playing or not.
  void Emit(int count);

  // Emitting, or particles still alive, and not paused.
  bool isPlaying() const { return _playing && !_paused; }
  bool isEmitting() const { return _playing && _emitting && !_paused; }
  bool isPaused() const { return _paused; }
  bool isStopped() const { return !_playing && !_paused; }
  // Playing or holding particles (this system, and with children those below it too).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Seconds into the current cycle of emission.
  float time() const { return _time; }
  Vector3 WorldPosition(const Particle& p) const;

  // Run for ParticleSystemStopAction::Callback.
  std::function<void()> onStopped;
  // Seed of this system's own random source (0: taken from the instance), so effects never shift the game's draws.
  uint32_t randomSeed = 0;

  // Advances the simulation (the fx runtime calls it every frame with the game-time delta).
  void Simulate(float deltaTime);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class FxRuntime;
  std::vector<ParticleSystem*> WithChildren(bool withChildren);
  void Spawn();
  float NextRandom();
  void EmitBursts(float from, float to);

  MainModule _main;
  EmissionModule _emission;
  ShapeModule _shape;
  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
  bool _stopPending = false;
  bool _firstStep = false;
  float _time = 0.f;
  float _delayLeft = 0.f;
  float _emitCarry = 0.f;
  uint64_t _rng = 0;
};

}  // namespace platform
