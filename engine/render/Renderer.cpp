#include "engine/render/Renderer.h"

namespace eng {

namespace {
// Two triangles over bottom-left, bottom-right, top-left, top-right.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
}

void Renderer::drawQuad(const Texture2D* texture, ProgramState* program, const BlendFunc& blend,
                        const Vertex quad[4]) {
    TrianglesCommand cmd;
    cmd.texture = texture;
    cmd.program = program;
    cmd.blend = blend;
    cmd.vertices = quad;
    cmd.vertexCount = 4;
    cmd.indices = QUAD_INDICES;
    cmd.indexCount = 6;
    drawTriangles(cmd);
}

}  // namespace eng
