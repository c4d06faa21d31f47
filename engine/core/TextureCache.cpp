/*
 * Keeps one retained texture per image file, keyed by its normalised full path, and passes the
 * whole set to the renderer for decoding. Lookups try the name as given first and resolve it only
 * when that misses. Callers get borrowed pointers, so whoever needs a texture after its removal
 * must retain it.
 */
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/render/Renderer.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return *instance;
}

namespace {

// One texture per file however it is named ("a/b/../c.png" is "a/c.png"):
// skeleton atlases reach shared pages through their own folders.
std::string fullPath(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // An empty path stays empty: it is the "not found" sign the callers test.
    return path.empty() ? path : std::filesystem::path(path).lexically_normal().string();
}

}   // namespace

// Failures are not remembered, so a later call for the same file tries again.
Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) return cached;
    const std::string path = fullPath(file);
    if (path.empty()) {
        log("texture", "TextureCache: image not found: %s", file.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithFile(path);
    if (!texture) return nullptr;
    // The cache's own reference, given back by removeTextureForKey() or removeAllTextures();
    // createWithFile() returns an autoreleased object.
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    const std::string path = fullPath(file);
    if (path.empty()) return nullptr;
    it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = textures_.find(file);
    // A file that does not resolve gives an empty key, which addImage() does not store, so nothing
    // is removed.
    if (it == textures_.end()) it = textures_.find(fullPath(file));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

// Does nothing when the Director has no renderer.
void TextureCache::prepareAll() const {
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->prepareTextures(all());
}

void TextureCache::decodeAllAhead() const {
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->decodeAhead(all());
}

std::vector<const Texture*> TextureCache::all() const {
    std::vector<const Texture*> all;
    all.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) all.push_back(texture);
    return all;
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

}   // namespace eng
