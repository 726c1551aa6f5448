#pragma once
// Insets of a stretched UI rectangle, one edge at a time.

namespace platform {
class RectTransform;
}

class QvRectTransformExtensions {
 public:
  QvRectTransformExtensions() = delete;

  // Distance of each edge inside the anchors: left and bottom move the lower-left offset, right and top the
  // upper-right one (negated, so a positive inset always moves the edge inwards).
  static void SetLeft(platform::RectTransform& that, float left);
  static void SetRight(platform::RectTransform& that, float right);
  static void SetTop(platform::RectTransform& that, float top);
  static void SetBottom(platform::RectTransform& that, float bottom);
};
