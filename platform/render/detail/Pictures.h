#pragma once
// Sprites as pictures for GlRenderer. Private to platform/render.

#include "platform/render/GlRenderer.h"

namespace platform {

class Sprite;

namespace detail {

// The sprite's PNG file (decoded by the renderer) or, for textures made or changed in code, their pixels; uv is
// the sprite's rect. False when the sprite has no texture.
bool PictureOf(const Sprite& sprite, Picture& picture);

}  // namespace detail
}  // namespace platform
