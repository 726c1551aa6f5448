#pragma once
// Colour and material of a renderer.

#include <memory>

#include "platform/engine/Math.h"

namespace platform {
class Renderer;
class Material;
}  // namespace platform

class QvRendererExtensions {
 public:
  QvRendererExtensions() = delete;

  // Alpha of the renderer's material colour; 0 without a material.
  static float GetOpacity(platform::Renderer& that);
  // The material's alpha (colour kept), or its whole colour, on this renderer's own material; a renderer
  // without a material is left alone.
  static void SetOpacity(platform::Renderer& that, float a);
  static void SetColor(platform::Renderer& that, const platform::Color& color);
  // The renderer draws with m.
  static void ChangeAllMaterial(platform::Renderer& that, const std::shared_ptr<platform::Material>& m);
};
