#pragma once
// A component that writes every lifecycle step it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace platform::test {

std::vector<std::string>& Journal();

class Probe : public Component {
 public:
  explicit Probe(std::string l = "probe") : label(std::move(l)) {}
  std::string label;
  float speed = 1.f;
  Ref<GameObject> target;
  Ref<Probe> buddy;
  int order = 0;
  int updates = 0;

  int ExecutionOrder() const override { return order; }
  void Fields(FieldVisitor& v) override {
    v("label", label);
    v("speed", speed);
    v("target", target);
    v("buddy", buddy);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const char* step) { Journal().push_back(label + ":" + step); }
};

// A probe that runs before the default order, as the hub does.
class EarlyProbe : public Probe {
 public:
  using Probe::Probe;
  int ExecutionOrder() const override { return -100; }
};

void RegisterProbeTypes();
// Journal entries that contain step, in order.
std::vector<std::string> Steps(const std::string& step);

}  // namespace platform::test
