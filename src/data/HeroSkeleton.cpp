/*
 * Builds a looping animation for each hero and hands it out by hero number. The hero and
 * map-element tables must be filled before LoadHeroSkeleton, which takes its count from the first
 * and its file names from the second. The cache holds one reference to each animation, and the
 * destructor gives it back.
 */
#include "src/data/HeroSkeleton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/data/CHeroInfo.h"
#include "src/data/MapElementInfo.h"

HeroSkeleton::~HeroSkeleton() {
    for (eng::AnimatedSkeleton* animation : animations_) {
        if (animation != nullptr) {
            animation->release();
        }
    }
}

void HeroSkeleton::LoadHeroSkeleton() {
    const int heroes = static_cast<int>(CSingleton<CHeroInfo>::getInstance()->getHeroInfo().size());
    for (int h = 0; h < heroes; ++h) {
        const _MapElement* element = MapElementInfo::getInstance()->getMapElementById(h);
        eng::AnimatedSkeleton* animation = nullptr;
        if (element != nullptr) {
            animation = eng::AnimatedSkeleton::createWithFile("MapElement/" + element->skeleton,
                                                              "MapElement/" + element->atlas, 1);
        }
        if (animation == nullptr) {
            eng::log("data", "HeroSkeleton: no animation for hero %d", h);
        } else {
            animation->startAnimation(0, "Wait", true);
            animation->retain();
        }
        // Null is stored too, so position h stays hero h after a failure.
        animations_.push_back(animation);
    }
}

eng::AnimatedSkeleton* HeroSkeleton::getHeroSkeletonById(int hero) const {
    if (hero < 0 || hero >= static_cast<int>(animations_.size())) {
        return nullptr;
    }
    return animations_[static_cast<std::size_t>(hero)];
}

void HeroSkeleton::retainHeroSkeleton(int hero) {
    if (auto* animation = getHeroSkeletonById(hero)) {
        animation->retain();
    }
}

void HeroSkeleton::releaseHeroSkeleton(int hero) {
    auto* animation = getHeroSkeletonById(hero);
    if (animation == nullptr) {
        return;
    }
    // A count of 2 may drop to 1, but at 1 only the cache's reference is left, and releasing it
    // would leave a dangling pointer in animations_.
    if (animation->getReferenceCount() <= 1) {
        eng::log("data", "HeroSkeleton: hero %d's animation keeps the cache's reference", hero);
        return;
    }
    animation->release();
}
