// The qorvin executable in its window, end to end: the demo scene as the first scene, a screenshot, a clean exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "platform/render/Window.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

TEST(QorvinWindowTest, WritesTheScreenshotOfItsWindowAndGoesOnToTheEnd) {
  std::string why;
  if (!Window::DisplayAvailable(why)) {
    std::cout << "window tests skipped: " << why << std::endl;
    GTEST_SKIP() << why;
  }
  test::TempDir dir;
  const std::string shot = dir.str() + "/window.png";
  const auto r =
      test::RunCommand(std::string(QV_QORVIN_EXE) + " --resources " + test::FixturesDir() + "/demo --data-dir " +
                       dir.str() + " --screenshot " + shot + " --screenshot-at 0.5 --seconds 3");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Screenshot written to " + shot), std::string::npos) << r.output;
  test::Pixels p;
  ASSERT_TRUE(test::LoadPng(shot, p)) << r.output;
  EXPECT_GT(p.height, p.width);
  EXPECT_NEAR(static_cast<double>(p.width) / p.height, 9.0 / 16.0, 0.01) << "a phone's shape";
  EXPECT_GT(p.DistinctColors(), 200u);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db")) << "the store was opened as in any run";
}

}  // namespace
}  // namespace platform
