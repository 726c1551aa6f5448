#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/fx/Gizmos.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/SpriteRenderer.h"
#include "platform/render/CanvasDrawer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/detail/Pictures.h"
#include "platform/render/detail/ScreenSpace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// What one pass over the scene found to draw.
struct Found {
  std::vector<MeshRenderer*> meshes;
  std::vector<LineRenderer*> lines;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particles;
  std::vector<Canvas*> worldCanvases;
};

void Collect(GameObject& o, Found& found) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (!comp->isActiveAndEnabled()) continue;
    if (auto* m = dynamic_cast<MeshRenderer*>(comp))
      found.meshes.push_back(m);
    else if (auto* l = dynamic_cast<LineRenderer*>(comp))
      found.lines.push_back(l);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(comp))
      found.sprites.push_back(s);
    else if (auto* p = dynamic_cast<ParticleSystem*>(comp))
      found.particles.push_back(p);
  }
  for (const auto& child : o.children()) Collect(*child, found);
}

Color Tinted(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color MaterialColor(const Renderer& r) {
  const auto& m = r.sharedMaterial();
  return m ? m->color : Color::white();
}

// An alpha within a thousandth of 1 draws as solid: a colour mixed in steps seldom lands on 1 exactly.
bool IsTransparent(const Renderer& r) {
  const auto& m = r.sharedMaterial();
  return m && (m->shader == "Transparent" || m->color.a < 0.999f);
}

bool IsLit(const Renderer& r) {
  const auto& m = r.sharedMaterial();
  return !m || m->shader == "Standard";
}

float DistanceFrom(const Vector3& eye, const Transform& t) { return glm::length(t.position() - eye); }

}  // namespace

struct SceneDrawer::Impl {
  explicit Impl(GlRenderer& r) : renderer(r), canvases(r) {}

  GlRenderer& renderer;
  CanvasDrawer canvases;
  CameraView view;

  void DrawMesh(const MeshRenderer& r) {
    const Mesh* mesh = r.drawnMesh();
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangleCount() == 0) return;
    MeshView v;
    v.positions = mesh->vertices().data();
    v.vertexCount = mesh->vertices().size();
    if (mesh->normals().size() == mesh->vertices().size()) v.normals = mesh->normals().data();
    // Triangle indices are never negative (the mesh refuses them), so the bits read the same unsigned.
    v.indices = reinterpret_cast<const uint32_t*>(mesh->triangles().data());
    v.indexCount = mesh->triangles().size();
    v.key = mesh->id();
    v.version = mesh->version();
    renderer.DrawMesh(v, r.transform().localToWorldMatrix(), MaterialColor(r), IsLit(r));
  }

  void DrawLine(const LineRenderer& l) {
    const std::vector<Vector3> points = l.WorldPositions();
    if (points.size() < 2) return;
    // Colour and width run from start to end along the line's length.
    std::vector<float> along(points.size(), 0.f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    const Color tint = MaterialColor(l);
    std::vector<Color> colors;
    std::vector<float> widths;
    for (size_t i = 0; i < points.size(); ++i) {
      const float t = along[i] / total;
      colors.push_back(Tinted(Lerp(l.startColor, l.endColor, t), tint));
      widths.push_back(Mathf::Lerp(l.startWidth, l.endWidth, t));
    }
    renderer.DrawLineStrip(points, colors, widths, l.loop);
  }

  void DrawSprite(const SpriteRenderer& s) {
    if (!s.sprite) return;
    Picture picture;
    if (!detail::PictureOf(*s.sprite, picture)) return;
    const Vector2 size = s.size();
    const Vector2 pivot = s.sprite->pivot();
    const Matrix4 m = s.transform().localToWorldMatrix();
    const auto P = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.f, 1.f)); };
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
    if (s.flipX) std::swap(picture.uv.x, picture.uv.z);
    if (s.flipY) std::swap(picture.uv.y, picture.uv.w);
    renderer.DrawPicture(Quad{{P(x0, y0), P(x0, y1), P(x1, y1), P(x1, y0)}, true}, picture,
                         Tinted(s.color, MaterialColor(s)));
  }

  void DrawParticles(const std::vector<ParticleSystem*>& systems) {
    std::vector<Billboard> billboards;
    for (const ParticleSystem* ps : systems)
      for (const auto& p : ps->particles()) {
        Color c = p.color;
        // The last fifth of a particle's life fades it out.
        const float left = p.lifetime > 0.f ? 1.f - p.age / p.lifetime : 1.f;
        c.a *= Mathf::Clamp01(left * 5.f);
        billboards.push_back(Billboard{ps->WorldPosition(p), p.size, c});
      }
    const Vector3 eye = view.position;
    std::sort(billboards.begin(), billboards.end(), [&](const Billboard& a, const Billboard& b) {
      return glm::length(a.position - eye) > glm::length(b.position - eye);
    });
    renderer.DrawBillboards(billboards, true);
  }

  void DrawGizmos() {
    for (const auto& line : Gizmos::lines()) renderer.DrawLines({line.from, line.to}, line.color, 0.03f);
    for (const auto& s : Gizmos::spheres()) {
      if (!s.wire) {
        renderer.DrawBillboard(s.center, s.radius * 2.f, s.color);
        continue;
      }
      // Three rings around the axes.
      for (int axis = 0; axis < 3; ++axis) {
        std::vector<Vector3> ring;
        for (int i = 0; i < 32; ++i) {
          const float a = static_cast<float>(i) / 32.f * 2.f * Mathf::PI;
          const float u = std::cos(a) * s.radius, w = std::sin(a) * s.radius;
          ring.push_back(s.center + (axis == 0 ? Vector3(0, u, w) : axis == 1 ? Vector3(u, 0, w) : Vector3(u, w, 0)));
        }
        renderer.DrawLines(ring, s.color, 0.02f, true);
      }
    }
  }

  // The scene through the camera: solid meshes, lines, sprites, see-through meshes, particles, world canvases.
  void DrawWorld(const std::vector<Canvas*>& worldCanvases, bool gizmos, int width, int height);

  // How many screen pixels one unit of a world canvas covers, from its top edge as seen now.
  float PixelsPerUnit(const Canvas& canvas, int width, int height) const {
    const auto* rt = canvas.gameObject().GetComponent<RectTransform>();
    if (!rt || rt->rect().width <= 0.f) return 1.f;
    const auto c = rt->GetWorldCorners();
    const Matrix4 vp = view.projection * view.view;
    const auto project = [&](const Vector3& p) {
      const Vector4 clip = vp * Vector4(p, 1.f);
      const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
      return Vector2(clip.x / w * 0.5f * static_cast<float>(width), clip.y / w * 0.5f * static_cast<float>(height));
    };
    const float px = glm::length(project(c[2]) - project(c[1]));
    // Bounded so a canvas seen edge on, or from right in front of it, still asks for fonts of a sane size.
    return std::clamp(px / rt->rect().width, 0.05f, 8.f);
  }
};

