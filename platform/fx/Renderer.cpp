/*
 * Lets renderers share a material until material() is called, which swaps in a private copy and
 * notes it in _ownsMaterial.
 */
#include "platform/fx/Renderer.h"

#include "platform/engine/Fields.h"

namespace platform {

Material* Renderer::material() {
  if (!_material) {
    _material = std::make_shared<Material>();
    _ownsMaterial = true;
  } else if (!_ownsMaterial) {
    _material = std::make_shared<Material>(*_material);
    _ownsMaterial = true;
  }
  return _material.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  _ownsMaterial = false;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vec3::zero); }

void Renderer::Fields(FieldVisitor& v) {
  v("material", _material);
  // A material just read in counts as shared, so the next material() call copies it.
  if (v.reading()) _ownsMaterial = false;
}

}  // namespace platform
