// What the renderer reads off triangles to rasterize less for the same picture: closed surfaces (their back faces
// are not drawn), fans thinned to the triangles that cover the same pixels, and the rows opaque strips leave open.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fx/Mesh.h"
#include "platform/render/detail/MeshShape.h"
#include "platform/render/detail/ScreenSpace.h"

namespace platform::detail {
namespace {

// Runs three kinds of shape reader over small hand-made inputs: ClosedOutwards on whole meshes,
// FanOutline with ThinnedFan on flat fans, and OpenRows on screen quads. Triangles and Fan own
// their arrays, and the view built here only points into them, so the owner must outlive the view
// and its vectors must not grow while one is in use. The main tests walk a table of named cases
// and print the case's name on failure. For fans, the outline that FanOutline finds goes into
// ThinnedFan together with a screen position for each outline point.
MeshView ViewOf(const std::vector<Vector3>& positions, const std::vector<uint32_t>& indices) {
  MeshView v;
  v.positions = positions.data();
  v.vertexCount = positions.size();
  v.indices = indices.data();
  v.indexCount = indices.size();
  return v;
}

struct Triangles {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;

  // Both arrays are copied, so a case can reorder or cut the indices without touching the mesh
  // they came from.
  explicit Triangles(const Mesh& m) : positions(m.vertices()), indices(m.triangles().begin(), m.triangles().end()) {}
  MeshView View() const { return ViewOf(positions, indices); }
};

Triangles Primitive(PrimitiveType type) { return Triangles(*Mesh::Primitive(type)); }

TEST(MeshShapeTest, OnlyClosedMeshesWoundOutwardsHaveHiddenBackFaces) {
  struct Case {
    const char* what;
    std::function<Triangles()> make;
    bool closed;
  };
  const std::vector<Case> cases = {
      {"a cube (faces of their own, joined by position)", [] { return Primitive(PrimitiveType::Cube); }, true},
      {"a sphere (its poles are fans of points)", [] { return Primitive(PrimitiveType::Sphere); }, true},
      {"a capsule", [] { return Primitive(PrimitiveType::Capsule); }, true},
      {"a cylinder with its discs", [] { return Primitive(PrimitiveType::Cylinder); }, true},
      {"a plane: open, seen from either side", [] { return Primitive(PrimitiveType::Plane); }, false},
      {"a quad", [] { return Primitive(PrimitiveType::Quad); }, false},
      {"a cube turned inside out",
       [] {
         Triangles t = Primitive(PrimitiveType::Cube);
         // Swapping two corners of each triangle reverses its winding and leaves every edge shared
         // as before, so the direction alone must turn the answer to false.
         for (size_t i = 0; i + 2 < t.indices.size(); i += 3) std::swap(t.indices[i + 1], t.indices[i + 2]);
         return t;
       },
       false},
      {"a cube with a hole",
       [] {
         Triangles t = Primitive(PrimitiveType::Cube);
         // Dropping the last three indices removes one triangle, which leaves its edges without a
         // partner.
         t.indices.resize(t.indices.size() - 3);
         return t;
       },
       false},
      {"a cube with one face the wrong way round",
       [] {
         Triangles t = Primitive(PrimitiveType::Cube);
         // Turns the first two triangles, taken as the two halves of one face. No hole appears, so
         // counting the triangles at each edge would not catch this; their direction has to be
         // compared as well.
         std::swap(t.indices[1], t.indices[2]);
         std::swap(t.indices[4], t.indices[5]);
         return t;
       },
       false},
  };
  for (const Case& c : cases) {
    const Triangles t = c.make();
    EXPECT_EQ(ClosedOutwards(t.View()), c.closed) << c.what;
  }
}

// A fan of n slivers round the origin, its outline given by where each end point shows on the screen.
struct Fan {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;
  std::vector<uint32_t> outline;
  std::vector<Vector2> screen;

