/*
 * Derives a sprite's world size from its pixels and adds the sprite's fields to those Renderer
 * visits.
 */
#include "platform/fx/SpriteRenderer.h"

#include "platform/engine/Fields.h"

namespace platform {

Vector2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit() <= 0.f) return {0.f, 0.f};
  // A 200 by 100 pixel rect at 100 pixels per unit gives 2 by 1 units.
  return sprite->rect().size() / sprite->pixelsPerUnit();
}

Bounds SpriteRenderer::bounds() const {
  const Vector2 s = size();
  const Vector3 scale = transform().lossyScale();
  return Bounds(transform().position(), glm::abs(transform().rotation() * Vector3(s.x * scale.x, s.y * scale.y, 0.f)));
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("sprite", sprite);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("sortingOrder", sortingOrder);
}

}  // namespace platform
