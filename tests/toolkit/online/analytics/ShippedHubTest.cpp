// The shipped hub template carries this module's managers wired together: the attribution manager waits
// inactive with its key, analytics reaches it, and a background sends the report to the --api-base origin.

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RegisterToolkitTypes.h"
#include "toolkit/online/RequestManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// Takes the hub from the shipped resources instead of BuildHub, so the references checked are the
// template's own.
class ShippedHubTest : public HubTest {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(platform::test::ResourcesDir());
    platform::Application::SetSetting("api-base", server.origin());
  }
  void TearDown() override {
    engine.reset();
    server.Stop();
  }
  LocalServer server;
};

TEST_F(ShippedHubTest, ManagersAreWiredAndTheReportGoesToTheApiBase) {
  platform::GameObject* hubTemplate = platform::Resources::LoadTemplate("QVManager");
  ASSERT_NE(hubTemplate, nullptr);
  platform::GameObject* root = engine->Instantiate(*hubTemplate);
  ASSERT_NE(root, nullptr);
  auto* hub = root->GetComponent<QVManager>();
  // Instantiating alone makes this hub the shared instance; no frame has run yet.
  ASSERT_EQ(QVManager::instance.get(), hub);
  MmpManager* mmp = hub->mmpManager.get();
  ASSERT_NE(mmp, nullptr);
  ASSERT_NE(hub->analyticsManager.get(), nullptr);
  ASSERT_NE(hub->requestManager.get(), nullptr);
  ASSERT_NE(hub->abTestingManager.get(), nullptr);
  TenjinManager* tenjin = mmp->tenjinManager.get();
  ASSERT_NE(tenjin, nullptr);
  // The reference is wired although its object is switched off.
  EXPECT_FALSE(tenjin->gameObject().activeSelf());
  EXPECT_EQ(mmp->mmps().size(), 1u);

  // Only the key's form is checked, 32 upper-case letters or digits, so the test does not repeat
  // its value. The cast in the loop is needed because the <cctype> functions are undefined for
  // negative char values.
  const std::string key = TenjinManager::API_KEY();
  EXPECT_EQ(key.size(), 32u);
  for (char c : key)
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));

  for (int i = 0; i < 3; ++i) Frame();
  engine->Pause(true);
  // Runs frames while it waits for the peer to count the report, so the index 0 used below exists.
  ASSERT_TRUE(FramesUntil([&] { return server.count() >= 1; }));
  const auto received = server.received();
  EXPECT_EQ(received[0].path, "/v6/analytics/session");
  const auto body = nlohmann::ordered_json::parse(received[0].body);
  // This test sets no configuration of its own, so the game key comes from what the template ships
  // with.
  EXPECT_EQ(body["game_key"], "qvstl7104");
  EXPECT_EQ(body["session"]["mmp"], "TENJIN");
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
