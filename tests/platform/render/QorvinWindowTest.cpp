// The qorvin executable in its window, end to end: the demo scene as the first scene, a screenshot, a clean exit;
// the game played from a script in the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/render/Window.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// Starts the built executable as a child process with a fresh data folder for each test, and
// judges it by its exit code, its output and the files it leaves. Screenshots are read back as
// Pixels, and RunScript feeds timed input from a file of JSON lines. Each test asks NoDisplay
// first and skips itself where no window can open.
bool NoDisplay() {
  std::string why;
  if (Window::DisplayAvailable(why)) return false;
  std::cout << "window tests skipped: " << why << std::endl;
  return true;
}

test::CommandResult RunScript(const test::TempDir& dir, const std::string& lines, const std::string& args) {
  const auto script = dir.path() / "script.jsonl";
  // The unnamed stream closes here, so the script is on disk before the program starts. A second
  // run in the same folder overwrites it.
  std::ofstream(script) << lines;
  return test::RunCommand(std::string(QV_QORVIN_EXE) + " --resources " + test::ResourcesDir() + " --data-dir " +
                          dir.str() + " --seed 7 --script " + script.string() + " " + args);
}

TEST(QorvinWindowTest, WritesTheScreenshotOfItsWindowAndGoesOnToTheEnd) {
  if (NoDisplay()) GTEST_SKIP();
  test::TempDir dir;
  const std::string shot = dir.str() + "/window.png";
  // The screenshot is due at 0.5 s of a 3 s run, so the program has to carry on well after writing
  // it.
  const auto r =
      test::RunCommand(std::string(QV_QORVIN_EXE) + " --resources " + test::FixturesDir() + "/demo --data-dir " +
                       dir.str() + " --screenshot " + shot + " --screenshot-at 0.5 --seconds 3");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Screenshot written to " + shot), std::string::npos) << r.output;
  test::Pixels p;
  // Stops the test on failure, since an unread image keeps a height of 0 and the ratio below would
  // divide by it.
  ASSERT_TRUE(test::LoadPng(shot, p)) << r.output;
  EXPECT_GT(p.height, p.width);
  // 9/16 is 0.5625, so ratios from 0.5525 to 0.5725 pass; 540 by 960 fits exactly.
  EXPECT_NEAR(static_cast<double>(p.width) / p.height, 9.0 / 16.0, 0.01) << "a phone's shape";
  // A blank or single-coloured frame would fail here.
  EXPECT_GT(p.DistinctColors(), 200u);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db")) << "the store was opened as in any run";
}

// The script plays on the window's clock: a tap reaches the game, screenshot lines write the window's frames,
// and pause and resume send the app to the background and back (each closes a session: two reports).
TEST(QorvinWindowTest, AScriptPlaysTheGameInTheWindow) {
  if (NoDisplay()) GTEST_SKIP();
  test::TempDir dir;
  test::LocalServer server;
  const std::string home = dir.str() + "/home.png", select = dir.str() + "/select.png";
  // The first picture is taken before the tap at 1 s, the second after the return from the
  // background at 2 s. The quit at 3 s ends the run; 20 s is only the upper bound. Paths go into
  // the JSON unescaped, so they must hold no quotes or backslashes.
  const auto r = RunScript(dir,
                           "{\"at\": 0.5, \"screenshot\": \"" + home +
                               "\"}\n"
                               "{\"at\": 1, \"tap\": \"MenuHome/bPlay\"}\n"
                               "{\"at\": 1.5, \"pause\": true}\n"
                               "{\"at\": 2, \"resume\": true}\n"
                               "{\"at\": 2.5, \"screenshot\": \"" +
                               select +
                               "\"}\n"
                               "{\"at\": 3, \"quit\": true}\n",
                           "--trace " + dir.str() + "/trace.jsonl --api-base " + server.origin() + " --seconds 20");
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream trace(dir.path() / "trace.jsonl");
  const std::string traced((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_NE(traced.find("\"state\":\"SelectPower\""), std::string::npos) << traced;
  test::Pixels a, b;
  ASSERT_TRUE(test::LoadPng(home, a)) << r.output;
  ASSERT_TRUE(test::LoadPng(select, b)) << r.output;
  EXPECT_NEAR(static_cast<double>(a.width) / a.height, 9.0 / 16.0, 0.01);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  // The sizes were just compared, so a difference here comes from the picture's content.
  EXPECT_NE(a.rgba, b.rgba) << "the selection screen is not Home";
  EXPECT_TRUE(server.WaitFor(2, 5)) << r.output;
  // The wait shows that two reports arrived; the exact count rules out a third.
  EXPECT_EQ(server.count(), 2u) << "one session closed by the background, one by the quit";
}

// A scripted screenshot that is not written makes the run fail, saying so.
TEST(QorvinWindowTest, AScriptedScreenshotNotWrittenFailsTheRun) {
  if (NoDisplay()) GTEST_SKIP();
  struct Case {
    const char* what;
    std::string lines;
    const char* args;
  };
  test::TempDir dir;
  // The first case reaches its time but has nowhere to write; the second is due at 5 s in a run of
  // 0.5 s, so its line never comes up.
  const Case cases[] = {
      {"a folder that does not exist", "{\"at\": 0.2, \"screenshot\": \"" + dir.str() + "/none/a.png\"}\n",
       "--seconds 1"},
      {"a run that ends before its time", "{\"at\": 5, \"screenshot\": \"" + dir.str() + "/late.png\"}\n",
       "--seconds 0.5"},
  };
  for (const Case& c : cases) {
    const auto r = RunScript(dir, c.lines, c.args);
    // Exactly 1, not just any failure, so that a crash with another code does not pass for the
    // reported error.
    EXPECT_EQ(r.code, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("1 of 1 scripted screenshots were not written"), std::string::npos) << c.what << "\n"
                                                                                                << r.output;
  }
}

}  // namespace
}  // namespace platform
