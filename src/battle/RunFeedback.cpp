/*
 * Watches a run frame by frame and turns changes in it into effects. update compares the hero's
 * hit points, the score and each monster's dying state with what the last frame saw, then starts
 * or advances the flash, the shake and the pops. The nodes are made once in initWithRun and
 * afterwards only shown, hidden and altered. The boss bar needs no memory, as it is worked out
 * afresh each frame.
 */
#include "src/battle/RunFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/DigitAtlasText.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/RunView.h"

namespace {

constexpr float BOSS_BAR_W = 280, BOSS_BAR_H = 14, BOSS_BAR_Y = 462, BOSS_BAR_EDGE = 3;   // clear of the HUD
constexpr float FLASH_TIME = 0.15f, SHAKE_TIME = 0.25f, SHAKE_SIZE = 5;
constexpr float POP_TIME = 0.7f, POP_RISE = 70;
constexpr float SPARK_Y = 70, NUMBER_Y = 120;   // above a monster's feet
const eng::Rgb HURT_TINT{255, 90, 90}, NO_TINT{255, 255, 255};
constexpr const char* SPARK_PICTURE = "Image/hitSpark.png";
constexpr const char* NUMBER_DIGITS = "UI/digits/score_pop.png";   // "+" first, then ",-./" and the digits

}   // namespace

RunFeedback* RunFeedback::create(GameBattleLayer* run) {
    auto* feedback = new RunFeedback();
    if (feedback->initWithRun(run)) {
        feedback->autorelease();
        return feedback;
    }
    // A failed object has not been autoreleased yet, so it is deleted directly.
    delete feedback;
    return nullptr;
}

bool RunFeedback::initWithRun(GameBattleLayer* run) {
    if (!run || !init()) return false;
    run_ = run;
    const float cx = RunView(*run).coreState().winSize.width * 0.5f;
    bossFrame_ = eng::ColorLayer::create(eng::Rgba{30, 16, 16, 220}, BOSS_BAR_W + 2 * BOSS_BAR_EDGE,
                                         BOSS_BAR_H + 2 * BOSS_BAR_EDGE);
    bossFill_ = eng::ColorLayer::create(eng::Rgba{220, 40, 40, 255}, BOSS_BAR_W, BOSS_BAR_H);
    if (bossFrame_ && bossFill_) {
        // The frame starts 3 units before the fill and is 6 larger each way, which leaves an even
        // edge around it.
        bossFrame_->setPosition(cx - BOSS_BAR_W * 0.5f - BOSS_BAR_EDGE, BOSS_BAR_Y - BOSS_BAR_EDGE);
        bossFill_->setPosition(cx - BOSS_BAR_W * 0.5f, BOSS_BAR_Y);
        bossFrame_->setVisible(false);
        bossFill_->setVisible(false);
        addChild(bossFrame_, 0);
        addChild(bossFill_, 1);
    }
    for (Pop& pop : pops_) {
        pop.spark = eng::Sprite::create(SPARK_PICTURE);
        // The sample is as long as the longest score shown, "+9999".
        pop.number = eng::ui::DigitAtlasText::create("+0000", NUMBER_DIGITS, 22, 30, "+");
        for (eng::Node* n : {static_cast<eng::Node*>(pop.spark), static_cast<eng::Node*>(pop.number)}) {
            if (!n) continue;
            n->setVisible(false);
            addChild(n, 2);
        }
    }
    const RunView view(*run);
    // Starting from the run's present values keeps the first frame from taking them for a wound or
    // a gain.
    lastHp_ = view.heroHp();
    lastScore_ = view.score();
    scheduleUpdate();
    return true;
}

bool RunFeedback::bossBarShown() const {
    return bossFill_ && bossFill_->isVisible();
}

float RunFeedback::bossBarFill() const {
    // Read back from the bar's width: 140 of 280 is 0.5. It keeps its last value while the bar is
    // hidden.
    return bossFill_ ? bossFill_->getContentSize().width / BOSS_BAR_W : 0;
}

int RunFeedback::popsShown() const {
    return int(std::count_if(pops_.begin(), pops_.end(), [](const Pop& p) { return p.age >= 0; }));
}

void RunFeedback::update(float dt) {
    showBossBar();
    watchHero(dt);
    watchKills();
    // Runs after watchKills so that a pop started this frame gets its scale and opacity at once; a
    // reused one still has the faded look of its last use.
    movePops(dt);
}

