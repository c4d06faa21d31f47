#pragma once
// The run's skill button: the hero's skill icon in a gold ring, a dark radial
// timer that shows the energy while it charges, and a turning glow once the
// skill is ready. It only draws; the run's HUD button takes the touches.
#include "engine/core/Node.h"
#include "src/data/TableRecords.h"

namespace eng {
class ProgressTimer;
class Sprite;
}   // namespace eng

class BattleSkillButton : public eng::Node {
public:
    static constexpr int FULL_ENERGY = 100;

    static BattleSkillButton* createSkillButton(_HeroInfo* hero);
    bool initWithHero(_HeroInfo* hero);

    _HeroInfo* getHeroInfo() const { return heroInfo; }
    _SkillInfo* getSkillInfo() const { return skillInfo; }
    eng::ProgressTimer* getProgress() const { return progress; }
    eng::Sprite* getReadyGlow() const { return readyGlow; }

    // At full energy the glow turns and the timer hides; below it the timer
    // shows the energy as a percentage.
    void showEnergy(int energy);

private:
    eng::ProgressTimer* progress = nullptr;
    eng::Sprite* readyGlow = nullptr;
    _HeroInfo* heroInfo = nullptr;
    _SkillInfo* skillInfo = nullptr;
    eng::Sprite* icon = nullptr;
    eng::Sprite* frame = nullptr;
    eng::Sprite* progressSprite = nullptr;
    eng::Sprite* cover = nullptr;
};
