/*
 * Writes an RGBA picture to a PNG file by wrapping its pixels in a temporary SDL surface.
 */
#include "engine/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

bool savePng(const RgbaImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        log("gl", "no picture to write to '%s'", path.c_str());
        return false;
    }
    // The surface borrows the pixels instead of copying them, so they must hold width * height * 4
    // bytes; freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        log("gl", "cannot write '%s': %s", path.c_str(), SDL_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}   // namespace eng
