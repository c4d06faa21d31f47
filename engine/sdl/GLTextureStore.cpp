/*
 * Keeps one GL texture per engine texture and refreshes it when the engine texture's version
 * changes. A lookup creates the GL name on first use, uploads if the versions differ and returns
 * the name; the name and the uploaded version are stored on the engine texture, the list of
 * entries here. Each entry holds one reference, which keeps its pointer valid and lets the cleanup
 * recognise textures nobody else uses. All of it, construction and destruction included, needs a
 * current GL context.
 */
#include "engine/sdl/GLTextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"

namespace eng {

namespace {

void uploadPixels(GLuint name, const unsigned char* rgba, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed, so GL must not expect padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sets the storage anew each time, so a new version may have another size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

GLuint createTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: colour 200 at alpha 127 gives (25400 + 127) / 255 =
            // 100, where plain division would give 99.
            rgba[c] = (unsigned char)((rgba[c] * a + 127) / 255);
        }
    }
}

GLTextureStore::GLTextureStore() {
    white_ = createTexture();
    const unsigned char white[4] = {255, 255, 255, 255};
    uploadPixels(white_, white, 1, 1);
}

GLTextureStore::~GLTextureStore() {
    for (Entry& entry : entries_) {
        glDeleteTextures(1, &entry.name);
        // Cleared before the reference is dropped, as the release may destroy the texture; one
        // that lives on no longer points at a deleted GL name.
        entry.texture->backendHandle = 0;
        entry.texture->backendVersion = 0;
        entry.texture->release();
    }
    glDeleteTextures(1, &white_);
}

GLuint GLTextureStore::nameFor(const Texture2D* constTexture) {
    if (!constTexture) {
        return white_;
    }
    // The GL copy is a cache of the texture, not part of its value.
    Texture2D& texture = const_cast<Texture2D&>(*constTexture);
    if (texture.backendHandle == 0) {
        texture.backendHandle = createTexture();
        texture.retain();
        entries_.push_back({&texture, texture.backendHandle});
    }
    if (texture.backendVersion != texture.getVersion()) {
        upload(texture);
        // Set even when the file could not be decoded, so a bad file is not read again on every
        // lookup.
        texture.backendVersion = texture.getVersion();
    }
    return texture.backendHandle;
}

void GLTextureStore::upload(Texture2D& texture) {
    // Pixels in memory win over the path and are sent as they are, so they must already be
    // premultiplied; only decoded files are premultiplied here.
    if (!texture.getPixels().empty()) {
        uploadPixels(texture.backendHandle, texture.getPixels().data(), texture.getPixelsWide(), texture.getPixelsHigh());
        return;
    }
    if (texture.getPath().empty()) {
        const unsigned char clear[4] = {0, 0, 0, 0};   // an empty picture, e.g. a label without text
        uploadPixels(texture.backendHandle, clear, 1, 1);
        return;
    }
    SDL_Surface* decoded = IMG_Load(texture.getPath().c_str());
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) {
        log("gl", "cannot decode image '%s': %s", texture.getPath().c_str(), SDL_GetError());
        const unsigned char clear[4] = {0, 0, 0, 0};
        uploadPixels(texture.backendHandle, clear, 1, 1);
    } else {
        // Copied row by row: a surface may pad its rows.
        std::vector<unsigned char> pixels(std::size_t(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y) {
            // pitch is the row's real length in bytes: a picture 3 pixels wide has 12 bytes of
            // data per row, but its rows may start 16 apart.
            const auto* row = static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
            std::copy(row, row + rgba->w * 4, pixels.begin() + std::size_t(y) * rgba->w * 4);
        }
        premultiplyAlpha(pixels.data(), std::size_t(rgba->w) * rgba->h);
        uploadPixels(texture.backendHandle, pixels.data(), rgba->w, rgba->h);
        SDL_FreeSurface(rgba);
    }
    if (decoded) {
        SDL_FreeSurface(decoded);
    }
}

void GLTextureStore::collectUnused() {
    std::size_t kept = 0;
    for (Entry& entry : entries_) {
        // A count of 1 is the store's own reference.
        if (entry.texture->getReferenceCount() == 1) {
            glDeleteTextures(1, &entry.name);
            entry.texture->backendHandle = 0;
            entry.texture->release();
        } else {
            // Moves the kept entries to the front in order: with A, B, C and B unused, C goes to
            // slot 1 and the list is cut to 2.
            entries_[kept++] = entry;
        }
    }
    entries_.resize(kept);
}

}  // namespace eng
