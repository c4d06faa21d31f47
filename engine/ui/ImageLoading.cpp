/*
 * Resolves a picture name and puts the result on a sprite, trying the sprite frame cache first and
 * then, for image files, the texture cache.
 */
#include "engine/ui/ImageLoading.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"

namespace eng::ui {

bool loadImageInto(Sprite& sprite, const std::string& name, ImageSource type, const char* widgetKind) {
    if (type == ImageSource::SHEET_FRAME) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getFrame(name);
        if (!frame) {
            log("ui", "%s: sprite frame '%s' is not loaded", widgetKind, name.c_str());
            return false;
        }
        sprite.setSpriteFrame(frame);
        return true;
    }
    // A file name may also be known as a packed frame, which wins over loading the file as a
    // texture of its own.
    if (SpriteFrame* packed = SpriteFrameCache::getInstance().getFrameForFile(name)) {
        sprite.setSpriteFrame(packed);
        return true;
    }
    Texture* texture = TextureCache::getInstance().addImage(name);
    if (!texture) {
        log("ui", "%s: image '%s' not found", widgetKind, name.c_str());
        return false;
    }
    sprite.setTexture(texture);
    // The rectangle is in pixels: a 64x32 texture gives (0, 0, 64, 32).
    sprite.setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    return true;
}

}   // namespace eng::ui
