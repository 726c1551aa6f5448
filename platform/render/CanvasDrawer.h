#pragma once
// Draws UI canvases with GlRenderer: images (sprites, colours, fills), both text kinds, and through them every
// control's look (pressed and disabled tints, check marks, slider fills, joystick rings), in hierarchy order so
// later elements cover earlier ones. Also the lists of open dropdowns and the caret of a focused text input.

#include <memory>
#include <vector>

namespace platform {

class Canvas;
class GlRenderer;
struct Quad;

class CanvasDrawer {
 public:
  explicit CanvasDrawer(GlRenderer& renderer);
  ~CanvasDrawer();
  CanvasDrawer(const CanvasDrawer&) = delete;
  CanvasDrawer& operator=(const CanvasDrawer&) = delete;

  // A screen-space root canvas and everything below it, over the 3D view; the screen is height pixels tall.
  void DrawScreenCanvas(Canvas& canvas, int screenHeight, double realTime);
  // The screen quads of a screen-space root canvas that DrawScreenCanvas fills with an opaque plain colour: nothing
  // drawn before them shows there.
  void CollectOpaqueQuads(Canvas& canvas, int screenHeight, std::vector<Quad>& out) const;
  // A world-space root canvas as quads in the scene; pixelsPerUnit says how large one canvas unit shows.
  void DrawWorldCanvas(Canvas& canvas, float pixelsPerUnit);
  // The rows of every open dropdown, above all canvases.
  void DrawDropdownLists(int screenHeight);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
