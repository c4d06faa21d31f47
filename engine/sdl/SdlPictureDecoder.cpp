/*
 * Decodes an image file with SDL_image into tightly packed RGBA bytes, leaving the alpha straight.
 */
#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/gl/GLTextureStore.h"

namespace eng {

bool decodePictureFile(const std::string& path, DecodedImage& out) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    // On failure out is untouched.
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    // Copied row by row: a surface may pad its rows.
    out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch in the surface but by width * 4 in the output, so any padding is dropped.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out.pixels.begin() + std::ptrdiff_t(std::size_t(y) * rgba->w * 4));
    }
    SDL_FreeSurface(rgba);
    return true;
}

}   // namespace eng
