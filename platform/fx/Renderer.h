#pragma once
// Base of everything drawn in the 3D view: a shared material and an enabled flag. The window front end draws
// enabled renderers on active objects; headless runs only keep their state.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/fx/Bounds.h"
#include "platform/fx/Material.h"

namespace platform {

class Renderer : public Component {
 public:
  // This renderer's own material: a copy of the shared one, made the first time it is asked for after a material
  // was set, so colour changes stay on this renderer. A renderer without a material gets a white one.
  Material* material();
  // The material as assigned (shared with other renderers; may be null).
  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  // Assigns a material without copying it (null leaves the renderer without one).
  void SetMaterial(std::shared_ptr<Material> material);
  void SetSharedMaterial(std::shared_ptr<Material> material) { SetMaterial(std::move(material)); }

  // World-space box around what this renderer draws.
  virtual Bounds bounds() const;

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Material> _material;
  bool _ownsMaterial = false;
};

}  // namespace platform
