#pragma once
// One skeletal animation per hero, built once while loading and shared by every
// screen that shows a hero. The cache holds one reference of its own, so an
// animation survives while no screen shows it.
#include <vector>

#include "app/CSingleton.h"

namespace eng {
class SkeletonAnimation;
}

class HeroSpine {
public:
    HeroSpine() = default;
    HeroSpine(const HeroSpine&) = delete;
    HeroSpine& operator=(const HeroSpine&) = delete;
    ~HeroSpine();

    // From map-element rows 0 .. heroes - 1, each already looping "Wait". A hero
    // without a map-element row keeps its place with no animation (null).
    void LoadHeroSpine();
    eng::SkeletonAnimation* getHeroSpineById(int hero) const;
    std::vector<eng::SkeletonAnimation*> getHeroSpine() const { return animations_; }
    void retainHeroSpine(int hero);
    // Never gives up the cache's own reference.
    void releaseHeroSpine(int hero);

private:
    std::vector<eng::SkeletonAnimation*> animations_;
};
