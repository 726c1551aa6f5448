/*
 * Works out UI rectangles from anchors, pivot and sizeDelta, and keeps the anchored position in
 * step with the Transform's local position. Sizes are computed on demand by asking up through the
 * parent rects. Positions are settled lazily: SyncChain runs from the topmost rect down before a
 * position is read or changed, and compares with the _lastLocal and _lastRef of the previous look
 * to see which side moved.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace platform {

// Gives null for an inert object that has no rect yet, so callers must check the result.
RectTransform* RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return rt;
  if (object.isInert()) return nullptr;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", _anchorMin);
  v("anchorMax", _anchorMax);
  v("pivot", _pivot);
  v("sizeDelta", _sizeDelta);
  if (v.reading()) {
    // An override that leaves it out keeps what the template said.
    Vector2 a{std::numeric_limits<float>::quiet_NaN()};
    // NaN marks the field as absent: if nothing is read into it, _anchored stays as it was.
    v("anchoredPosition", a);
    if (!std::isnan(a.x) && !std::isnan(a.y)) _anchored = a;
    _authored = true;
    _synced = false;
  } else {
    // Goes through the getter so that a Transform move not yet picked up is saved too.
    Vector2 a = anchoredPosition();
    v("anchoredPosition", a);
  }
}

// The cached pointers hold only for one structure version; a change of version makes the next call
// look them up again. The parent rect is the nearest one above, not necessarily on the direct
// parent.
void RectTransform::RefreshLinks() const {
  if (_linksVersion == GameObject::structureVersion()) return;
  _parentRect = nullptr;
  for (GameObject* p = gameObject().parent(); p && !_parentRect; p = p->parent())
    _parentRect = p->GetComponent<RectTransform>();
  _canvas = gameObject().GetComponent<Canvas>();
  _linksVersion = GameObject::structureVersion();
}

RectTransform* RectTransform::ParentRectTransform() const {
  RefreshLinks();
  return _parentRect;
}

bool RectTransform::IsDrivenByCanvas() const {
  RefreshLinks();
  return _canvas && _canvas->isRootCanvas() && _canvas->isScreenSpace();
}

// A rect the canvas drives takes nothing from above.
Rect RectTransform::rect() const { return RectIn(IsDrivenByCanvas() ? Rect{} : ParentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 size;
  if (IsDrivenByCanvas()) {
    // The canvas covers the screen in its own units: 1920 pixels at a factor of 2 are 960 units,
    // centred on the origin.
    const float f = _canvas->ScaleFactor();
    size = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / f;
    return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  // The share of the parent between the anchors plus sizeDelta: anchors 0 to 1 in a parent 800
  // wide with a sizeDelta of -20 give 780. The origin of the result is the pivot.
  size = (_anchorMax - _anchorMin) * parent.size() + _sizeDelta;
  return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Objects without a rect between this one and the next rect above pass that rect through unchanged.
Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = ParentRectTransform()) return p->rect();
  return Rect{};
}

// The point that the anchored position is measured from, in the parent's space. With a parent from
// -400 to 400, anchors 0 to 1 and pivot 0.25 it lies at -200.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  const Vector2 lo = pr.min() + _anchorMin * pr.size();
  const Vector2 hi = pr.min() + _anchorMax * pr.size();
  return lo + (hi - lo) * _pivot;
}

void RectTransform::WriteLocal(const Vector2& xy) const {
  if (gameObject().isInert()) return;
  Transform& t = transform();
  t.SetLocalPosition(Vector3(xy, t.localPosition().z));
}

void RectTransform::SyncSelf() const { SyncSelfIn(IsDrivenByCanvas() ? Rect{} : ParentRect()); }

Rect RectTransform::SyncSelfIn(const Rect& parent) const {
  if (IsDrivenByCanvas()) {
    _canvas->ApplyScreenTransform();
    _synced = true;
    return RectIn(parent);
  }
  // The anchored position and the Transform's local position are two views of one place: on the first look the
  // authored one wins, afterwards whichever changed since the last look.
  const Vector2 ref = AnchorReferenceIn(parent);
  Vector2 local(transform().localPosition());
  if (!_synced) {
    if (_authored) {
      local = ref + _anchored;
      WriteLocal(local);
    } else {
      _anchored = local - ref;
    }
    // An inert object does not count as synced, since its Transform was not written; its authored
    // position goes on winning at later looks.
    _synced = !gameObject().isInert();
    _authored = _authored && !_synced;
  } else if (local != _lastLocal) {
    _anchored = local - ref;  // moved by someone else: follow the Transform
  } else if (ref != _lastRef) {
    local = ref + _anchored;  // the parent changed size: keep the anchored position
    WriteLocal(local);
  }
  // Remembered after every look. If both the Transform and the reference changed, the Transform
  // was tested first and wins.
  _lastLocal = local;
  _lastRef = ref;
  return RectIn(parent);
}

void RectTransform::SyncChain() const {
  // Parents go first, so that world matrices read afterwards rest on settled transforms all the
  // way up.
  if (RectTransform* p = ParentRectTransform()) p->SyncChain();
  SyncSelf();
}

Vector2 RectTransform::anchoredPosition() const {
  SyncChain();
  return _anchored;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  SyncChain();
  _anchored = v;
  const Vector2 local = AnchorReference() + v;
  WriteLocal(local);
  // Recorded so that the next sync does not take this write for a move by someone else.
  _lastLocal = local;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Settles a pending Transform move against the old anchors. The second sync then moves the
  // Transform to the new reference while the anchored position keeps its value.
  SyncChain();
  _anchorMin = v;
  SyncSelf();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  SyncChain();
  _anchorMax = v;
  SyncSelf();
}

void RectTransform::SetPivot(const Vector2& v) {
  SyncChain();
  _pivot = v;
  SyncSelf();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  SyncChain();
  // No second sync is needed, as the size plays no part in this element's own anchor reference.
  _sizeDelta = v;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1.f) - _pivot); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves one corner and leaves the opposite one in place. With position 10, sizeDelta 100 and
  // pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives sizeDelta 80 and
  // position 20, and the maximum is still 60.
  const Vector2 shift = v - offsetMin();
  _sizeDelta -= shift;
  SetAnchoredPosition(_anchored + shift * (Vector2(1.f) - _pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 shift = v - offsetMax();
  _sizeDelta += shift;
  SetAnchoredPosition(_anchored + shift * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const float parentSize = ParentRect().size()[i];
  Vector2 sd = _sizeDelta;
  // The reverse of the sum in RectIn: a size of 300 with anchors 0 to 0.5 in a parent 800 wide
  // needs a sizeDelta of -100.
  sd[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  // Bottom left, top left, top right, bottom right.
  return {Vector3(r.x, r.y, 0.f), Vector3(r.x, r.y + r.height, 0.f), Vector3(r.x + r.width, r.y + r.height, 0.f),
          Vector3(r.x + r.width, r.y, 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncChain();
  auto corners = GetLocalCorners();
  const Matrix4 m = transform().localToWorldMatrix();
  for (auto& c : corners) c = Vector3(m * Vector4(c, 1.f));
  return corners;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Does not stop at the first canvas, so the topmost one wins.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::screenRect() const {
  const auto corners = GetWorldCorners();
  // Takes the lowest and highest of all four corners, because a rotated element can have any of
  // them outermost.
  Vector2 lo(corners[0]), hi(corners[0]);
  for (const auto& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::screenPosition() const {
  SyncChain();
  return Vector2(transform().position());
}

bool RectTransform::ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const {
  SyncChain();
  // A ray straight into the screen, met with the element's plane.
  const Matrix4 inv = transform().worldToLocalMatrix();
  // The point has w = 1 and the direction w = 0, so translation affects only the point.
  const Vector4 o = inv * Vector4(screenPoint, -1.f, 1.f);
  const Vector4 d = inv * Vector4(0.f, 0.f, 1.f, 0.f);
  if (std::fabs(d.z) < 1e-9f) return false;  // seen edge on: no point of it lies under the finger
  const float t = -o.z / d.z;
  local = Vector2(o) + t * Vector2(d);
  // A Transform scaled to zero has no usable inverse, and NaN slips past the comparison above;
  // both end here.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace platform
