// The banner: its creation with and without a pre-bid, the backdrop and its colour rule.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/toolkit/online/ads/AdsTestSupport.h"

namespace Qorvin::Tessarel::test {
namespace {

using Override = AdsManager::BooleanOverride;

// Collects from the SDK's call record, oldest first, so tests can check the order of calls as well
// as their presence. The match is a substring: any recorded name containing "Banner" is taken.
std::vector<std::string> BannerCalls() {
  std::vector<std::string> names;
  for (const auto& r : platform::Sdk::SimulatedMediation()->record().calls())
    if (r.name.find("Banner") != std::string::npos) names.push_back(r.name);
  return names;
}

class BannerTest : public AdsTest {
 protected:
  // The base constructor has already run and left UseBanners false, so this body has to switch it
  // back on.
  BannerTest() {
    config->UseBanners = true;
    config->AndroidBanner = kBanner;
  }
};

TEST_F(BannerTest, WithoutPreBidTheBannerIsCreatedAtTheBottomCentreAndShown) {
  Boot();
  EXPECT_FALSE(BackdropShown()) << "hidden until the SDK is ready";
  Ready();
  // The whole list is compared, so an extra call or a changed order fails as surely as a missing
  // one.
  EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"CreateBanner", "SetBannerPlacement", "ShowBanner"}));
  EXPECT_EQ(max().record().Last("CreateBanner")->arg("position"), "bottom-center");
  EXPECT_EQ(max().record().Last("SetBannerPlacement")->arg("placement"), "MY_BANNER_PLACEMENT");
  EXPECT_TRUE(max().IsBannerShown(kBanner));
  EXPECT_TRUE(BackdropShown());
  EXPECT_EQ(backdrop->color(), platform::Color::white());
  EXPECT_EQ(bids().record().Count("CreateBannerAdRequest"), 0);
}

struct BannerBidCase {
  const char* name;
  bool bidSucceeds;
  const char* extraKey;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const BannerBidCase& c, std::ostream* os) { *os << c.name; }

class BannerPreBid : public BannerTest, public ::testing::WithParamInterface<BannerBidCase> {};

TEST_P(BannerPreBid, TheShowIsKeptUntilTheBidAnswerCreatesTheBanner) {
  const BannerBidCase& c = GetParam();
  config->AmazonAndroidBanner = "amazon-banner";
  Boot();
  Ready();
  // Asserted rather than expected, because the next line indexes the list and an empty one would
  // be undefined behaviour.
  ASSERT_EQ(bids().requestsInFlight().size(), 1u);
  const auto request = bids().requestsInFlight()[0];
  EXPECT_EQ(request->kind(), platform::PreBidAdKind::Banner);
  EXPECT_EQ(request->width(), 320);
  EXPECT_EQ(request->height(), 50);
  EXPECT_EQ(request->slotId(), "amazon-banner");
  EXPECT_EQ(bids().record().Count("LoadAd"), 1);
  EXPECT_EQ(BannerCalls(), std::vector<std::string>{"ShowBanner"}) << "asked before the banner exists";
  EXPECT_TRUE(BackdropShown());

  // Both outcomes have to end in the same list of calls; a refused bid still creates the banner,
  // and only the key of the extra parameter differs.
  if (c.bidSucceeds)
    bids().InjectSuccess(request, platform::PreBidResponse{"amazon-banner", 320, 50, "bid-9", "p-9"});
  else
    bids().InjectFailure(request, platform::PreBidError{2, "no bid", "amazon-banner"});
  Frames(2);
  // The bid answer is attached before CreateBanner. No second ShowBanner follows, so the banner is
  // visible only because of the one asked for before it existed.
  EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"ShowBanner", "SetBannerLocalExtraParameter", "CreateBanner",
                                                     "SetBannerPlacement"}));
  EXPECT_EQ(max().record().Last("SetBannerLocalExtraParameter")->arg("key"), c.extraKey);
  EXPECT_TRUE(max().localExtraParameter(AdFormat::Banner, kBanner, c.extraKey).has_value());
  EXPECT_TRUE(max().IsBannerShown(kBanner));
  EXPECT_EQ(bids().record().Count("CreateBannerAdRequest"), 1) << "one banner bid per run";
  EXPECT_TRUE(bids().requestsInFlight().empty());
}

