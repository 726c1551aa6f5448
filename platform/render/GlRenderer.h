#pragma once
// Draws meshes, lines, billboards, screen rectangles, sprites and text with OpenGL 3.3 core.
// Needs a current GL context (see Window). Nothing here touches the scene: SceneDrawer feeds it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

// A triangle mesh to draw; key and version let the renderer keep the uploaded copy until the mesh changes.
struct MeshView {
  const Vector3* positions = nullptr;
  const Vector3* normals = nullptr;  // may be null: flat normals are computed
  size_t vertexCount = 0;
  const uint32_t* indices = nullptr;
  size_t indexCount = 0;
  uint64_t key = 0;
  uint64_t version = 0;
};

// Screen rectangle in pixels, origin at the top left.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { Left, Center, Right };

// How an image is filled: fill amount cuts it horizontally, vertically or radially (from the top, clockwise).
enum class FillMode { None, Horizontal, Vertical, Radial };

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false with error when the context cannot serve them.
  bool Init(std::string& error);

  void BeginFrame(int width, int height, const Color& clear);
  void SetCamera(const Matrix4& view, const Matrix4& projection, const Vector3& cameraPosition);

  void DrawMesh(const MeshView& mesh, const Matrix4& model, const Color& color, bool lit = true);
  void DrawLines(const std::vector<Vector3>& points, const Color& color, float width, bool loop = false);
  // A camera-facing square of world size at a point (particles).
  void DrawBillboard(const Vector3& position, float size, const Color& color);

  // Screen space, drawn after the 3D pass in call order.
  void DrawRect(const ScreenRect& r, const Color& color, float rotationDegrees = 0.f);
  // A PNG file stretched over the rectangle; false when it cannot be loaded.
  bool DrawImage(const ScreenRect& r, const std::string& pngFile, const Color& tint, FillMode fill = FillMode::None,
                 float fillAmount = 1.f, float rotationDegrees = 0.f);
  void DrawText(const std::string& utf8, const ScreenRect& r, float pixelSize, const Color& color,
                TextAlign align = TextAlign::Center, bool bold = false);

  // The last drawn frame as tightly packed RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  static bool SavePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height);

  // The DejaVu font used for text; empty when none is found.
  static std::string FontFile(bool bold);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