  // Vertex 0 is the apex and end point k - 1 becomes vertex k, so n ends give n - 1 triangles.
  // Three ends give the indices 0,1,2, 0,2,3 and the outline 1,2,3. The screen list runs parallel
  // to the outline, not to the positions, and so has no entry for the apex.
  explicit Fan(const std::vector<Vector2>& ends) {
    positions.push_back(Vector3(0.f));
    for (const Vector2& e : ends) positions.push_back(Vector3(e, 0.f));
    for (uint32_t k = 1; k + 1 < positions.size(); ++k) indices.insert(indices.end(), {0, k, k + 1});
    for (uint32_t k = 1; k < positions.size(); ++k) outline.push_back(k);
    screen = ends;
  }
  MeshView View() const { return ViewOf(positions, indices); }
};

// Both ends are included, so points must be at least 2 or the step divides by zero. With 101
// points from x = -200 to 200 the step is 4, and point 50 falls on x = 0.
std::vector<Vector2> Line(Vector2 from, Vector2 to, int points) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / (points - 1)));
  return out;
}

// The arc is centred on the upward y axis: 90 degrees run from -45 to 45. As with Line, fewer than
// two points would divide by zero.
std::vector<Vector2> Arc(float radius, float degrees, int points) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) {
    const float a = (-degrees / 2.f + degrees * static_cast<float>(i) / (points - 1)) * Mathf::Deg2Rad;
    out.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  return out;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  // The clamp keeps the nearest point on the segment, so a point beyond an end is measured to that
  // end and not to the endless line. The two ends must differ, or this divides zero by zero.
  const float t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.f, 1.f);
  return glm::length(p - (a + t * d));
}

TEST(MeshShapeTest, FansKeepTheOutlinePointsThatShowAndDropTheRest) {
  constexpr float kTolerance = 0.1f;
  struct Case {
    const char* what;
    std::vector<Vector2> ends;
    size_t most;  // triangles at most
    std::vector<Vector2> kept;
  };
  std::vector<Vector2> corner = Line({-200, 150}, {0, 150}, 90);
  const std::vector<Vector2> wall = Line({0, 150}, {0, 300}, 90);
  // Skips the wall's first point, which the corner list already ends with, so the outline has no
  // doubled point.
  corner.insert(corner.end(), wall.begin() + 1, wall.end());
  std::vector<Vector2> notch = Line({-200, 150}, {200, 150}, 101);
  // Half a pixel is five times the tolerance. The neighbours at x = -4 and 4 must stay too, since
  // a chord straight to the notch would pass about 0.49 above them; that makes four triangles.
  notch[50].y += 0.5f;
  // All of these points lie on the line y = 150, so distance to an endless line would let the turn
  // go. It is 100 px away from the segment between the first and last points.
  std::vector<Vector2> back = Line({-200, 150}, {0, 150}, 40);
  const std::vector<Vector2> turn = Line({0, 150}, {-100, 150}, 20);
  back.insert(back.end(), turn.begin() + 1, turn.end());
  // For the arc, a chord strays by 200 * (1 - cos(half its angle)). A stray of 0.1 allows about
  // 3.6 degrees a chord, so 90 degrees need about 25 triangles, and the limit of 40 leaves room
  // for a simpler choice of points.
  const std::vector<Case> cases = {
      {"rays ending along one wall", Line({-200, 150}, {200, 150}, 360), 1, {{-200, 150}, {200, 150}}},
      {"two walls meeting: the corner stays", corner, 2, {{0, 150}}},
      {"a notch wider than the tolerance stays", notch, 4, {notch[50]}},
      {"an outline that turns back on itself keeps the turn", back, 2, {{0, 150}}},
      {"an arc of 200 px: chords within a tenth of a pixel", Arc(200.f, 90.f, 360), 40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Fan fan(c.ends);
    // Starts at a value that is no vertex of these fans' apex, so the check for 0 proves that
    // FanOutline wrote it.
    uint32_t apex = 99;
    ASSERT_EQ(FanOutline(fan.View(), apex), fan.outline);
    EXPECT_EQ(apex, 0u);
    const std::vector<uint32_t> thinned = ThinnedFan(apex, fan.outline, fan.screen, kTolerance);
    ASSERT_EQ(thinned.size() % 3, 0u);
    EXPECT_LE(thinned.size() / 3, c.most);
    // Still a fan from the first outline point to the last, and every point dropped lies on what is drawn.
    std::vector<Vector2> drawn;
    for (size_t i = 0; i < thinned.size(); i += 3) {
      EXPECT_EQ(thinned[i], apex);
      // Each triangle must begin at the outline point where the one before ended. Only the first
      // adds its starting point, so m triangles give a drawn line of m + 1 points.
      if (i > 0) {
        EXPECT_EQ(thinned[i + 1], thinned[i - 1]);
      } else {
        drawn.push_back(fan.screen[thinned[i + 1] - 1]);
      }
      drawn.push_back(fan.screen[thinned[i + 2] - 1]);
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), c.ends.front());
    EXPECT_EQ(drawn.back(), c.ends.back());
    for (const Vector2& p : c.ends) {
      float nearest = INFINITY;
      for (size_t k = 0; k + 1 < drawn.size(); ++k)
        nearest = std::min(nearest, DistanceToSegment(p, drawn[k], drawn[k + 1]));
      // The extra hundredth leaves room for float rounding.
      EXPECT_LE(nearest, kTolerance * 1.01f) << "(" << p.x << ", " << p.y << ")";
    }
    // Exact comparison works because thinning picks indices, and drawn holds the unchanged screen
    // points behind them.
    for (const Vector2& k : c.kept)
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), k), drawn.end()) << "(" << k.x << ", " << k.y << ") kept";
  }
}

