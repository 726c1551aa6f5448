/*
 * Lays out the rects below a canvas and keeps a screen-space root centred on the screen at its
 * scale factor. The links to root and scaler and the flat list of rects are caches, rebuilt when
 * the structure version differs from the one they were built at. LayOut settles the canvas's own
 * transform first, then walks the list parents first, so a rect reads its parent's fresh result.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("worldCamera", worldCamera);
  v("sortingOrder", sortingOrder);
  v("scaleFactor", scaleFactor);
}

// Climbs to the top without stopping at the first canvas found, so the topmost one wins. Starting
// from itself leaves _root set even with no canvas above.
void Canvas::RefreshLinks() const {
  if (_linksVersion == GameObject::structureVersion()) return;
  _root = const_cast<Canvas*>(this);
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) _root = c;
  _scaler = gameObject().GetComponent<CanvasScaler>();
  _linksVersion = GameObject::structureVersion();
}

bool Canvas::isRootCanvas() const {
  RefreshLinks();
  return _root == this;
}

Canvas& Canvas::rootCanvas() {
  RefreshLinks();
  return *_root;
}

Canvas::RenderMode Canvas::effectiveRenderMode() const { return const_cast<Canvas*>(this)->rootCanvas().renderMode; }

float Canvas::ScaleFactor() const {
  const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
  // rootCanvas() refreshed the links of this canvas; the root keeps its own _scaler, which may
  // still be stale.
  root.RefreshLinks();
  float f = root.scaleFactor;
  if (const auto* scaler = root._scaler; scaler && scaler->enabled()) f = scaler->Factor();
  // A factor that is zero, negative, infinite or NaN would reach the transform as a scale, so 1
  // stands in.
  return std::isfinite(f) && f > 1e-6f ? f : 1.f;
}

void Canvas::LayOut() {
  ApplyScreenTransform();
  if (_layoutVersion != GameObject::structureVersion()) {
    _layout.clear();
    // Depth first, as the rects were laid out one by one before; each knows the index of the rect above it.
    const auto collect = [this](const auto& self, GameObject& o, int parent) -> void {
      const auto rects = o.GetComponents<RectTransform>();
      // An object without a rect passes its parent's index on: with a rect at index 0, a plain
      // object below it and a rect below that, the last gets parent 0.
      const int here = rects.empty() ? parent : static_cast<int>(_layout.size());
      for (RectTransform* rt : rects) _layout.push_back({rt, parent});
      for (const auto& child : o.children()) self(self, *child, here);
    };
    collect(collect, gameObject(), -1);
    _layoutRects.assign(_layout.size(), Rect{});
    _layoutVersion = GameObject::structureVersion();
  }
  for (size_t i = 0; i < _layout.size(); ++i) {
    const LayoutEntry& e = _layout[i];
    // Below an inactive object everything is inactive too, so no child reads a parent rect skipped
    // here.
    if (!e.rect->gameObject().activeInHierarchy()) continue;
    if (e.parent < 0) {
      e.rect->SyncChain();
      _layoutRects[i] = e.rect->rect();
    } else {
      _layoutRects[i] = e.rect->SyncSelfIn(_layoutRects[static_cast<size_t>(e.parent)]);
    }
  }
}

void Canvas::ApplyScreenTransform() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace || gameObject().isInert()) return;
  Transform& t = transform();
  const float f = ScaleFactor();
  const Vector3 centre(0.5f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height()), 0.f);
  // Written only when off by more than rounding, so a canvas that stays put does not mark its whole tree moved.
  const auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
  if (!near(t.position(), centre)) t.SetPosition(centre);
  if (Quat::Angle(t.rotation(), Quat::identity) > 1e-3f) t.SetRotation(Quat::identity);
  Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(parentScale[i]) < 1e-9f) parentScale[i] = 1.f;  // a parent flattened to 0 cannot be divided out
  // Divides out the parent's world scale: factor 3 under a parent scaled by 2 gives local scale
  // 1.5.
  const Vector3 scale = Vector3(f) / parentScale;
  if (!near(t.localScale(), scale)) t.SetLocalScale(scale);
}

void Canvas::Awake() {
  UiSystem::Get().AddCanvas(*this);  // starts the per-frame layout
  RectTransform::Of(gameObject());
}

void Canvas::OnEnable() { ApplyScreenTransform(); }

}  // namespace platform
