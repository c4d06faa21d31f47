/*
 * Shows an armature as one child sprite per bone. create() looks the data up in ArmatureCache and
 * buildBones() makes the sprites in their rest pose; from then on poseBone() puts a pose onto a
 * sprite. The scheduled update() drives the player while the node is in a running scene and not
 * paused.
 */
#include "engine/skeleton/Armature.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/ArmatureCache.h"
#include "engine/skeleton/ArmatureData.h"

namespace eng {

Armature* Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureCache::getInstance().getArmatureData(name);
    if (!data) log("armature", "armature \"%s\" unknown (file info not added?); empty armature", name.c_str());
    auto* armature = new Armature(std::move(data));
    armature->init();
    armature->setName(name);
    armature->setCascadeOpacityEnabled(true);
    armature->setCascadeColorEnabled(true);
    armature->buildBones();
    armature->autorelease();
    return armature;
}

// The player receives an armature whose sprites_, frames_ and shown_ are not constructed yet, so
// its constructor must not use them.
Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)), animation_(*this) {}

Armature::~Armature() {
    Director::getInstance()->getAnimationScheduler()->unscheduleUpdate(this);
    for (auto& frames : frames_)
        for (SpriteFrame* f : frames)
            if (f) f->release();
}

// Entry i of sprites_, frames_ and shown_ belongs to bone i of the data. Must run only once, as a
// second call would append a second set of sprites.
void Armature::buildBones() {
    if (!data_) return;
    for (const ArmatureBoneData& bone : data_->bones) {
        std::vector<SpriteFrame*> frames;
        for (const std::string& name : bone.displays) {
            SpriteFrame* f = SpriteFrameCache::getInstance().getFrame(name);
            if (f)
                f->retain();
            else
                log("armature", "%s: sprite frame \"%s\" missing; it shows nothing", data_->name.c_str(), name.c_str());
            // A missing frame is stored as null so that later displays keep their index.
            frames.push_back(f);
        }
        Sprite* sprite = Sprite::create();
        sprite->setName(bone.name);
        addChild(sprite);
        sprites_.push_back(sprite);
        frames_.push_back(std::move(frames));
        shown_.push_back(-1);
        // poseBone() reads all three lists, so the bone is posed only after its entries are in
        // place.
        poseBone(int(sprites_.size()) - 1, bone.rest);
    }
}

void Armature::poseBone(int bone, const ArmaturePose& pose) {
    Sprite* sprite = sprites_[bone];
    const std::vector<SpriteFrame*>& frames = frames_[bone];
    // A display of -1, one past the list or one whose frame is missing hides the sprite; the rest
    // of the pose is still applied.
    bool shown = pose.display >= 0 && std::size_t(pose.display) < frames.size() && frames[pose.display];
    sprite->setVisible(shown);
    // The frame is set only when the display changes. shown_ survives hiding, so a bone that
    // reappears with the same display needs no new frame.
    if (shown && shown_[bone] != pose.display) {
        sprite->setSpriteFrame(frames[pose.display]);
        shown_[bone] = pose.display;
    }
    sprite->setPosition(pose.x, pose.y);
    sprite->setRotation(pose.rotation);
    sprite->setScale(pose.scaleX, pose.scaleY);
    // Opacity has to be within 0 to 255 here, because the cast would wrap 256 to 0.
    sprite->setOpacity(uint8_t(std::lround(pose.opacity)));
}

// Compares the sprites' current names, so renaming a bone's sprite changes what is found; of equal
// names the first bone wins.
Sprite* Armature::getBone(const std::string& name) const {
    for (Sprite* s : sprites_)
        if (s->getName() == name) return s;
    return nullptr;
}

void Armature::update(float dt) {
    if (!paused_) animation_.update(dt);
}

void Armature::onEnter() {
    Node::onEnter();
    Director::getInstance()->getAnimationScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, false);
}

void Armature::onExit() {
    Director::getInstance()->getAnimationScheduler()->unscheduleUpdate(this);
    Node::onExit();
}

void Armature::pause() {
    Node::pause();
    paused_ = true;
}

void Armature::resume() {
    Node::resume();
    paused_ = false;
}

}   // namespace eng
