/*
 * Keeps a GL texture for each engine texture that is drawn and refreshes it when the texture's
 * version moves on. Pixels come from the texture's own memory, or from its file, decoded by
 * background tasks, by a batch of threads in prepare, or on the spot at the draw. Decoding touches
 * no GL; uploads run on the calling thread, after the decode has been waited for. The handle and
 * version stored in the Texture tell whether its copy is current, and both the entry list and the
 * pending decodes hold a reference to it.
 */
#include "engine/gl/GLTextureStore.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"

namespace eng {

namespace {

constexpr unsigned MAX_DECODE_THREADS = 8;

// Allocates the storage anew, so the size may differ from the last upload. The name stays bound on
// the active texture unit.
void uploadPixels(GLuint name, const unsigned char* rgba, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

bool allOpaque(const unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        if (rgba[i * 4 + 3] != 255) return false;
    }
    return true;
}

// Both parts are needed: collectUnused clears the handle but leaves the version as it was.
bool isCurrent(const Texture& texture) {
    return texture.backendHandle != 0 && texture.backendVersion == texture.getVersion();
}

}   // namespace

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

// Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives (25600 + 127)
// / 255 = 100.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        for (int c = 0; c < 3; ++c) {
            rgba[c] = (unsigned char)((rgba[c] * a + 127) / 255);
        }
    }
}

bool decodeImageFile(const std::string& path, DecodedImage& out) {
    if (!decodePictureFile(path, out)) return false;
    const std::size_t count = std::size_t(out.width) * out.height;
    out.opaque = allOpaque(out.pixels.data(), count);
    // At alpha 255 premultiplying changes nothing, so an opaque picture skips the pass.
    if (!out.opaque) premultiplyAlpha(out.pixels.data(), count);
    return true;
}

GLTextureStore::GLTextureStore() {
    white_ = createTexture();
    const unsigned char white[4] = {255, 255, 255, 255};
    uploadPixels(white_, white, 1, 1);
}

GLTextureStore::~GLTextureStore() {
    for (AheadDecode& a : ahead_) {
        // Waits for a running decode before its texture is let go; a deferred one is run by this
        // wait.
        a.result.wait();
        a.texture->release();
    }
    for (Entry& entry : entries_) {
        glDeleteTextures(1, &entry.name);
        // The handle is cleared before release, which may destroy the texture; one that lives on
        // then counts as having no copy.
        entry.texture->backendHandle = 0;
        entry.texture->backendVersion = 0;
        entry.texture->release();
    }
    glDeleteTextures(1, &white_);
}

GLuint GLTextureStore::nameFor(const Texture* constTexture) {
    if (!constTexture) {
        return white_;
    }
    // The GL copy is a cache of the texture, not part of its value.
    Texture& texture = const_cast<Texture&>(*constTexture);
    // A decode begun ahead is taken first; failing that, upload gets no picture and reads the file
    // itself.
    if (!isCurrent(texture) && !uploadDecodedAhead(texture)) upload(texture, nullptr);
    return texture.backendHandle;
}

void GLTextureStore::decodeAhead(const std::vector<const Texture*>& textures) {
    for (const Texture* t : textures) {
        if (!t || !needsDecoding(*t)) continue;
        auto begun = [t](const AheadDecode& a) { return a.texture == t; };
        // One pending decode per texture, also when the list names it twice.
        if (std::any_of(ahead_.begin(), ahead_.end(), begun)) continue;
        Texture* texture = const_cast<Texture*>(t);
        texture->retain();
        // With one core (the browser's build has no threads) the decode waits for the texture's first use.
        const auto policy = std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred;
        // The task works on its own copy of the path and does not touch the Texture, which stays
        // with the calling thread.
        ahead_.push_back({texture, std::async(policy, [path = texture->getPath()] {
                              auto decoded = std::make_unique<DecodedImage>();
                              if (!decodeImageFile(path, *decoded)) decoded.reset();
                              return decoded;
                          })});
    }
}

// Blocks until the decode is done; a deferred one runs here, on the calling thread. True means the
// pending decode was used up, even if its file was unreadable.
bool GLTextureStore::uploadDecodedAhead(Texture& texture) {
    auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const AheadDecode& a) { return a.texture == &texture; });
    if (it == ahead_.end()) return false;
    const std::unique_ptr<DecodedImage> decoded = it->result.get();
    ahead_.erase(it);
    // The texture may have gained a current copy since the decode began; the result is then thrown
    // away.
    if (!isCurrent(texture)) {
        if (decoded) {
            upload(texture, decoded.get());
        } else {
            log("gl", "cannot decode image '%s'", texture.getPath().c_str());
            // A clear 1 x 1 picture stands in for the unreadable file. Passing null instead would
            // make upload decode the file again.
            const DecodedImage nothing{1, 1, {0, 0, 0, 0}, false};
            upload(texture, &nothing);
        }
    }
    // Gives back the reference taken in decodeAhead, last because the texture is used up to here.
    texture.release();
    return true;
}

bool GLTextureStore::needsDecoding(const Texture& texture) {
    return !isCurrent(texture) && texture.getPixels().empty() && !texture.getPath().empty();
}

