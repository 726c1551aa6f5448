#pragma once
// Draws meshes, lines, billboards, screen rectangles, sprites and text with OpenGL 3.3 core.
// Needs a current GL context (see Window). Nothing here touches the scene: SceneDrawer feeds it.

#include <array>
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

// A four-cornered picture area: bottom-left, top-left, top-right, bottom-right of what it shows. Screen quads are
// pixels with the origin at the top left (z ignored), drawn over the 3D view; world quads are world positions.
struct Quad {
  std::array<Vector3, 4> corners{};
  bool world = false;
};

enum class TextAlign { Left, Center, Right };

// How an image is filled: fill amount cuts it horizontally, vertically or radially around a corner, an edge's
// middle or the centre.
enum class FillMode { None, Horizontal, Vertical, Radial90, Radial180, Radial360, Radial = Radial360 };

struct ImageFill {
  FillMode mode = FillMode::None;
  float amount = 1.f;
  // Where the fill starts: left / bottom for the straight fills (1: right / top); radial ones as the UI counts
  // them (0 bottom(-left), then round clockwise). The default radial fill of DrawImage starts at the top.
  int origin = 0;
  bool clockwise = true;
};

// What a quad shows: a PNG file, or pixels made in code (key and version keep the upload until they change).
struct Picture {
  std::string file;
  const uint8_t* rgba = nullptr;  // width x height pixels, 4 bytes each
  int width = 0, height = 0;
  bool bottomRowFirst = false;
  uint64_t key = 0, version = 0;
  // The part of the picture shown: u0, v0, u1, v1 with v counted from the top.
  Vector4 uv{0.f, 0.f, 1.f, 1.f};
};

// One styled stretch of text; size is in the units of the box it is laid out in.
struct TextRun {
  std::string text;
  Color color = Color::white();
  float size = 36.f;
  bool bold = false;
};

// A camera-facing square of world size at a point (particles).
struct Billboard {
  Vector3 position{0.f};
  float size = 1.f;
  Color color;
};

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
  // Direction the light travels (world space).
  void SetLight(const Vector3& direction);
  // Off while drawing see-through things, so what lies behind them still draws.
  void SetDepthWrite(bool on);
  // Draws only the rows from top (inclusive) to bottom (exclusive), counted from the top, until called again with
  // the whole height.
  void LimitRows(int top, int bottom);

  void DrawMesh(const MeshView& mesh, const Matrix4& model, const Color& color, bool lit = true);
  void DrawLines(const std::vector<Vector3>& points, const Color& color, float width, bool loop = false);
  // A ribbon facing the camera with a colour and a width per point.
  void DrawLineStrip(const std::vector<Vector3>& points, const std::vector<Color>& colors,
                     const std::vector<float>& widths, bool loop = false);
  void DrawBillboard(const Vector3& position, float size, const Color& color);
  // Many at once; soft ones are round with a fading edge.
  void DrawBillboards(const std::vector<Billboard>& billboards, bool soft);

  // Screen space, drawn after the 3D pass in call order.
  void DrawRect(const ScreenRect& r, const Color& color, float rotationDegrees = 0.f);
  // A PNG file stretched over the rectangle; false when it cannot be loaded.
  bool DrawImage(const ScreenRect& r, const std::string& pngFile, const Color& tint, FillMode fill = FillMode::None,
                 float fillAmount = 1.f, float rotationDegrees = 0.f);
  void DrawText(const std::string& utf8, const ScreenRect& r, float pixelSize, const Color& color,
                TextAlign align = TextAlign::Center, bool bold = false);

  // Quads on the screen or in the world.
  void DrawQuad(const Quad& q, const Color& color, const ImageFill& fill = {});
  // False when the picture cannot be loaded (nothing is drawn).
  bool DrawPicture(const Quad& q, const Picture& picture, const Color& tint, const ImageFill& fill = {});
  // Lays the runs out in a box of boxSize units mapped onto the quad: wrapped at spaces, shrunk to fit, centred
  // vertically. pixelsPerUnit is about how many screen pixels one unit covers (for sharp glyphs). Returns where
  // the text ends, in box units from the top left (the caret's place).
  Vector2 DrawTextRuns(const Quad& q, const Vector2& boxSize, const std::vector<TextRun>& runs, TextAlign align,
                       float pixelsPerUnit);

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
