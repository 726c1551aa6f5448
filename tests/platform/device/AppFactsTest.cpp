/*
 * Checks the facts the platform reports about the device, the app, UUIDs and UTC time, with their
 * real sources and with values set by a test. The classes are used through static calls, so a
 * value set in one test would be seen by the next. The fixture's destructor therefore restores all
 * four, and tests can set values freely without cleaning up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UtcClock.h"
#include "platform/device/Uuid.h"

namespace platform {
namespace {

// Text matches a pattern where 'h' is a lower-case hex digit, 'v' one of 8, 9, a, b; other characters as is.
bool Matches(const std::string& text, const std::string& pattern) {
  // Must come first: the loop uses one index for both strings.
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    // Picks the rule from the pattern character and returns false on the first mismatch. With 'v'
    // the text "a" passes and "c" fails, although both are hex digits; with '4' or '-' the text
    // must have just that character. Upper-case hex fails.
    if (pattern[i] == 'h'   ? !hex
        : pattern[i] == 'v' ? std::string("89ab").find(c) == std::string::npos
                            : c != pattern[i])
      return false;
  }
  return true;
}

class AppFactsTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so one broken test does not pass its values on to others.
  ~AppFactsTest() override {
    DeviceInfo::ResetOverrides();
    AppInfo::ResetOverrides();
    UtcClock::UseSystem();
    Uuid::SetGenerator(nullptr);
  }
};

TEST_F(AppFactsTest, DeviceFactsComeFromTheSystemAndStayStable) {
  const std::string id = DeviceInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(Matches(id, std::string(32, 'h'))) << id;
  EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
  EXPECT_FALSE(DeviceInfo::deviceModel().empty());
  // rfind with position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Linux ", 0), 0u) << DeviceInfo::operatingSystem();
  EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
  EXPECT_GE(DeviceInfo::processorCount(), 1);
  // Zero is accepted for the frequency, unlike memory size and processor count, which must be
  // positive.
  EXPECT_GE(DeviceInfo::processorFrequency(), 0);
  EXPECT_FALSE(DeviceInfo::processorType().empty());
}

TEST_F(AppFactsTest, EveryDeviceFactCanBeSetAndReset) {
  // Read before any override, so the last check can tell a true reset from a leftover value.
  const std::string systemId = DeviceInfo::deviceUniqueIdentifier();
  DeviceInfo::SetDeviceUniqueIdentifier("device-1");
  DeviceInfo::SetDeviceModel("Pixel 7");
  DeviceInfo::SetOperatingSystem("Android OS 14 / API-34");
  DeviceInfo::SetSystemMemorySize(7680);
  DeviceInfo::SetProcessorCount(8);
  DeviceInfo::SetProcessorFrequency(2850);
  DeviceInfo::SetProcessorType("ARM64 FP ASIMD AES");
  EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), "device-1");
  EXPECT_EQ(DeviceInfo::deviceModel(), "Pixel 7");
  EXPECT_EQ(DeviceInfo::operatingSystem(), "Android OS 14 / API-34");
  EXPECT_EQ(DeviceInfo::systemMemorySize(), 7680);
  EXPECT_EQ(DeviceInfo::processorCount(), 8);
  EXPECT_EQ(DeviceInfo::processorFrequency(), 2850);
  EXPECT_EQ(DeviceInfo::processorType(), "ARM64 FP ASIMD AES");
  DeviceInfo::ResetOverrides();
  EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), systemId);
}

TEST_F(AppFactsTest, AppFactsComeFromTheBuildAndReleaseIsTheDefault) {
  EXPECT_EQ(AppInfo::version(), QV_EXPECTED_VERSION);
  EXPECT_EQ(AppInfo::bundleIdentifier(), QV_EXPECTED_BUNDLE_ID);
  EXPECT_EQ(AppInfo::installMode(), InstallMode::Store);
  EXPECT_EQ(AppInfo::installModeText(), "store");

  // The setter is a shortcut that works through the install mode: true selects DeveloperBuild and
  // false goes back to Store.
  AppInfo::SetDeveloperBuild(true);
  EXPECT_EQ(AppInfo::installMode(), InstallMode::DeveloperBuild);
  EXPECT_EQ(AppInfo::installModeText(), "developer");
  AppInfo::SetDeveloperBuild(false);
  EXPECT_EQ(AppInfo::installModeText(), "store");

  AppInfo::SetVersion("1.4");
  AppInfo::SetBundleIdentifier("com.example.other");
  AppInfo::SetInstallerName("com.android.vending");
  AppInfo::SetDebugBuild(true);
  AppInfo::SetInstallMode(InstallMode::Editor);
  EXPECT_EQ(AppInfo::version(), "1.4");
  EXPECT_EQ(AppInfo::bundleIdentifier(), "com.example.other");
  EXPECT_EQ(AppInfo::installerName(), "com.android.vending");
  EXPECT_TRUE(AppInfo::isDebugBuild());
  EXPECT_EQ(AppInfo::installModeText(), "editor");
  AppInfo::ResetOverrides();
  EXPECT_EQ(AppInfo::version(), QV_EXPECTED_VERSION);
  EXPECT_EQ(AppInfo::installerName(), "");
}

TEST_F(AppFactsTest, ADeveloperBuildIsADeveloperOrEditorInstallOrADebugBuild) {
  struct Case {
    InstallMode mode;
    bool debug, developer;
  };
  // Either condition is enough: a debug build counts even with a Store install, while Unknown
  // without debug does not.
  const Case cases[] = {
      {InstallMode::Store, false, false},         {InstallMode::Unknown, false, false},
      {InstallMode::DeveloperBuild, false, true}, {InstallMode::Editor, false, true},
      {InstallMode::Store, true, true},
  };
  for (const auto& c : cases) {
    // Both inputs are set in each round, so no case depends on the one before.
    AppInfo::SetInstallMode(c.mode);
    AppInfo::SetDebugBuild(c.debug);
    EXPECT_EQ(AppInfo::isDeveloperBuild(), c.developer) << static_cast<int>(c.mode) << " debug " << c.debug;
  }
}

TEST_F(AppFactsTest, UuidsAreRandomVersionFour) {
  // The fixed 4 is the UUID's version digit, and 'v' stands where the variant bits limit the digit
  // to four values.
  const std::string form = "hhhhhhhh-hhhh-4hhh-vhhh-hhhhhhhhhhhh";
  // A set drops duplicates, so a size of 500 at the end means that no id came twice.
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string id = Uuid::NewV4();
    ASSERT_TRUE(Matches(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 500u);
  // The generator's text is handed out as it is. The fixture goes back to the built-in generator
  // by setting nullptr.
  Uuid::SetGenerator([] { return std::string("00000000-0000-4000-8000-000000000000"); });
  EXPECT_EQ(Uuid::NewV4(), "00000000-0000-4000-8000-000000000000");
}

TEST_F(AppFactsTest, UtcClockWritesIsoTextAndCanBePinned) {
  using namespace std::chrono;
  // 2024-02-29 23:59:59.123 UTC, a leap day just before midnight.
  const UtcClock::TimePoint leap{milliseconds(1709251199123LL)};
  EXPECT_EQ(UtcClock::IsoText(leap), "2024-02-29T23:59:59.123Z");
  UtcClock::SetFixed(leap);
  // Whole seconds are cut down, not rounded: the 123 ms are dropped.
  EXPECT_EQ(UtcClock::UnixSeconds(), 1709251199);
  // 123 + 877 ms fill the second, which carries through minute, hour, day and month from 29
  // February to 1 March.
  UtcClock::Advance(milliseconds(877));
  EXPECT_EQ(UtcClock::IsoText(UtcClock::Now()), "2024-03-01T00:00:00.000Z");
  EXPECT_EQ(UtcClock::UnixMilliseconds(), 1709251200000LL);
  UtcClock::UseSystem();
  // Strictly later than the pinned time, so a clock still fixed there would fail.
  EXPECT_GT(UtcClock::UnixSeconds(), 1709251200);
}

}  // namespace
}  // namespace platform
