#pragma once
// GL copies of the engine's textures. File textures are decoded with
// the backend's decoder, ahead of time on worker threads (prepare) or else on first use;
// every upload is premultiplied RGBA, as the whole pipeline is, and tells the
// texture whether it is fully opaque. The store holds a reference on each
// texture it uploaded and frees the GL copy once nothing else holds the texture.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GLApi.h"

namespace eng {

class Texture;

// A decoded picture file: premultiplied RGBA, top row first.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool opaque = false;
};

class GLTextureStore {
public:
    GLTextureStore();
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // GL name of the texture, uploaded when new or when its pixels changed;
    // null gives a 1 x 1 white texture (untextured geometry).
    GLuint nameFor(const Texture* texture);
    // Uploads the textures that have no current GL copy; their files are
    // decoded in parallel first. Call on the GL thread. `onFirstDraw`: they
    // are about to be drawn, so each file counts (and is logged) as a late decode.
    void prepare(const std::vector<const Texture*>& textures, bool onFirstDraw = false);
    // Decodes the files of those with no current GL copy on worker threads,
    // without waiting; their upload (at a draw or a prepare) takes the result.
    void decodeAhead(const std::vector<const Texture*>& textures);
    // A picture file with no current GL copy.
    static bool needsDecoding(const Texture& texture);
    // Frees GL copies of textures that only this store still references.
    void collectUnused();
    std::size_t size() const { return entries_.size(); }
    // Picture files decoded on their first draw instead of ahead: each one stalled a frame.
    std::size_t getLateDecodeCount() const { return lateDecodes_; }

private:
    struct Entry {
        Texture* texture;
        GLuint name;
    };
    // A decode begun by decodeAhead, the texture kept alive until it is taken.
    struct AheadDecode {
        Texture* texture;
        std::future<std::unique_ptr<DecodedImage>> result;   // null when the file cannot be decoded
    };
    void upload(Texture& texture, const DecodedImage* decoded);
    // Uploads the texture from its decode ahead, after waiting for it; false when it has none.
    bool uploadDecodedAhead(Texture& texture);
    std::vector<Entry> entries_;
    std::vector<AheadDecode> ahead_;
    GLuint white_ = 0;
    std::size_t lateDecodes_ = 0;
};

// A new texture name, bound, sampled linearly with its edges clamped.
GLuint createTexture();
// Premultiplies straight-alpha RGBA bytes in place.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);
// Reads a picture file; false (nothing logged) when it cannot be decoded.
// Safe to call from several threads at once.
bool decodeImageFile(const std::string& path, DecodedImage& out);
// The backend's picture decoder under decodeImageFile: straight RGBA, top row
// first (SDL2_image on the desktop, stb_image in the browser).
bool decodePictureFile(const std::string& path, DecodedImage& out);

}   // namespace eng
