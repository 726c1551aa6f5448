#pragma once

namespace platform {

// Registers the fx components ("MeshFilter", "MeshRenderer", "LineRenderer", "SpriteRenderer", "ParticleSystem")
// and the asset types "Mesh" and "Material". Call before loading templates (sprites of sprite renderers also need
// RegisterUiTypes, which owns the "Sprite" kind).
void RegisterFxTypes();

}  // namespace platform
