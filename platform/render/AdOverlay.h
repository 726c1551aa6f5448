#pragma once
// The ad stand-in on the screen: the full-screen ad that is showing covers the game with its creative, a
// countdown and a close button (taps on the creative are ad clicks), and shown banners sit as strips at their
// place (bottom centre for the usual banner). While an ad covers the screen it takes every touch.

#include <map>
#include <vector>

#include "platform/sdk/AdPlacement.h"

namespace platform {

class GlRenderer;
struct Quad;

class AdOverlay {
 public:
  // Screen pixels, origin at the bottom left.
  using Layout = AdPlacement::Fullscreen;
  static Layout LayoutFor(int width, int height) { return AdPlacement::FullscreenFor(width, height); }
  static Rect BannerRect(BannerPosition position, int width, int height) {
    return AdPlacement::BannerRect(position, width, height);
  }

  // True while a full-screen ad is showing.
  static bool Covering();

  // Over everything else the frame drew (the screen is width x height pixels).
  void Draw(GlRenderer& renderer, int width, int height) const;
  // The screen quads Draw fills with an opaque colour (shown banners, a full-screen ad's backdrop).
  static std::vector<Quad> OpaqueQuads(int width, int height);

  // Touches: true when the overlay took the touch (the game must not see it). A touch that went down on the
  // overlay stays the overlay's until it lifts.
  bool PointerDown(int pointerId, const Vector2& screenPoint);
  bool PointerMove(int pointerId, const Vector2& screenPoint);
  bool PointerUp(int pointerId, const Vector2& screenPoint);
  void CancelAll() { _touches.clear(); }

 private:
  std::map<int, Vector2> _touches;  // where each of the overlay's touches went down
};

}  // namespace platform
