#pragma once
// Copies and recolouring of textures.

#include <memory>

#include "platform/engine/Math.h"

namespace platform {
class Texture2D;
}

class QvTexture2DExtensions {
 public:
  QvTexture2DExtensions() = delete;

  // A texture of the same size with the pixels copied, not yet handed to the graphics device. The source must
  // be readable (an unreadable one logs an error and gives a clear copy; see DuplicateReadable).
  static std::shared_ptr<platform::Texture2D> Duplicate(const platform::Texture2D& that);
  // Every pixel equal to color (the colours' squared distance below 1e-10) becomes replacement, in place, not
  // handed to the device.
  static void ReplaceColor(platform::Texture2D& that, const platform::Color& color, const platform::Color& replacement);
  // A readable copy of any texture, drawn through a temporary render target and uploaded; the render target
  // that was active stays active.
  static std::shared_ptr<platform::Texture2D> DuplicateReadable(const platform::Texture2D& that);
};
