#pragma once
// A test hub with the core managers and the analytics, request, attribution and A/B managers, built from
// a small template so each test sets the config before anything wakes; and a real HTTP peer on 127.0.0.1.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {
class AnalyticsManager;
class RequestManager;
class ABTestingManager;
class MmpManager;
class TenjinManager;
class QVDataManager;
}  // namespace Qorvin::Tessarel

namespace Qorvin::Tessarel::test {

class HubTest : public platform::test::EngineTest {
 protected:
  HubTest();
  ~HubTest() override;

  // Builds the hub inactive, lets configure change its config, then wakes it (scene start comes next frame).
  // withAds adds the ads manager, whose full-screen ads the frame accounting watches.
  QVManager& BuildHub(const std::function<void(QVConfig&)>& configure = {}, bool withAds = false);
  // One frame of 1/60 s with a short real pause, so the HTTP peer and SDK threads get time.
  void Frame();
  // Frames until done holds; false when it never did (bounded: about five seconds).
  bool FramesUntil(const std::function<bool()>& done);

  QVManager* hub() const { return _hub.get(); }
  AnalyticsManager* analytics() const;
  RequestManager* requests() const;
  ABTestingManager* abTesting() const;
  MmpManager* mmp() const;
  TenjinManager* tenjin() const;
  QVDataManager* data() const;

  platform::test::TempDir dataDir;

 private:
  platform::Ref<QVManager> _hub;
};

using platform::test::LocalServer;
using platform::test::ReceivedRequest;
using platform::test::RefusedPort;

// The attribution key the test hub's template carries.
inline constexpr const char* kTestApiKey = "K3Y4TESTS0NLYABCDEFGHIJKLMNOPQ12";

}  // namespace Qorvin::Tessarel::test