TEST(MeshShapeTest, OnlyFlatFansHaveAnOutline) {
  uint32_t apex = 0;
  const Triangles cube = Primitive(PrimitiveType::Cube);
  EXPECT_TRUE(FanOutline(cube.View(), apex).empty());
  Fan broken(Line({-10, 10}, {10, 10}, 5));
  broken.indices[4] = 4;  // the second triangle does not go on from the first
  EXPECT_TRUE(FanOutline(broken.View(), apex).empty());
  Fan bent(Arc(10.f, 90.f, 5));
  bent.positions[0].z = 3.f;  // a cone's tip above its round base: leaving points out would change its shading
  EXPECT_TRUE(FanOutline(bent.View(), apex).empty());
}

Quad ScreenQuad(float x0, float y0, float x1, float y1) {
  // Bottom-left, top-left, top-right, bottom-right, y down.
  return Quad{{Vector3(x0, y1, 0.f), Vector3(x0, y0, 0.f), Vector3(x1, y0, 0.f), Vector3(x1, y1, 0.f)}, false};
}

TEST(MeshShapeTest, OpaqueStripsAcrossTheScreenCloseTheRowsTheyCoverWhole) {
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    std::pair<int, int> rows;
  };
  Quad turned = ScreenQuad(0, 900, 540, 960);
  turned.corners[0].x += 1.f;
  Quad world = ScreenQuad(0, 900, 540, 960);
  world.world = true;
  // Rows are a half-open range. An edge at 875.3 covers row 875 only in part, so that row stays
  // open and the range ends at 876; likewise a bar ending at 64.7 leaves row 64 open. In the
  // stacked case the upper strip comes first in the list and touches no screen edge itself, so it
  // counts only once the lower one has closed its rows.
  const std::vector<Case> cases = {
      {"nothing covers", {}, {0, 960}},
      {"a banner's backdrop at the bottom, its top edge inside a row", {ScreenQuad(0, 875.3f, 540, 960)}, {0, 876}},
      {"a bar at the top", {ScreenQuad(-1, -1, 541, 64.7f)}, {64, 960}},
      {"strips stacked from the bottom", {ScreenQuad(0, 850, 540, 900), ScreenQuad(0, 900, 540, 960)}, {0, 850}},
      {"not across the whole width", {ScreenQuad(30, 875, 510, 960)}, {0, 960}},
      {"across, but touching no edge", {ScreenQuad(0, 400, 540, 500)}, {0, 960}},
      {"not upright", {turned}, {0, 960}},
      {"in the world", {world}, {0, 960}},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenRows(c.quads, 540, 960), c.rows) << c.what;
  const auto [top, bottom] = OpenRows({ScreenQuad(0, 0, 540, 960)}, 540, 960);
  // Any range with top at or past bottom counts as empty, so the test does not fix which numbers
  // stand for it.
  EXPECT_GE(top, bottom) << "a screen's opaque background leaves nothing of the world to draw";
}

}  // namespace
}  // namespace platform::detail
