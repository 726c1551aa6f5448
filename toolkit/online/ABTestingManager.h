#pragma once
// Puts each install into one A/B-test sample, once: drawn at random among "control" and the config's
// samples, stored for good (the empty text when none applies), and asked about by name.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class ABTestingManager : public BaseManager {
 public:
  // The player's sample, drawn on first need; the forced sample replaces it in debug builds.
  std::string GetPlayerSample();
  // The player's sample is exactly ConvertSample(sampleName); answers are kept for the run.
  bool IsPlayerSample(const std::string& sampleName);
  // The player's sample starts with the current version and "-" and contains sampleName.
  bool IsPlayerSampleContains(std::string_view sampleName);
  // version + "-" + the trimmed sample, or the trimmed sample alone with allVersion.
  std::string ConvertSample(std::string_view sample, bool allVersion = false) const;

  // "control" and the configured samples in stored form; empty when none is configured.
  std::vector<std::string> GetABSamples() const;
  float GetABPercent() const;
  // Draws and stores a sample unless one is stored already.
  void GenerateSample();
  // Stores the text (the empty text too); with none, deletes the stored sample.
  void SetSample(const std::optional<std::string>& sample);
  std::string GetSample() const;
  bool IsSample() const;

  // The source of the draw: a uniform value in [0, 1] (tests inject one; empty restores the engine's).
  static void SetRandomSource(std::function<float()> source);

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;

 private:
  std::map<std::string, bool> _results;
  std::optional<std::string> _sample;
};

}  // namespace Qorvin::Tessarel
