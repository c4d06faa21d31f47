#pragma once
// Puts a picture (image file or sprite frame) onto a widget's renderer sprite.
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// False, with a log line naming the widget kind, when the picture is missing;
// the sprite then keeps what it showed before.
bool loadImageInto(Sprite& sprite, const std::string& name, ImageSource type, const char* widgetKind);

}   // namespace eng::ui
