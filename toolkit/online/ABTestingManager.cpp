/*
 * Settles the install's sample on first need and answers questions about it. GetPlayerSample has
 * GenerateSample draw and store one if none is stored, reads the stored text back, lets a debug
 * build replace it, and keeps the result in _sample. Once that is filled, it no longer reads the
 * store. Names pass through ConvertSample on both the drawing and the asking side, so the two
 * forms match.
 */
#include "toolkit/online/ABTestingManager.h"

#include "platform/device/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Strings.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {
namespace {

// One source shared by all instances, built on first use; while it is empty, DrawValue falls back
// to the engine's random value.
std::function<float()>& RandomSource() {
  static std::function<float()> source;
  return source;
}

float DrawValue() { return RandomSource() ? RandomSource()() : platform::Random::value(); }

}  // namespace

void ABTestingManager::SetRandomSource(std::function<float()> source) { RandomSource() = std::move(source); }

int ABTestingManager::ExecutionOrder() const { return ExecutionOrders::ABTestingManager; }

void ABTestingManager::Awake() { RegisterOnHub(this); }

void ABTestingManager::Start() {
  const QVConfig* config = HubConfig();
  // With the debug log on, this call also triggers the draw and stores it at start-up.
  if (config && config->ABDebugLog) platform::Log::Info("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
  const std::string trimmed(platform::Trim(sample));
  if (allVersion) return trimmed;
  const QVConfig* config = HubConfig();
  // Version 1 stands in when there is no config. With version 2, " blue " becomes "2-blue".
  const int version = config ? config->ABVersion : 1;
  return std::to_string(version) + "-" + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  const QVConfig* config = HubConfig();
  std::vector<std::string> samples;
  if (!config || config->ABSamples.empty()) return samples;
  samples.push_back(ConvertSample("control"));
  for (const std::string& sample : config->ABSamples) samples.push_back(ConvertSample(sample));
  return samples;
}

// Two configured samples plus control make three entries, so each slice is one third.
float ABTestingManager::GetABPercent() const { return 1.0f / static_cast<float>(GetABSamples().size()); }

void ABTestingManager::GenerateSample() {
  if (IsSample()) return;  // drawn once per install, whatever the settings say later
  const std::vector<std::string> samples = GetABSamples();
  const float r = DrawValue();
  std::string choice;
  // Equal slices of [0, 1] in the samples' order, control first; r falls in one of them.
  if (!samples.empty()) {
    const float percent = GetABPercent();
    for (size_t i = 0; i < samples.size(); ++i) {
      // With three samples, r = 0.5 fails against 0.33 and passes against 0.67, which picks the
      // first configured sample.
      if (r < percent * static_cast<float>(i + 1)) {
        choice = samples[i];
        break;
      }
    }
  }
  // The string converts to a filled optional, so even an empty choice is stored instead of
  // deleting the entry.
  SetSample(choice);
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
  QVDataManager* data = Sibling<QVDataManager>();
  if (!data) return;
  if (sample)
    data->SetPlayerSample(*sample);
  else if (data->HasPlayerSample())
    data->DeletePlayerSample();
}

std::string ABTestingManager::GetSample() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data ? data->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data && data->HasPlayerSample();
}

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  _sample = GetSample();
  const QVConfig* config = HubConfig();
  const bool debugBuild =
      platform::AppInfo::isDebugBuild() || platform::AppInfo::installMode() == platform::InstallMode::Editor;
  // The forced sample is for trying a sample out; it is never stored.
  if (debugBuild && config && !config->ABForcedSample.empty()) _sample = ConvertSample(config->ABForcedSample);
  return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& sampleName) {
  if (auto it = _results.find(sampleName); it != _results.end()) return it->second;
  // The whole text must match, version included: "blue" under version 2 matches only "2-blue".
  const bool answer = GetPlayerSample() == ConvertSample(sampleName);
  _results.emplace(sampleName, answer);
  return answer;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view sampleName) {
  const std::string sample = GetPlayerSample();
  // Converting an empty name leaves just the version and dash, so a sample drawn under version 1
  // no longer counts once the config says 2.
  const std::string versionPrefix = ConvertSample("");
  return sample.starts_with(versionPrefix) && sample.find(sampleName) != std::string::npos;
}

}  // namespace Qorvin::Tessarel
