#include "engine/core/Sprite.h"

// The sheet-reading members (addSpriteFramesWithFile, removeSpriteFramesFromFile,
// isSheetLoaded) live with the property-list reader in engine/nodes.

namespace eng {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAll() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
