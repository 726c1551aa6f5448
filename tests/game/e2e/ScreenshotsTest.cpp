// tools/screenshots.sh with the built executable, into a temporary folder: every picture is written at the phone
// size, shows a picture rather than one flat colour, and differs from the others (a tap that found nothing would
// leave two pictures of the same screen).

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kShots[] = {"home",       "upgrade",        "settings",   "selection",
                                  "level-cone", "win-multiplier", "ad-rewarded"};

// Share of the window the most common colour covers.
double LargestColourShare(const platform::test::Pixels& p) {
  std::map<uint32_t, size_t> counts;
  size_t most = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    most = std::max(most, ++counts[uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]]);
  return static_cast<double>(most) / (static_cast<double>(p.width) * p.height);
}

TEST(ScreenshotsTest, EveryScreenIsWrittenAtPhoneSize) {
  platform::test::TempDir out;
  const auto r = platform::test::RunCommand(std::string(QV_SCREENSHOTS_SH) + " " + out.str() + " " + QV_QORVIN_EXE);
  if (r.code == 77) {
    std::cout << "window tests skipped: " << r.output << std::endl;  // CTest reads this line as "skipped"
    GTEST_SKIP() << r.output;
  }
  ASSERT_EQ(r.code, 0) << r.output;

  std::vector<platform::test::Pixels> pictures;
  for (const char* shot : kShots) {
    platform::test::Pixels p;
    ASSERT_TRUE(platform::test::LoadPng((out.path() / (std::string(shot) + ".png")).string(), p)) << shot;
    EXPECT_EQ(p.width, 540) << shot;
    EXPECT_EQ(p.height, 960) << shot;
    EXPECT_LT(LargestColourShare(p), 0.8) << shot << " is mostly one colour";
    EXPECT_GT(p.DistinctColors(), 100u) << shot;
    pictures.push_back(std::move(p));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i].rgba, pictures[j].rgba) << kShots[i] << " and " << kShots[j] << " are the same picture";
}

}  // namespace
