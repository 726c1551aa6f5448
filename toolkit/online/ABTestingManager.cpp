#include "toolkit/online/ABTestingManager.h"

#include "platform/device/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {
namespace {

std::function<float()>& RandomSource() {
  static std::function<float()> source;
  return source;
}

float DrawValue() { return RandomSource() ? RandomSource()() : platform::Random::value(); }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

void ABTestingManager::SetRandomSource(std::function<float()> source) { RandomSource() = std::move(source); }

int ABTestingManager::ExecutionOrder() const { return ExecutionOrders::ABTestingManager; }

void ABTestingManager::Awake() {
  if (QVManager* hub = qvManager()) hub->abTestingManager = this;
}

void ABTestingManager::Start() {
  const QVManager* hub = qvManager();
  if (hub && hub->qvConfig && hub->qvConfig->ABDebugLog) platform::Log::Info("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
  const std::string trimmed(Trim(sample));
  if (allVersion) return trimmed;
  const QVManager* hub = qvManager();
  const int version = hub && hub->qvConfig ? hub->qvConfig->ABVersion : 1;
  return std::to_string(version) + "-" + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  const QVManager* hub = qvManager();
  std::vector<std::string> samples;
  if (!hub || !hub->qvConfig || hub->qvConfig->ABSamples.empty()) return samples;
  samples.push_back(ConvertSample("control"));
  for (const std::string& sample : hub->qvConfig->ABSamples) samples.push_back(ConvertSample(sample));
  return samples;
}

float ABTestingManager::GetABPercent() const { return 1.0f / static_cast<float>(GetABSamples().size()); }

void ABTestingManager::GenerateSample() {
  if (IsSample()) return;  // drawn once per install, whatever the settings say later
  const std::vector<std::string> samples = GetABSamples();
  const float r = DrawValue();
  std::string choice;
  if (!samples.empty()) {
    const float percent = GetABPercent();
    for (size_t i = 0; i < samples.size(); ++i) {
      if (r < percent * static_cast<float>(i + 1)) {
        choice = samples[i];
        break;
      }
    }
  }
  SetSample(choice);
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
  const QVManager* hub = qvManager();
  if (!hub || !hub->dataManager) return;
  if (sample)
    hub->dataManager->SetPlayerSample(*sample);
  else if (hub->dataManager->HasPlayerSample())
    hub->dataManager->DeletePlayerSample();
}

std::string ABTestingManager::GetSample() const {
  const QVManager* hub = qvManager();
  return hub && hub->dataManager ? hub->dataManager->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
  const QVManager* hub = qvManager();
  return hub && hub->dataManager && hub->dataManager->HasPlayerSample();
}

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  _sample = GetSample();
  const QVManager* hub = qvManager();
  const bool debugBuild =
      platform::AppInfo::isDebugBuild() || platform::AppInfo::installMode() == platform::InstallMode::Editor;
  // The forced sample is for trying a sample out; it is never stored.
  if (debugBuild && hub && hub->qvConfig && !hub->qvConfig->ABForcedSample.empty())
    _sample = ConvertSample(hub->qvConfig->ABForcedSample);
  return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& sampleName) {
  if (auto it = _results.find(sampleName); it != _results.end()) return it->second;
  const bool answer = GetPlayerSample() == ConvertSample(sampleName);
  _results.emplace(sampleName, answer);
  return answer;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view sampleName) {
  const std::string sample = GetPlayerSample();
  const std::string versionPrefix = ConvertSample("");
  return sample.starts_with(versionPrefix) && sample.find(sampleName) != std::string::npos;
}

}  // namespace Qorvin::Tessarel