void RunFeedback::showBossBar() {
    if (!bossFrame_ || !bossFill_) return;
    const MonsterSkeleton* shown = nullptr;
    for (const MonsterSkeleton* boss : RunView(*run_).bosses()) {
        // The first boss in the pool that passes gets the bar; a dying one loses it immediately.
        if (boss && boss->isVisible() && !boss->isDying() && boss->getMonsterInfo()) {
            shown = boss;
            break;
        }
    }
    bossFrame_->setVisible(shown != nullptr);
    bossFill_->setVisible(shown != nullptr);
    if (!shown) return;
    // At least 1, so that a record with no hit points does not divide by zero.
    const float full = float(std::max(1, shown->getMonsterInfo()->hp));
    // 50 of 200 hit points give 0.25, a bar 70 wide. The clamp keeps it within its frame when the
    // hit points exceed the record's.
    const float left = std::clamp(float(shown->getMonsterHP()) / full, 0.f, 1.f);
    bossFill_->setContentSize(eng::Size(BOSS_BAR_W * left, BOSS_BAR_H));
}

void RunFeedback::watchHero(float dt) {
    const RunView view(*run_);
    const float hp = view.heroHp();
    if (hp < lastHp_) {
        // Taken only when no shake is running; during one the run is off its place, and that
        // offset would become its new home.
        if (shakeLeft_ <= 0) home_ = run_->getPosition();
        // Another wound during the flash or shake starts both times again.
        flashLeft_ = FLASH_TIME;
        shakeLeft_ = SHAKE_TIME;
    }
    lastHp_ = hp;
    if (flashLeft_ > 0) {
        flashLeft_ -= dt;
        // The frame that uses up the time also puts the normal tint back.
        run_->tintHero(flashLeft_ > 0 ? HURT_TINT : NO_TINT);
        flashing_ = flashLeft_ > 0;
    } else if (flashing_) {
        run_->tintHero(NO_TINT);
        flashing_ = false;
    }
    // The field shakes about its place: the run's own children keep their positions.
    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        // The swing shrinks with the time left: 5 units at the start, 2.5 with 0.125 seconds to
        // go.
        const float k = std::max(0.f, shakeLeft_ / SHAKE_TIME) * SHAKE_SIZE;
        run_->setPosition(home_.x + k * std::sin(shakeLeft_ * 90.f), home_.y + k * std::cos(shakeLeft_ * 70.f));
        // Ends exactly at home, so repeated shakes do not make the field drift.
        if (shakeLeft_ <= 0) run_->setPosition(home_);
    }
}

void RunFeedback::watchKills() {
    const RunView view(*run_);
    const float score = view.score();
    // The whole gain since the last frame; monsters that die in the same frame each show this same
    // number.
    const int gained = int(std::lround(score - lastScore_));
    lastScore_ = score;
    std::size_t k = 0;
    for (const MonsterSkeleton* monster : view.monsters()) {
        // The memory holds 8 monsters; those further on in the pool get no pop.
        if (k >= dying_.size()) break;
        const bool dying = monster && monster->isVisible() && monster->isDying();
        // Only the change to dying counts, so a death shows one pop however long it lasts. A
        // pooled monster can pop again once a frame has seen it not dying.
        if (dying && !dying_[k]) {
            auto free = std::find_if(pops_.begin(), pops_.end(), [](const Pop& p) { return p.age < 0; });
            // With all four pops in use the kill goes unshown, and it is not made up later,
            // because it is marked as seen below.
            if (free != pops_.end()) {
                free->age = 0;
                const eng::Vec2 at = monster->getPosition();
                if (free->spark) {
                    free->spark->setPosition(at.x, at.y + SPARK_Y);
                    free->spark->setVisible(true);
                }
                if (free->number) {
                    char text[8];
                    // The clamp keeps the text to five characters at most, which fit the buffer
                    // with their end mark, and shows at least "+1".
                    std::snprintf(text, sizeof text, "+%d", std::clamp(gained, 1, 9999));
                    free->number->setString(text);
                    free->number->setPosition(eng::Vec2(at.x, at.y + NUMBER_Y));
                    free->number->setVisible(true);
                }
            }
        }
        dying_[k++] = dying;
    }
}

void RunFeedback::movePops(float dt) {
    for (Pop& pop : pops_) {
        if (pop.age < 0) continue;
        pop.age += dt;
        const float t = pop.age / POP_TIME;
        if (t >= 1) {
            // Below 0 marks the pop free for the next kill.
            pop.age = -1;
            if (pop.spark) pop.spark->setVisible(false);
            if (pop.number) pop.number->setVisible(false);
            continue;
        }
        // Halfway, at 0.35 seconds, t is 0.5: alpha 127, spark scale 1.1, and the number has risen
        // 35 of its 70 units.
        const uint8_t alpha = uint8_t(255 * (1 - t));
        if (pop.spark) {
            pop.spark->setScale(0.6f + t);
            pop.spark->setOpacity(alpha);
        }
        if (pop.number) {
            pop.number->setPositionY(pop.number->getPositionY() + POP_RISE * dt / POP_TIME);
            pop.number->setOpacity(alpha);
        }
    }
}
