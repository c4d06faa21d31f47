#pragma once
// A texture known by its source file (pixels decoded by the render backend on
// first use) or by pixels held in memory (text, generated images). Its size is
// real in headless runs too: the PNG header is read without decoding.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Texture : public Ref {
public:
    static Texture* createWithFile(const std::string& fullPath);   // null when unreadable
    static Texture* createWithPixels(std::vector<uint8_t> rgbaPremultiplied, int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }   // empty for file textures
    void replacePixels(std::vector<uint8_t> rgbaPremultiplied, int width, int height);
    // Pixels changed in place (a texture made from pixels): write through editPixels(),
    // then say which rows changed; a backend with a copy uploads only those rows.
    uint8_t* editPixels() { return pixels_.data(); }
    void markRowsChanged(int first, int last);
    // The rows changed since the backend's copy of version `since`; false when
    // more changed (the whole texture is to be uploaded). Forgets them.
    bool takeChangedRows(uint32_t since, int& first, int& last);

    // Render backends keep their own handle here; version changes when pixels do.
    // No two textures ever share a version, not even one gone and one made
    // later at its address: a texture's address and version tell its pixels apart.
    uint32_t backendHandle = 0;
    uint32_t backendVersion = 0;
    uint32_t getVersion() const { return version_; }
    // Every pixel fully opaque; learnt when the pixels are decoded (false until then).
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

private:
    static uint32_t nextVersion();

    std::string path_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = nextVersion();
    uint32_t rowsSince_ = 0;   // the version the changed rows are counted from (0: none)
    int changedFirst_ = 0, changedLast_ = 0;
    bool opaque_ = false;
};

// Reads width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& fullPath, int& width, int& height);

class TextureCache {
public:
    static TextureCache& getInstance();
    Texture* addImage(const std::string& file);   // resolved through FileUtils; cached; null when missing
    Texture* getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    template <class F>
    void forEach(F f) const {
        for (auto& [k, t] : textures_) f(t);
    }
    // Has the Director's renderer decode and upload every cached texture now
    // (in parallel), so that no frame stalls on a first draw.
    void prepareAll() const;
    // Has the renderer start decoding every cached texture it has not got yet
    // on worker threads, without waiting: for the next screen's pictures,
    // loaded while the current screen is still shown.
    void decodeAllAhead() const;

private:
    std::vector<const Texture*> all() const;
    std::unordered_map<std::string, Texture*> textures_;
};

}   // namespace eng