SceneDrawer::SceneDrawer(GlRenderer& renderer) : _impl(std::make_unique<Impl>(renderer)) {}
SceneDrawer::~SceneDrawer() = default;

CameraView SceneDrawer::CurrentView(int width, int height) {
  CameraView v;
  if (const Camera* cam = Camera::main()) {
    v.view = cam->viewMatrix();
    v.projection = cam->projectionMatrix();
    v.position = cam->transform().position();
    v.background = cam->backgroundColor;
    return v;
  }
  // No camera in the scene: stand behind and above the origin, looking down at it.
  const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  v.position = {0.f, 10.f, -10.f};
  v.view = glm::lookAt(v.position, Vec3::zero, Vec3::up);
  v.projection = glm::perspective(60.f * Mathf::Deg2Rad, aspect, 0.3f, 1000.f);
  return v;
}

void SceneDrawer::Draw(int width, int height, double realTime, const std::vector<Quad>& coveredAfter) {
  Impl& m = *_impl;
  GlRenderer& r = m.renderer;
  m.view = CurrentView(width, height);
  r.BeginFrame(width, height, m.view.background);
  r.SetCamera(m.view.view, m.view.projection, m.view.position);
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  if (const auto [top, bottom] = detail::OpenRows(coveredAfter, width, height); top >= bottom)
    return;  // a full-screen ad: nothing of the game shows

  std::vector<Canvas*> screenCanvases, worldCanvases;
  for (Canvas* c : UiSystem::RootCanvases()) (c->isScreenSpace() ? screenCanvases : worldCanvases).push_back(c);
  // Root canvases by sorting order; on ties the later one is on top.
  std::stable_sort(screenCanvases.begin(), screenCanvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The world is drawn only in the rows no opaque strip of the screen's canvases or of the overlay hides whole (a
  // banner's backdrop, a screen's background).
  std::vector<Quad> covered = coveredAfter;
  for (Canvas* canvas : screenCanvases) m.canvases.CollectOpaqueQuads(*canvas, height, covered);
  if (const auto [top, bottom] = detail::OpenRows(covered, width, height); top < bottom) {
    r.LimitRows(top, bottom);
    m.DrawWorld(worldCanvases, drawGizmos, width, height);
    r.LimitRows(0, height);
  }
  for (Canvas* canvas : screenCanvases) m.canvases.DrawScreenCanvas(*canvas, height, realTime);
  m.canvases.DrawDropdownLists(height);
}

void SceneDrawer::Impl::DrawWorld(const std::vector<Canvas*>& worldCanvases, bool gizmos, int width, int height) {
  Impl& m = *this;
  GlRenderer& r = renderer;
  Engine* engine = Engine::TryCurrent();
  Found found;
  for (const auto& root : engine->roots()) Collect(*root, found);
  found.worldCanvases = worldCanvases;

  // Solid things first, then what lets them show through, farthest first.
  const Vector3 eye = m.view.position;
  std::vector<MeshRenderer*> solid, seeThrough;
  for (MeshRenderer* mesh : found.meshes) (IsTransparent(*mesh) ? seeThrough : solid).push_back(mesh);
  // Nearest first: the depth test then turns away most of what lies behind before it is shaded.
  std::stable_sort(solid.begin(), solid.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    return DistanceFrom(eye, a->transform()) < DistanceFrom(eye, b->transform());
  });
  for (MeshRenderer* mesh : solid) m.DrawMesh(*mesh);
  for (LineRenderer* line : found.lines) m.DrawLine(*line);
  r.SetDepthWrite(false);
  std::stable_sort(found.sprites.begin(), found.sprites.end(), [&](SpriteRenderer* a, SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return DistanceFrom(eye, a->transform()) > DistanceFrom(eye, b->transform());
  });
  for (SpriteRenderer* sprite : found.sprites) m.DrawSprite(*sprite);
  std::stable_sort(seeThrough.begin(), seeThrough.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    return DistanceFrom(eye, a->transform()) > DistanceFrom(eye, b->transform());
  });
  for (MeshRenderer* mesh : seeThrough) m.DrawMesh(*mesh);
  m.DrawParticles(found.particles);
  for (Canvas* canvas : found.worldCanvases)
    m.canvases.DrawWorldCanvas(*canvas, m.PixelsPerUnit(*canvas, width, height));
  if (gizmos) m.DrawGizmos();
  r.SetDepthWrite(true);
}

}  // namespace platform
