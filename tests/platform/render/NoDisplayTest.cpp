// Without a display the window front end says so and the program stops, instead of crashing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Window.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// Strips everything that could lead SDL to a display.
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";

TEST(NoDisplayTest, QorvinWithoutHeadlessSaysThereIsNoDisplayAndFails) {
  test::TempDir data;
  const auto r =
      test::RunCommand(std::string(kNoDisplay) + QV_QORVIN_EXE + " --data-dir " + data.str() + " --seconds 1");
  EXPECT_GT(r.code, 0) << "a clean non-zero exit, not a crash: " << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(NoDisplayTest, HeadlessRunNeedsNoDisplay) {
  test::TempDir data;
  const auto r =
      test::RunCommand(std::string(kNoDisplay) + QV_QORVIN_EXE + " --headless --frames 3 --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(NoDisplayTest, WindowRefusesSdlsOffscreenFallback) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string why;
  EXPECT_FALSE(Window::DisplayAvailable(why));
  EXPECT_NE(why.find("--headless"), std::string::npos) << why;
  std::string error;
  EXPECT_EQ(Window::Open("test", error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
