#pragma once
// Rect layout of a UI element: anchors in the parent's rect, a pivot, a size and an anchored position.
//
// The object's Transform stays the truth for position, rotation and scale (tweens and game code move it); the
// anchored position is the pivot's offset from the anchor reference point and is kept in step both ways: moving
// the Transform changes the anchored position, and a change of the parent's size (a new screen size, a new
// scaler match) moves the element so its anchored position holds. Templates write "anchorMin", "anchorMax",
// "pivot", "sizeDelta" and "anchoredPosition" ([x, y] each; defaults: anchors and pivot [0.5, 0.5], size
// [100, 100], position [0, 0]); a rect from a template places the element, whatever the object's "position" x
// and y say. A rect added in code (a graphic added to a plain object) starts where the Transform is.
//
// Screen-space canvases put their root at the screen centre, scaled by the canvas scale factor, so world x and y
// of any element below them are screen pixels (origin at the bottom-left corner, y up).

#include <array>
#include <cstdint>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Canvas;

// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // Edges count as inside.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's rect layout, added when it has none (templates get none: they are never laid out).
  static RectTransform* Of(GameObject& object);

  const Vector2& anchorMin() const { return _anchorMin; }
  const Vector2& anchorMax() const { return _anchorMax; }
  const Vector2& pivot() const { return _pivot; }
  const Vector2& sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  // Lower-left and upper-right corners relative to the anchors (insets of a stretched element).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in this element's own space, around its pivot.
  Rect rect() const;
  // Corners bottom-left, top-left, top-right, bottom-right, in local and in world space.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The canvas at the top of this element's hierarchy, or null.
  Canvas* rootCanvas() const;
  // Screen-space queries (meaningful below a screen-space canvas).
  Rect screenRect() const;         // bounds of the corners in screen pixels
  Vector2 screenPosition() const;  // the pivot in screen pixels
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  // The point of the element's plane under a screen point, in the element's local space; false when edge-on.
  bool ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const;

  // Brings this element and its ancestors in step with their parents now (queries do it themselves).
  void ForceUpdateRectTransforms() const { SyncChain(); }

  void Fields(FieldVisitor& v) override;

 private:
  friend class Canvas;
  RectTransform* ParentRectTransform() const;
  Rect ParentRect() const;
  // The rect and the anchor reference point inside a given parent rect.
  Rect RectIn(const Rect& parent) const;
  Vector2 AnchorReferenceIn(const Rect& parent) const;
  Vector2 AnchorReference() const { return AnchorReferenceIn(ParentRect()); }
  bool IsDrivenByCanvas() const;
  void SyncChain() const;
  void SyncSelf() const;
  // Syncs this element alone, its parent's rect given (the layout pass knows it); returns this element's rect.
  Rect SyncSelfIn(const Rect& parent) const;
  void WriteLocal(const Vector2& xy) const;
  // The parent rect and this object's canvas, looked up again only when the hierarchy changed.
  void RefreshLinks() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.f, 100.f};
  // Kept in step with the Transform by SyncSelf.
  mutable Vector2 _anchored{0.f, 0.f};
  mutable bool _authored = false;  // _anchored came from a file and wins at the first sync
  mutable bool _synced = false;
  mutable Vector2 _lastLocal{0.f, 0.f};
  mutable Vector2 _lastRef{0.f, 0.f};
  mutable uint64_t _linksVersion = std::numeric_limits<uint64_t>::max();
  mutable RectTransform* _parentRect = nullptr;
  mutable Canvas* _canvas = nullptr;
};

}  // namespace platform