void GLTextureStore::prepare(const std::vector<const Texture*>& textures, bool onFirstDraw) {
    std::vector<Texture*> files;
    for (const Texture* t : textures) {
        if (t && needsDecoding(*t) && !uploadDecodedAhead(*const_cast<Texture*>(t))) {
            files.push_back(const_cast<Texture*>(t));
        }
    }
    if (onFirstDraw) {
        lateDecodes_ += files.size();
        for (const Texture* t : files) log("gl", "decoding '%s' on its first draw", t->getPath().c_str());
    }
    // The biggest first, so that no thread is left with a large one at the end.
    std::sort(files.begin(), files.end(), [](const Texture* a, const Texture* b) {
        // Widened to 64 bits before multiplying, so large sizes do not overflow int.
        return int64_t(a->getPixelsWide()) * a->getPixelsHigh() > int64_t(b->getPixelsWide()) * b->getPixelsHigh();
    });
    std::vector<DecodedImage> decoded(files.size());
    // Bytes rather than vector<bool>, whose packed bits could not be written from several threads
    // at once.
    std::vector<char> ok(files.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, so no two write the same slot of
        // decoded or ok.
        for (std::size_t i = next++; i < files.size(); i = next++)
            ok[i] = decodeImageFile(files[i]->getPath(), decoded[i]);
    };
    // The calling thread is one of these: 3 files on 16 cores give 3 threads, so 2 workers are
    // started. hardware_concurrency may report 0, hence the floor of 1; with no files work()
    // returns at once.
    const unsigned threads = unsigned(
        std::min<std::size_t>({files.size(), std::max(1u, std::thread::hardware_concurrency()), MAX_DECODE_THREADS}));
    std::vector<std::thread> workers;
    for (unsigned k = 1; k < threads; ++k) workers.emplace_back(work);
    work();
    // All workers must have ended before their results are read and uploaded.
    for (std::thread& w : workers) w.join();
    for (std::size_t i = 0; i < files.size(); ++i) upload(*files[i], ok[i] ? &decoded[i] : nullptr);
    for (const Texture* t : textures) {
        if (t) nameFor(t);   // pixel textures and the rest
    }
}

// Picks the source in order: the texture's own pixels, then a clear pixel if it has no path
// either, then the given decode, then the file. The first upload also adds the entry and takes the
// store's reference.
void GLTextureStore::upload(Texture& texture, const DecodedImage* decoded) {
    const bool hadCopy = texture.backendHandle != 0;
    if (!hadCopy) {
        texture.backendHandle = createTexture();
        texture.retain();
        entries_.push_back({&texture, texture.backendHandle});
    }
    // Read before it is overwritten: takeChangedRows needs the version that the GL copy still has.
    const uint32_t copied = texture.backendVersion;
    texture.backendVersion = texture.getVersion();
    if (!texture.getPixels().empty()) {
        const auto& pixels = texture.getPixels();
        int first = 0, last = 0;
        // A texture that had no copy needs the full upload below, since glTexSubImage2D can only
        // write into existing storage.
        if (texture.takeChangedRows(copied, first, last) && hadCopy) {
            // Only these rows changed since the copy: upload them, whole rows (GLES 2 has no row length).
            glBindTexture(GL_TEXTURE_2D, texture.backendHandle);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The rows run from first up to but not including last: 10 and 14 send 4 rows,
            // starting at byte 10 * width * 4.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.getPixelsWide(), last - first, GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels.data() + std::size_t(first) * texture.getPixelsWide() * 4);
            return;
        }
        uploadPixels(texture.backendHandle, pixels.data(), texture.getPixelsWide(), texture.getPixelsHigh());
        texture.setOpaque(allOpaque(pixels.data(), pixels.size() / 4));
        return;
    }
    const unsigned char clear[4] = {0, 0, 0, 0};   // an empty picture, e.g. a label without text
    if (texture.getPath().empty()) {
        uploadPixels(texture.backendHandle, clear, 1, 1);
        return;
    }
    DecodedImage here;
    if (!decoded) {
        // A stall: the picture should have been prepared with its screen (TextureCache::prepareAll).
        ++lateDecodes_;
        log("gl", "decoding '%s' on its first draw", texture.getPath().c_str());
        if (decodeImageFile(texture.getPath(), here)) decoded = &here;
    }
    if (!decoded) {
        log("gl", "cannot decode image '%s'", texture.getPath().c_str());
        // The version is already marked as copied, so an unreadable file is not tried again at
        // every draw.
        uploadPixels(texture.backendHandle, clear, 1, 1);
        return;
    }
    uploadPixels(texture.backendHandle, decoded->pixels.data(), decoded->width, decoded->height);
    texture.setOpaque(decoded->opaque);
}

void GLTextureStore::collectUnused() {
    std::size_t kept = 0;
    for (Entry& entry : entries_) {
        // A count of 1 is the store's own reference. A texture waiting in ahead_ has a second one
        // and is kept.
        if (entry.texture->getReferenceCount() == 1) {
            glDeleteTextures(1, &entry.name);
            entry.texture->backendHandle = 0;
            entry.texture->release();
        } else {
            // Kept entries move down over the freed ones; kept never passes the entry being read,
            // so none is lost.
            entries_[kept++] = entry;
        }
    }
    entries_.resize(kept);
}

}   // namespace eng
