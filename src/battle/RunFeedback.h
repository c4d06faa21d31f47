#pragma once
// What a run shows the player beyond its rules: a health bar at the top while
// a boss is on the field, a short red flash of the hero and a small shake of
// the field when the hero is hurt, and a spark with a floating score on each
// kill. It only watches the run (RunView): it changes nothing the rules read,
// traces nothing, and makes every node it needs when the run is set up, so its
// frames allocate nothing.
#include <array>

#include "engine/core/Node.h"

class GameBattleLayer;
namespace eng {
class ColorLayer;
class Sprite;
}   // namespace eng
namespace eng::ui {
class DigitAtlasText;
}

class RunFeedback : public eng::Node {
public:
    static RunFeedback* create(GameBattleLayer* run);
    void update(float dt) override;

    // What it shows now.
    bool bossBarShown() const;
    float bossBarFill() const;   // the boss's hit points left, 0 to 1
    int popsShown() const;       // kills whose spark and score are still up

private:
    static constexpr int POPS = 4;   // kills shown at once
    struct Pop {
        eng::Sprite* spark = nullptr;
        eng::ui::DigitAtlasText* number = nullptr;
        float age = -1;   // seconds since the kill, below 0 when free
    };

    bool initWithRun(GameBattleLayer* run);
    void showBossBar();
    void watchHero(float dt);
    void watchKills();
    void movePops(float dt);

    GameBattleLayer* run_ = nullptr;   // the parent
    eng::ColorLayer* bossFrame_ = nullptr;
    eng::ColorLayer* bossFill_ = nullptr;
    std::array<Pop, POPS> pops_{};
    std::array<bool, 8> dying_{};   // per monster of the pool, as seen last frame
    float lastHp_ = 0, lastScore_ = 0;
    float flashLeft_ = 0, shakeLeft_ = 0;
    eng::Vec2 home_;   // the run's place before a shake
    bool flashing_ = false;
};
