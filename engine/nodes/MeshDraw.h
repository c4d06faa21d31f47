#pragma once
// The draw command for a node's own triangle mesh, kept in vectors (draw nodes,
// digit labels, progress timers).
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

inline MeshDraw meshDraw(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices,
                         const Texture* texture, ProgramState* program, const BlendMode& blend) {
    MeshDraw cmd;
    cmd.texture = texture;
    cmd.program = program;
    cmd.blend = blend;
    cmd.vertices = vertices.data();
    cmd.vertexCount = vertices.size();
    cmd.indices = indices.data();
    cmd.indexCount = indices.size();
    return cmd;
}

}   // namespace eng
