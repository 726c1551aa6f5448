/*
 * Each setter changes one coordinate of one offset and writes the other back as read, so the
 * insets can be set in any order.
 */
#include "game/toolbox/QvRectTransformExtensions.h"

#include "platform/ui/RectTransform.h"

void QvRectTransformExtensions::SetLeft(platform::RectTransform& that, float left) {
  that.SetOffsetMin({left, that.offsetMin().y});
}

void QvRectTransformExtensions::SetRight(platform::RectTransform& that, float right) {
  // An inset of 10 is stored as -10.
  that.SetOffsetMax({-right, that.offsetMax().y});
}

void QvRectTransformExtensions::SetTop(platform::RectTransform& that, float top) {
  that.SetOffsetMax({that.offsetMax().x, -top});
}

void QvRectTransformExtensions::SetBottom(platform::RectTransform& that, float bottom) {
  that.SetOffsetMin({that.offsetMin().x, bottom});
}
