/*
 * Finds out which textures are fully opaque without making GL copies, by passing both the prepared
 * textures and those of the batches about to be drawn through one routine that looks at each
 * texture version once.
 */
#include "engine/sdl/CountingRenderer.h"

#include "engine/core/Texture.h"
#include "engine/gl/GLTextureStore.h"
#include "engine/render/DrawBatcher.h"

namespace eng {

void CountingRenderer::prepareTextures(const std::vector<const Texture*>& textures) {
    for (const Texture* t : textures) learn(t);
}

void CountingRenderer::willDrawBatches(const DrawBatcher& batches) {
    for (std::size_t i = 0; i < batches.size(); ++i) learn(batches[i].texture);
}

// backendVersion marks a texture already looked at (no GL copy is ever made here).
void CountingRenderer::learn(const Texture* constTexture) {
    if (!constTexture || constTexture->backendVersion == constTexture->getVersion()) return;
    Texture& texture = const_cast<Texture&>(*constTexture);
    // Marked before the look, so a file that fails to decode is not tried again until the
    // texture's version changes.
    texture.backendVersion = texture.getVersion();
    const auto& pixels = texture.getPixels();
    if (!pixels.empty()) {
        bool opaque = true;
        // Bytes 3, 7, 11 and so on are the alphas; the first one below 255 ends the loop.
        for (std::size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
        texture.setOpaque(opaque);
        return;
    }
    DecodedImage decoded;
    if (!texture.getPath().empty() && decodeImageFile(texture.getPath(), decoded)) texture.setOpaque(decoded.opaque);
}

}   // namespace eng
