#pragma once
// What the renderer can tell from a mesh's triangles alone, to rasterize less for the same pixels: whether it is
// a closed surface (its back faces never show), and whether it is a fan round one vertex (a vision cone) whose
// many slivers a few wide triangles can stand for. Private to platform/render.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GlRenderer.h"

namespace platform::detail {

// True when the triangles close a surface (every edge between equal positions is walked once each way) and face
// out of it (cross(b - a, c - a) points out: the enclosed volume counts positive).
bool ClosedOutwards(const MeshView& mesh);

// A flat fan: every triangle starts at the same apex and goes on from where the one before it ended, (apex, c0,
// c1), (apex, c1, c2), ..., all in one plane. Returns the outline c0, c1, ..., or nothing for any other mesh.
std::vector<uint32_t> FanOutline(const MeshView& mesh, uint32_t& apex);

// The fan's triangles with the outline points left out that lie within tolerance of the straight line between the
// points kept on either side, measured where they show (screen gives each outline point's place in pixels): one
// wide triangle for a run of slivers that end along a wall, or along an arc the eye cannot tell from its chords.
std::vector<uint32_t> ThinnedFan(uint32_t apex, const std::vector<uint32_t>& outline,
                                 const std::vector<Vector2>& screen, float tolerance);

}  // namespace platform::detail
