/*
 * Builds the layered picture of a hero's skill button and switches it between charging and ready.
 * createSkillButton() makes all the parts through initWithHero(); after that showEnergy() only
 * toggles and fills them.
 */
#include "src/battle/BattleSkillButton.h"

#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "src/app/CSingleton.h"
#include "src/data/CSkillInfo.h"

namespace {

constexpr float TIMER_ROTATION = 70;
constexpr float GLOW_TURN_SECONDS = 0.5f, GLOW_TURN_DEGREES = 180;

// A picture of the icon sheet; an empty sprite (and a log line) when the sheet lacks it.
eng::Sprite* framed(const std::string& name) {
    if (eng::Sprite* sprite = eng::Sprite::createWithFrameName(name)) return sprite;
    eng::log("BattleSkillButton", "UI/Icon/icon.plist: no frame %s", name.c_str());
    return eng::Sprite::create();
}

}   // namespace

BattleSkillButton* BattleSkillButton::createSkillButton(_HeroInfo* hero) {
    auto* button = new BattleSkillButton();
    if (button->initWithHero(hero)) {
        // Only a finished button goes to the pool; one whose set-up failed is deleted directly and
        // the caller gets null.
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool BattleSkillButton::initWithHero(_HeroInfo* hero) {
    if (!init()) return false;
    heroInfo = hero;
    skillInfo = hero ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(hero->skillId) : nullptr;

    // Without a hero or a skill record the button is still built, with picture 0.png.
    icon = framed(std::to_string(skillInfo ? skillInfo->icon : 0) + ".png");
    frame = framed("button_0.png");
    progressSprite = framed("button_1.png");
    // The sprite is handed to the timer, which is what gets added below; the sprite itself is not
    // made a child.
    progress = eng::ProgressTimer::create(progressSprite);
    if (!progress) return false;
    progress->setType(eng::ProgressTimer::Type::RADIAL);
    progress->setRotation(TIMER_ROTATION);
    readyGlow = framed("button_2.png");
    readyGlow->setVisible(false);
    // Half a turn in 0.5 s is one full turn a second. The loop is started once; showEnergy()
    // changes only the visibility.
    readyGlow->runAction(eng::RepeatForever::create(eng::RotateBy::create(GLOW_TURN_SECONDS, GLOW_TURN_DEGREES)));
    cover = framed("button_3.png");

    addChild(icon);
    addChild(frame);
    addChild(progress);
    addChild(readyGlow);
    addChild(cover);
    // Needs the glow and the timer, so it comes after both are made.
    showEnergy(FULL_ENERGY);
    return true;
}

void BattleSkillButton::showEnergy(int energy) {
    const bool ready = energy >= FULL_ENERGY;
    readyGlow->setVisible(ready);
    progress->setVisible(!ready);
    if (!ready) progress->setPercentage(float(energy));
}
