/*
 * Keeps one process-wide list of "label:step" strings that probes append to, registers both probe
 * types by name, and picks out the entries for one step.
 */
#include "tests/platform/engine/Probe.h"

#include "platform/engine/ComponentRegistry.h"

namespace platform::test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void RegisterProbeTypes() {
  ComponentRegistry::Register<Probe>("Probe");
  ComponentRegistry::Register<EarlyProbe>("EarlyProbe");
}

std::vector<std::string> Steps(const std::string& step) {
  std::vector<std::string> out;
  // The step must follow a colon, so "Enable" does not match "probe:OnEnable"; the strict size
  // test keeps that index from wrapping below zero.
  for (const auto& e : Journal())
    if (e.size() > step.size() && e.compare(e.size() - step.size(), step.size(), step) == 0 &&
        e[e.size() - step.size() - 1] == ':')
      out.push_back(e);
  return out;
}

}  // namespace platform::test
