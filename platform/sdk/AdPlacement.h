#pragma once
// Where the simulated ad network's ads sit on the screen (pixels, origin at the bottom left), for the window's
// overlay that draws them and for scripted taps that must not pass through them: the showing full-screen ad
// covers the whole screen, with its creative and its close button; a shown banner is a strip at its place.

#include <string>

#include "platform/sdk/MediationSdk.h"
#include "platform/ui/RectTransform.h"

namespace platform {

struct AdPlacement {
  struct Fullscreen {
    Rect creative;
    Rect closeButton;
  };
  static Fullscreen FullscreenFor(int width, int height);
  static Rect BannerRect(BannerPosition position, int width, int height);
  // A phone's density-independent pixel on this screen: 360 of them across a portrait phone.
  static float Dp(int width, int height);

  // What of the simulated network's ads covers a point of the current screen: "the full-screen ad", "the banner
  // ad", or empty.
  static std::string CoverAt(const Vector2& screenPoint);
};

}  // namespace platform
