#pragma once
// The look of a renderer: a colour and, for the window front end, a shader kind and a texture.
// Authored as *.asset.json of type "Material": {"type": "Material", "color": [1, 0, 0, 0.5], "shader": "Transparent"}.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace platform {

class Material : public ScriptableAsset {
 public:
  Material() = default;
  explicit Material(const Color& c) : color(c) {}

  Color color = Color::white();
  // "Standard" (lit), "Unlit" or "Transparent" (unlit, blended by the colour's alpha).
  std::string shader = "Standard";
  // Resource path of a picture drawn across the mesh; empty for none.
  std::string texture;

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
