#pragma once
// Draws the current engine's scene with GlRenderer: through Camera::main (or a default view when the scene has no
// camera) the meshes with their material colours and light, lines, sprites, particles, world-space canvases and,
// when asked, the selection's gizmos; then the screen-space canvases by sorting order and the open dropdown lists.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GlRenderer.h"

namespace platform {

// What the 3D view is seen through.
struct CameraView {
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Vector3 position{0.f};
  Color background{0.19f, 0.30f, 0.47f, 1.f};
};

class SceneDrawer {
 public:
  explicit SceneDrawer(GlRenderer& renderer);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Lines and spheres the selected object draws as gizmos.
  bool drawGizmos = false;

  // One whole frame for a drawable of width x height pixels; realTime drives blinking carets. coveredAfter lists
  // the opaque screen quads the caller draws over the frame afterwards (the ad overlay's): what lies under them is
  // not drawn.
  void Draw(int width, int height, double realTime, const std::vector<Quad>& coveredAfter = {});
  // The view Draw uses now: the main camera's, or a default one looking down at the origin from behind.
  static CameraView CurrentView(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
