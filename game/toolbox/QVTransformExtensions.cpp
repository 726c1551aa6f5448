/*
 * Both resets go through the transform's setters and return the same object, so calls can be
 * chained; scale is set locally in both, so a scaled parent still shows.
 */
#include "game/toolbox/QVTransformExtensions.h"

namespace Qorvin {

platform::Transform& QVTransformExtensions::ResetLocalTransform(platform::Transform& that) {
  that.SetLocalPosition(platform::Vec3::zero);
  that.SetLocalRotation(platform::Quat::identity);
  that.SetLocalScale(platform::Vec3::one);
  return that;
}

platform::Transform& QVTransformExtensions::ResetWorldTransform(platform::Transform& that) {
  that.SetPositionAndRotation(platform::Vec3::zero, platform::Quat::identity);
  that.SetLocalScale(platform::Vec3::one);
  return that;
}

}  // namespace Qorvin
