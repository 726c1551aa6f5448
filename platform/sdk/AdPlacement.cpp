/*
 * Computes where simulated ads sit on a screen of a given pixel size and tells which ad, if any,
 * covers a point. Sizes are multiples of Dp, and rects have y growing upwards. CoverAt tests
 * points against the same BannerRect that gives the banner's place.
 */
#include "platform/sdk/AdPlacement.h"

#include <algorithm>

#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Screen.h"

namespace platform {

// One density-independent pixel: a 9:16 portrait screen is 360 of them across, whatever its pixel count, so ads
// keep the size phones give them on any window.
float AdPlacement::Dp(int width, int height) {
  // 1080x1920 gives 3 pixels per unit; turned to 1920x1080 the height limits it, 607.5 / 360 =
  // 1.6875.
  return std::min(static_cast<float>(width), static_cast<float>(height) * 9.f / 16.f) / 360.f;
}

AdPlacement::Fullscreen AdPlacement::FullscreenFor(int width, int height) {
  const float dp = Dp(width, height), w = static_cast<float>(width), h = static_cast<float>(height);
  Fullscreen l;
  const float close = 44.f * dp, margin = 12.f * dp;
  l.closeButton = {w - margin - close, h - margin - close, close, close};
  // At 1080x1920 the creative is 936 wide, and 60% of the height (1152) wins over 1.5 times the
  // width (1404).
  const float cw = w - 48.f * dp, ch = std::min(h * 0.6f, cw * 1.5f);
  l.creative = {(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
  return l;
}

Rect AdPlacement::BannerRect(BannerPosition position, int width, int height) {
  const float dp = Dp(width, height), w = static_cast<float>(width), h = static_cast<float>(height);
  const float bw = std::min(320.f * dp, w), bh = 50.f * dp;
  float x = (w - bw) * 0.5f, y = 0.f;
  switch (position) {
    case BannerPosition::TopLeft:
    case BannerPosition::CenterLeft:
    case BannerPosition::BottomLeft:
      x = 0.f;
      break;
    case BannerPosition::TopRight:
    case BannerPosition::CenterRight:
    case BannerPosition::BottomRight:
      x = w - bw;
      break;
    // Positions in the middle column keep the centred x set above.
    default:
      break;
  }
  switch (position) {
    case BannerPosition::TopLeft:
    case BannerPosition::TopCenter:
    case BannerPosition::TopRight:
      y = h - bh;
      break;
    case BannerPosition::Centered:
    case BannerPosition::CenterLeft:
    case BannerPosition::CenterRight:
      y = (h - bh) * 0.5f;
      break;
    // Bottom positions keep y = 0, the lower screen edge.
    default:
      break;
  }
  return {x, y, bw, bh};
}

std::string AdPlacement::CoverAt(const Vector2& p) {
  const SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  if (!ads) return {};
  // A full-screen ad covers every point, so p is not looked at and banners need no check.
  if (ads->isFullscreenAdShowing()) return "the full-screen ad";
  for (const auto& banner : ads->banners())
    if (banner.shown && banner.loaded && BannerRect(banner.position, Screen::width(), Screen::height()).Contains(p))
      return "the banner ad";
  return {};
}

}  // namespace platform
