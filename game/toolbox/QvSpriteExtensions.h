#pragma once
// Copies of sprites.

#include <memory>

namespace platform {
class Sprite;
}

class QvSpriteExtensions {
 public:
  QvSpriteExtensions() = delete;

  // A new sprite over a copy of the sprite's whole texture, pivot at the centre; null for a sprite without one.
  static std::shared_ptr<platform::Sprite> Duplicate(const platform::Sprite& that);
};
