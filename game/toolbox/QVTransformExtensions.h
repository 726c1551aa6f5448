#pragma once
// Resets of a transform's pose.

#include "platform/engine/Transform.h"

namespace Qorvin {

class QVTransformExtensions {
 public:
  QVTransformExtensions() = delete;

  // Local position zero, local rotation none, local scale one; returns that.
  static platform::Transform& ResetLocalTransform(platform::Transform& that);
  // World position zero, world rotation none, local scale one; returns that.
  static platform::Transform& ResetWorldTransform(platform::Transform& that);
};

}  // namespace Qorvin
