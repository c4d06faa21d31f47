#pragma once
// One skeletal animation per hero, built once while loading and shared by every
// screen that shows a hero. The cache holds one reference of its own, so an
// animation survives while no screen shows it.
#include <vector>

#include "src/app/CSingleton.h"

namespace eng {
class AnimatedSkeleton;
}

class HeroSkeleton {
public:
    HeroSkeleton() = default;
    HeroSkeleton(const HeroSkeleton&) = delete;
    HeroSkeleton& operator=(const HeroSkeleton&) = delete;
    ~HeroSkeleton();

    // From map-element rows 0 .. heroes - 1, each already looping "Wait". A hero
    // without a map-element row keeps its place with no animation (null).
    void LoadHeroSkeleton();
    eng::AnimatedSkeleton* getHeroSkeletonById(int hero) const;
    std::vector<eng::AnimatedSkeleton*> getHeroSkeleton() const { return animations_; }
    void retainHeroSkeleton(int hero);
    // Never gives up the cache's own reference.
    void releaseHeroSkeleton(int hero);

private:
    std::vector<eng::AnimatedSkeleton*> animations_;
};
