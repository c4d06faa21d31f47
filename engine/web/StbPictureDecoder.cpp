/*
 * Decodes a PNG or JPEG file with stb_image, whose implementation is compiled here, and fills the
 * output only on success.
 */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include "engine/core/FileUtils.h"
#include "engine/gl/GLTextureStore.h"

namespace eng {

bool decodePictureFile(const std::string& path, DecodedImage& out) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) return false;
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds, so a 2 x 3 picture gives 24 bytes.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(pixels, pixels + std::size_t(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}   // namespace eng
