#pragma once
// A renderer that keeps every draw (vertices in world space) and writes the
// clipping calls as text, so tests can check geometry and nesting.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace testsupport {

class RecordingRenderer : public eng::Renderer {
public:
    struct Draw {
        const eng::Texture* texture = nullptr;
        std::vector<eng::Vertex> vertices;
        std::vector<uint16_t> indices;
        // The draw's triangles as points, three per triangle.
        std::vector<eng::Vec2> trianglePoints() const {
            std::vector<eng::Vec2> points;
            for (uint16_t i : indices) points.push_back(vertices[i].pos);
            return points;
        }
    };
    std::vector<Draw> draws;
    std::vector<std::string> calls;   // "draw", "stencil inverted=1", "content", "end", "scissor x y w h", "pop"

    void beginFrame() override {
        Renderer::beginFrame();
        draws.clear();
        calls.clear();
    }
    void drawTriangles(const eng::MeshDraw& cmd) override {
        Renderer::drawTriangles(cmd);
        Draw d;
        d.texture = cmd.texture;
        d.vertices.assign(cmd.vertices, cmd.vertices + cmd.vertexCount);
        d.indices.assign(cmd.indices, cmd.indices + cmd.indexCount);
        draws.push_back(std::move(d));
        calls.push_back("draw");
    }
    void beginStencil(bool inverted, float alphaThreshold) override {
        Renderer::beginStencil(inverted, alphaThreshold);
        calls.push_back(std::string("stencil inverted=") + (inverted ? "1" : "0"));
    }
    void beginClippedContent() override { calls.push_back("content"); }
    void endClip() override {
        Renderer::endClip();
        calls.push_back("end");
    }
    void pushScissor(const eng::Rect& r) override {
        char text[96];
        std::snprintf(text, sizeof text, "scissor %g %g %g %g", double(r.origin.x), double(r.origin.y),
                      double(r.size.width), double(r.size.height));
        calls.push_back(text);
    }
    void popScissor() override { calls.push_back("pop"); }
};

}   // namespace testsupport
