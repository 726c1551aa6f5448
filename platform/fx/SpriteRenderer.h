#pragma once
// A sprite drawn flat in the world (the markers at the ends of a patrol path), tinted by a colour.

#include <memory>

#include "platform/fx/Renderer.h"
#include "platform/ui/Sprite.h"

namespace platform {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Higher orders draw over lower ones.
  int sortingOrder = 0;

  // The sprite's size in world units (before the object's scale); zero without a sprite.
  Vector2 size() const;
  Bounds bounds() const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
