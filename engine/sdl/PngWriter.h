#pragma once
// Writing a picture read back from the GL renderer as a PNG file, through
// SDL_image: the window's screenshots and the GL tests' pictures.
#include <string>

#include "engine/gl/RgbaImage.h"

namespace eng {

// False (and a log line) when there is no picture or the file cannot be written.
bool savePng(const RgbaImage& image, const std::string& path);

}   // namespace eng
