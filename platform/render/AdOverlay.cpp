/*
 * Paints the simulated mediation SDK's ads over the finished frame and keeps the touches that land
 * on them. Draw and OpaqueQuads read the SDK's state anew at each call, so nothing about an ad is
 * stored here; the only state is the map of touches the overlay has taken. A touch enters that map
 * in PointerDown, is claimed by PointerMove while it is there, and leaves it in PointerUp, which
 * turns a tap into a close or an ad click.
 */
#include "platform/render/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/detail/ScreenSpace.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

// Each creative gets a colour of its own, so one ad can be told from the next.
Color CreativeColor(const std::string& creative) {
  // A hash remainder of 90 gives hue 1.5, so x is 0.5, the second row (0.5, 1, 0) is picked and
  // the result is (0.5, 0.75, 0.25). std::hash promises equal values only within one run, so a
  // creative's colour may differ elsewhere.
  const float hue = static_cast<float>(std::hash<std::string>{}(creative) % 360) / 60.f;
  const float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
  const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  const auto& c = rgb[static_cast<int>(hue) % 6];
  // Keeps each channel between 0.25 and 0.75, apart from the black backdrop and the white text.
  return {0.25f + 0.5f * c[0], 0.25f + 0.5f * c[1], 0.25f + 0.5f * c[2], 1.f};
}

// Rounds up, so 4.2 reads "5 s" and a countdown with any time left never reads "0 s".
std::string SecondsText(double s) { return std::to_string(static_cast<int>(std::ceil(s))) + " s"; }

}  // namespace

bool AdOverlay::Covering() {
  const SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  return ads && ads->isFullscreenAdShowing();
}

// The tests must stay the same as Draw's: a quad listed here but left unpainted there would claim
// to hide what still shows.
std::vector<Quad> AdOverlay::OpaqueQuads(int width, int height) {
  std::vector<Quad> out;
  const SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  if (!ads) return out;
  for (const auto& banner : ads->banners())
    if (banner.shown && banner.loaded)
      out.push_back(detail::QuadOfRect(BannerRect(banner.position, width, height), height));
  if (ads->showingAd())
    out.push_back(detail::QuadOfRect({0.f, 0.f, static_cast<float>(width), static_cast<float>(height)}, height));
  return out;
}

void AdOverlay::Draw(GlRenderer& renderer, int width, int height) const {
  const SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  if (!ads) return;
  const float dp = AdPlacement::Dp(width, height);
  // The box is the rect in pixels and the scale is 1, so size is in screen pixels.
  const auto text = [&](const Rect& r, const std::string& s, float size, const Color& c, bool bold = false) {
    renderer.DrawTextRuns(detail::QuadOfRect(r, height), r.size(), {TextRun{s, c, size, bold}}, TextAlign::Center, 1.f);
  };
  const Color ink{0.1f, 0.1f, 0.1f, 1.f}, white = Color::white();

  for (const auto& banner : ads->banners()) {
    if (!banner.shown || !banner.loaded) continue;
    const Rect r = BannerRect(banner.position, width, height);
    renderer.DrawQuad(detail::QuadOfRect(r, height), {0.93f, 0.93f, 0.90f, 1.f});
    // Rects have y up, so this strip, dp thick, runs along the banner's top edge.
    renderer.DrawQuad(detail::QuadOfRect({r.x, r.y + r.height - dp, r.width, dp}, height), {0.6f, 0.6f, 0.6f, 1.f});
    text(r, "Banner ad \u00b7 " + ads->settings().networkName, 15.f * dp, ink);
  }

  // The banners are already drawn, so a full-screen ad covers them.
  const auto showing = ads->showingAd();
  if (!showing) return;
  const Layout l = LayoutFor(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A full-screen ad hides the game whole: nothing of the screen under it competes with its countdown.
  renderer.DrawQuad(detail::QuadOfRect({0.f, 0.f, w, h}, height), {0.f, 0.f, 0.f, 1.f});
  const Rect& c = l.creative;
  renderer.DrawQuad(detail::QuadOfRect(c, height), CreativeColor(showing->info.creativeIdentifier));
  const bool rewarded = showing->format == AdFormat::Rewarded;
  text({c.x, c.y + c.height * 0.62f, c.width, c.height * 0.2f}, rewarded ? "Rewarded ad" : "Interstitial ad", 30.f * dp,
       white, true);
  text({c.x, c.y + c.height * 0.48f, c.width, c.height * 0.1f}, showing->info.networkName, 18.f * dp, white);
  text({c.x, c.y + c.height * 0.08f, c.width, c.height * 0.1f}, "Tap to learn more", 16.f * dp, white);

  std::string countdown;
  if (showing->remainingSeconds > 0.0)
    countdown = (rewarded ? "Reward in " : "Ad ends in ") + SecondsText(showing->remainingSeconds);
  else
    countdown = rewarded ? (showing->rewardEarned ? "Reward earned" : "Ad finished") : "Ad finished";
  // The strip lies from 44 to 12 dp below the creative.
  text({0.f, c.y - 44.f * dp, w, 32.f * dp}, countdown, 18.f * dp, white);

  const Rect& b = l.closeButton;
  renderer.DrawQuad(detail::QuadOfRect(b, height), {0.2f, 0.2f, 0.2f, 0.95f});
  text(b, "\u00d7", 30.f * dp, white, true);
}

// The answer holds for the whole touch: PointerMove and PointerUp look only in the map, not at
// what lies under the finger by then.
bool AdOverlay::PointerDown(int pointerId, const Vector2& p) {
  const bool take = !AdPlacement::CoverAt(p).empty();
  if (take) _touches[pointerId] = p;
  return take;
}

bool AdOverlay::PointerMove(int pointerId, const Vector2& /*screenPoint*/) { return _touches.count(pointerId) > 0; }

bool AdOverlay::PointerUp(int pointerId, const Vector2& p) {
  auto it = _touches.find(pointerId);
  if (it == _touches.end()) return false;
  // Copied first, since erasing the entry ends the iterator's life.
  const Vector2 press = it->second;
  _touches.erase(it);
  SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  // The overlay still takes the release when the ad has gone since the press, or when the press
  // was on a banner.
  if (!ads || !ads->isFullscreenAdShowing()) return true;
  // A tap is down and up on the same thing.
  const Layout l = LayoutFor(Screen::width(), Screen::height());
  // The close button is tested first, so it wins wherever it overlaps the creative.
  if (l.closeButton.Contains(press) && l.closeButton.Contains(p))
    ads->CloseShowingAd();
  else if (l.creative.Contains(press) && l.creative.Contains(p))
    ads->ClickShowingAd();
  return true;
}

}  // namespace platform