// The generator's names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, BannerPreBid,
                         ::testing::Values(BannerBidCase{"Bid", true, "amazon_ad_response"},
                                           BannerBidCase{"NoBid", false, "amazon_ad_error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing answers the bid started by Ready, so it is still in flight when the second one is
// requested by hand.
TEST_F(BannerTest, ASecondBannerBidStopsTheFirstOnesFetching) {
  config->AmazonAndroidBanner = "amazon-banner";
  Boot();
  Ready();
  ads->RequestAmazonBanner();
  EXPECT_EQ(bids().record().Count("DestroyFetchManager"), 1);
  EXPECT_EQ(bids().record().Count("CreateBannerAdRequest"), 2);
  ASSERT_EQ(bids().requestsInFlight().size(), 1u) << "the first one stopped";
  // The manager must hold the surviving request, not the one whose fetching was stopped.
  EXPECT_EQ(ads->bannerAdRequest, bids().requestsInFlight()[0]);
}

TEST_F(AdsTest, BannersOffMeansNoBannerAndTheWarningOnHide) {
  config->UseBanners = false;
  // A unit is configured, so the UseBanners switch alone has to keep the banner away.
  config->AndroidBanner = kBanner;
  Boot();
  Ready();
  EXPECT_TRUE(BannerCalls().empty());
  EXPECT_FALSE(BackdropShown());
  // Cleared here so that the count of two covers just the pair of HideBanner calls: one warning
  // each, for hiding and for showing.
  log.Clear();
  ads->HideBanner(true);
  ads->HideBanner(false);
  EXPECT_EQ(log.Count("[Tessarel][CONFIG][Ads] not init"), 2);
  EXPECT_TRUE(BannerCalls().empty());
  EXPECT_FALSE(BackdropShown());
}

TEST_F(BannerTest, WithoutBannerUnitTheBackdropTakesItsColourButStaysHidden) {
  config->AndroidBanner.clear();
  config->TransparentBannerBackground = true;
  Boot();
  // Red is a colour the rule does not produce, so finding clear afterwards proves that Ready
  // painted the backdrop even without a banner to show.
  backdrop->SetColor(platform::Color::red());
  Ready();
  EXPECT_EQ(backdrop->color(), platform::Color::clear());
  EXPECT_FALSE(BackdropShown());
  EXPECT_TRUE(BannerCalls().empty());
  EXPECT_FALSE(ads->isEnableBanner());
}

TEST_F(BannerTest, HideAndShowMoveTheBannerAndItsBackdropTogether) {
  Boot();
  Ready();
  ads->HideBanner(true);
  EXPECT_FALSE(max().IsBannerShown(kBanner));
  EXPECT_FALSE(BackdropShown());
  ads->HideBanner(false);
  EXPECT_TRUE(max().IsBannerShown(kBanner));
  EXPECT_TRUE(BackdropShown());
}

// One row is two steps: the setting and onTemplate decide the colour expected at Ready, then
// assigned replaces the override and afterAssign is the colour that must follow.
struct ColourCase {
  const char* name;
  bool transparentBackground;
  Override onTemplate;
  platform::Color atStart;
  Override assigned;
  platform::Color afterAssign;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class BannerColour : public BannerTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(BannerColour, BackdropIsClearOrWhiteByTheRule) {
  const ColourCase& c = GetParam();
  config->TransparentBannerBackground = c.transparentBackground;
  Boot();
  ads->SetBannerTransparencyOverride(c.onTemplate);
  // Painted after the override call, so a colour set by that call cannot pass for the one set at
  // Ready.
  backdrop->SetColor(platform::Color::red());
  Ready();
  EXPECT_EQ(backdrop->color(), c.atStart);
  // No frame runs before the checks, so the backdrop has to be repainted within this call.
  ads->SetBannerTransparencyOverride(c.assigned);
  EXPECT_EQ(ads->bannerTransparencyOverride(), c.assigned);
  EXPECT_EQ(backdrop->color(), c.afterAssign);
}

// True gives clear, False gives white, and NoOverride falls back to the setting. In
// TemplateOverrideWhite the setting asks for transparent, False makes the start white, and going
// back to NoOverride turns the backdrop clear.
INSTANTIATE_TEST_SUITE_P(
    Rule, BannerColour,
    ::testing::Values(ColourCase{"WhiteByDefault", false, Override::NoOverride, platform::Color::white(),
                                 Override::True, platform::Color::clear()},
                      ColourCase{"ClearBySetting", true, Override::NoOverride, platform::Color::clear(),
                                 Override::False, platform::Color::white()},
                      ColourCase{"TemplateOverrideClear", false, Override::True, platform::Color::clear(),
                                 Override::NoOverride, platform::Color::white()},
                      ColourCase{"TemplateOverrideWhite", true, Override::False, platform::Color::white(),
                                 Override::NoOverride, platform::Color::clear()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Qorvin::Tessarel::test
