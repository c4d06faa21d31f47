/*
 * Creates the heroes' shared animations and counts who holds them. LoadHeroSpine needs the hero
 * table for the number of heroes and the map-element table for the file names, so both come first.
 * Each retainHeroSpine is meant to be paired with one releaseHeroSpine, on top of the reference
 * the cache keeps until its destructor.
 */
#include "data/HeroSpine.h"

#include <string>

#include "data/CHeroInfo.h"
#include "data/MapElementInfo.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

HeroSpine::~HeroSpine() {
    for (eng::SkeletonAnimation* animation : animations_) {
        if (animation != nullptr) {
            animation->release();
        }
    }
}

void HeroSpine::LoadHeroSpine() {
    const int heroes = static_cast<int>(CSingleton<CHeroInfo>::getInstance()->getHeroInfo().size());
    for (int h = 0; h < heroes; ++h) {
        const _MapElement* element = MapElementInfo::getInstance()->getMapElementById(h);
        eng::SkeletonAnimation* animation = nullptr;
        if (element != nullptr) {
            animation = eng::SkeletonAnimation::createWithFile("MapElement/" + element->skeleton,
                                                               "MapElement/" + element->atlas, 1);
        }
        if (animation == nullptr) {
            eng::log("data", "HeroSpine: no animation for hero %d", h);
        } else {
            animation->setAnimation(0, "Wait", true);
            // The cache's own reference, given back in the destructor.
            animation->retain();
        }
        // Pushed even when null, because the getter uses the hero number as the index.
        animations_.push_back(animation);
    }
}

eng::SkeletonAnimation* HeroSpine::getHeroSpineById(int hero) const {
    if (hero < 0 || hero >= static_cast<int>(animations_.size())) {
        return nullptr;
    }
    return animations_[static_cast<std::size_t>(hero)];
}

void HeroSpine::retainHeroSpine(int hero) {
    if (auto* animation = getHeroSpineById(hero)) {
        animation->retain();
    }
}

void HeroSpine::releaseHeroSpine(int hero) {
    auto* animation = getHeroSpineById(hero);
    if (animation == nullptr) {
        return;
    }
    // With one holder besides the cache the count is 2 and may fall to 1; a further call is logged
    // and changes nothing.
    if (animation->getReferenceCount() <= 1) {
        eng::log("data", "HeroSpine: hero %d's animation keeps the cache's reference", hero);
        return;
    }
    animation->release();
}
