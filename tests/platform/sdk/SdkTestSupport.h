#pragma once
// A headless engine with the SDK stand-ins, their journal in a temporary data folder.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/EventJournal.h"
#include "platform/engine/Application.h"
#include "platform/sdk/Sdk.h"
#include "tests/support/TestSupport.h"

namespace platform::test {

class SdkTest : public EngineTest {
 protected:
  SdkTest() {
    Application::SetPersistentDataPath(dataDir.str());
    Sdk::SetDefaultAdNetwork(AdNetworkSettings{});
  }

  // Journal lines of one SDK, parsed.
  std::vector<nlohmann::json> Journal(const std::string& sdk) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : EventJournal::ReadLines()) {
      auto j = nlohmann::json::parse(line);
      if (j["sdk"] == sdk) out.push_back(j);
    }
    return out;
  }

  TempDir dataDir;
};

}  // namespace platform::test
