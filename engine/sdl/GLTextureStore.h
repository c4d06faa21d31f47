#pragma once
// GL copies of the engine's textures. File textures are decoded with
// SDL2_image on first use; every upload is premultiplied RGBA, as the whole
// pipeline is. The store holds a reference on each texture it uploaded and
// frees the GL copy once nothing else holds the texture.
#include <epoxy/gl.h>

#include <vector>

namespace eng {

class Texture2D;

class GLTextureStore {
public:
    GLTextureStore();
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // GL name of the texture, uploaded when new or when its pixels changed;
    // null gives a 1 x 1 white texture (untextured geometry).
    GLuint nameFor(const Texture2D* texture);
    // Frees GL copies of textures that only this store still references.
    void collectUnused();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Texture2D* texture;
        GLuint name;
    };
    void upload(Texture2D& texture);
    std::vector<Entry> entries_;
    GLuint white_ = 0;
};

// Premultiplies straight-alpha RGBA bytes in place.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace eng
