/*
 * Turns elapsed game time into particles and moves them. OnEnable registers the system with
 * FxRuntime, whose update calls Simulate: that works out how much emission time has passed, spawns
 * for the bursts and the rate through Emit, then ages, moves and removes particles. Play, Stop and
 * Pause mainly set flags that the next step reads. Once emission is over and no particle is left,
 * _stopPending is raised, and FxRuntime carries out the stop action after stepping the systems.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/detail/FxRuntime.h"

namespace platform {

void ParticleSystem::Burst::Fields(FieldVisitor& v) {
  v("time", time);
  v("count", count);
}

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("startDelay", startDelay);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("simulationSpace", simulationSpace);
  v("playOnAwake", playOnAwake);
  v("maxParticles", maxParticles);
  v("stopAction", stopAction);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("shapeType", shapeType);
  v("radius", radius);
  v("angle", angle);
  v("scale", scale);
}

void ParticleSystem::Fields(FieldVisitor& v) {
  v("main", _main);
  v("emission", _emission);
  v("shape", _shape);
  // The visitor gets a signed copy, written back afterwards so that a value it reads in reaches
  // randomSeed. Seed 4294967295 passes through as -1 and comes back unchanged.
  int seed = static_cast<int>(randomSeed);
  v("randomSeed", seed);
  randomSeed = static_cast<uint32_t>(seed);
}

void ParticleSystem::OnEnable() {
  FxRuntime::Get().Add(*this);
  // Unseeded systems still differ from each other; xorshift would stay at 0 for ever, so 0 is never the state.
  _rng = randomSeed ? randomSeed : instanceId() * 0x9E3779B97F4A7C15ull;
  if (_rng == 0) _rng = 0x2545F4914F6CDD1Dull;
  if (_main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Find rather than Get, as there may be no engine or runtime left to leave at shutdown.
  if (FxRuntime* rt = FxRuntime::Find()) rt->Remove(*this);
  _particles.clear();
  // Dropping _stopPending too means that a system disabled before its stop action ran does not run
  // it for that play.
  _playing = _emitting = _paused = _stopPending = false;
  _time = 0.f;
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : WithChildren(withChildren)) {
    // Resuming keeps the cycle time, the delay left and the carried fraction, so emission goes on
    // where it was.
    if (s->_paused) {
      s->_paused = false;
      continue;
    }
    // A system that has stopped emitting but still has particles gets past this and starts over at
    // time 0, keeping those particles.
    if (s->_playing && s->_emitting) continue;
    s->_playing = true;
    s->_emitting = true;
    s->_stopPending = false;
    s->_time = 0.f;
    s->_delayLeft = s->_main.startDelay;
    s->_emitCarry = 0.f;
    s->_firstStep = true;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* s : WithChildren(withChildren)) {
    if (!s->_playing && !s->_paused) continue;
    s->_emitting = false;
    s->_paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->_particles.clear();
    // With particles left, _playing stays true and Simulate ends the play once the last one
    // expires; with none, it ends here.
    if (s->_particles.empty()) {
      s->_playing = false;
      s->_stopPending = true;
    }
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : WithChildren(withChildren))
    if (s->_playing) s->_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : WithChildren(withChildren)) s->_particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_playing || !_particles.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (s != this && (s->_playing || !s->_particles.empty())) return true;
  return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (_main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
  return transform().TransformPoint(p.position);
}

float ParticleSystem::NextRandom() {
  // xorshift64*: each system draws from its own stream.
  _rng ^= _rng >> 12;
  _rng ^= _rng << 25;
  _rng ^= _rng >> 27;
  const uint64_t r = _rng * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and never
  // reaches 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(_particles.size()) >= std::max(0, _main.maxParticles)) return;
  Vector3 pos{0.f};
  Vector3 dir{0.f, 0.f, 1.f};
  // The cube and square roots spread the draws evenly over the volume or area instead of bunching them at the
  // centre.
  if (_shape.enabled) {
    // Three draws whatever the shape, used or not, so switching shapes does not shift the later
    // ones.
    const float u = NextRandom(), w = NextRandom(), s = NextRandom();
    const float phi = 2.f * Mathf::PI * u;
    switch (_shape.shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        const float z = 2.f * w - 1.f;
        const float rxy = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {rxy * std::cos(phi), rxy * std::sin(phi), z};
        if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
        pos = dir * (_shape.radius * std::cbrt(s));
        break;
      }
      case ParticleSystemShapeType::Cone: {
        // One t sets both offset and tilt, so particles near the rim lean out most: at angle 25, w
        // = 0.25 gives t = 0.5, half the radius and 12.5 degrees.
        const float t = std::sqrt(w);
        const float tilt = _shape.angle * Mathf::Deg2Rad * t;
        pos = Vector3(std::cos(phi), std::sin(phi), 0.f) * (_shape.radius * t);
        dir = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
        break;
      }
      case ParticleSystemShapeType::Box:
        pos = (Vector3(u, w, s) - 0.5f) * _shape.scale;
        break;
      case ParticleSystemShapeType::Circle:
        dir = {std::cos(phi), std::sin(phi), 0.f};
        pos = dir * (_shape.radius * std::sqrt(w));
        break;
    }
  }
  Particle p;
  p.position = pos;
  p.velocity = dir * _main.startSpeed;
  if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  p.color = _main.startColor;
  p.size = _main.startSize;
  p.lifetime = std::max(0.f, _main.startLifetime);
  _particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // Bursts whose time (within a cycle) falls in [from, to); the first step of a play includes time 0.
  const float duration = _main.duration;
  for (const Burst& b : _emission.bursts) {
    if (duration <= 0.f) {
      if (from <= 0.f && b.time <= 0.f) Emit(b.count);
      continue;
    }
    // Starts at the cycle that may hold from, as a looping step can run past the duration. With
    // duration 5, a burst at 1 and the step [4.9, 6.2), k = 0 gives 1, too early; k = 1 gives 6
    // and fires; k = 2 gives 11 and ends the search.
    const float firstCycle = std::floor((from - b.time) / duration);
    for (float k = std::max(0.f, firstCycle);; k += 1.f) {
      const float at = b.time + k * duration;
      if (at >= to) break;
      if (at >= from && (_main.loop || k == 0.f)) Emit(b.count);
      if (!_main.loop) break;
    }
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (_paused || deltaTime < 0.f) return;
  // Emission: the start delay first, then this step's stretch of the cycle; a system that does not loop stops
  // emitting at its duration.
  if (_playing && _emitting) {
    float dt = deltaTime;
    if (_delayLeft > 0.f) {
      // What the delay leaves of the step still emits: 0.1 s of delay in a 0.25 s step leaves 0.15
      // s.
      const float used = std::min(_delayLeft, dt);
      _delayLeft -= used;
      dt -= used;
    }
    if (_delayLeft <= 0.f && (dt > 0.f || _firstStep)) {
      float from = _time;
      float to = _time + dt;
      bool ends = false;
      if (!_main.loop && to >= _main.duration) {
        // Emission is cut at the duration: from 4.9 with a 0.3 s step and duration 5, only 0.1 s
        // counts.
        to = std::max(from, _main.duration);
        ends = true;
      }
      if (_firstStep && to <= from) to = from + 1e-6f;  // a zero step still fires the bursts at time 0
      if (_emission.enabled) {
        EmitBursts(from, to);
        // The fraction is carried over: a rate of 10 at 0.016 s adds 0.16 a step, so the seventh
        // step reaches 1.12, emits one and keeps 0.12.
        _emitCarry += _emission.rateOverTime * std::max(0.f, to - from);
        const int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
      }
      _firstStep = false;
      _time = to;
      if (_main.loop && _main.duration > 0.f) _time = std::fmod(_time, _main.duration);
      if (ends) _emitting = false;
    }
  }
  // Motion for every particle, emitting or not; the expired go, and a stopped system left empty is done.
  const Vector3 gravity = Vector3(0.f, -9.81f, 0.f) * _main.gravityModifier;
  for (Particle& p : _particles) {
    // Particles born in this step age and move by the whole step too. Velocity changes before
    // position, so gravity already counts in this step's move.
    p.age += deltaTime;
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
  }
  _particles.erase(
      std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      _particles.end());
  // Requiring _playing raises the stop action once per play, and not for particles that Emit added
  // to a stopped system.
  if (_playing && !_emitting && _particles.empty()) {
    _playing = false;
    _stopPending = true;
  }
}

}  // namespace platform
