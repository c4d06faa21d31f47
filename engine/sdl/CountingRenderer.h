#pragma once
// The headless host's renderer: it draws nothing, but learns which pictures
// are fully opaque when they are first prepared or drawn, as the GL renderer
// does when it uploads them, so that its batches, draw calls and fill are
// the ones a window draws (an opaque panel leaves out what lies under it).
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class CountingRenderer : public Renderer {
public:
    void prepareTextures(const std::vector<const Texture*>& textures) override;

private:
    void willDrawBatches(const DrawBatcher& batches) override;
    void learn(const Texture* texture);
};

}   // namespace eng
