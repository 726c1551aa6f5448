/*
 * Reads and changes a renderer's colour or material; the colour functions first check that a
 * shared material exists.
 */
#include "game/toolbox/QvRendererExtensions.h"

#include "platform/fx/Material.h"
#include "platform/fx/Renderer.h"

float QvRendererExtensions::GetOpacity(platform::Renderer& that) {
  if (!that.sharedMaterial()) return 0.f;
  return that.sharedMaterial()->color.a;
}

void QvRendererExtensions::SetOpacity(platform::Renderer& that, float a) {
  if (!that.sharedMaterial()) return;
  // Written through material(), not sharedMaterial(), so that other renderers using the same
  // shared material keep their alpha.
  that.material()->color.a = a;
}

void QvRendererExtensions::SetColor(platform::Renderer& that, const platform::Color& color) {
  if (!that.sharedMaterial()) return;
  that.material()->color = color;
}

void QvRendererExtensions::ChangeAllMaterial(platform::Renderer& that, const std::shared_ptr<platform::Material>& m) {
  that.SetMaterial(m);
}
