#include "platform/autoplay/RunPilot.h"

#include <algorithm>

#include "engine/core/Sprite.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleSkillButton.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CItemInfo.h"
#include "src/data/FixedIds.h"

namespace {

const eng::Vec2 SWIPE_START(480, 250);   // open field, clear of the HUD
constexpr float SWIPE_LENGTH = 60;
// How far ahead of the hero the pilot looks, and what it weighs there.
constexpr float LOOK_BEHIND = 60, DANGER_AHEAD = 330, REWARD_AHEAD = 450;
// A monster is hit between 90 points and 90 + the hero's reach ahead; one nearer than that will hurt.
constexpr float MONSTER_HIT_FROM = 90, TOO_CLOSE = 100, ATTACK_EARLY = 60;
constexpr float DANGER = 100, MONSTER = 4, STRIKE = 300, BOSS = 10, COIN = 1, PICKUP = 6, STAY_BONUS = 0.5f;
constexpr int ENDLESS_GOAL = 3000;   // metres of an endless run the pilot plays for
constexpr int TAP_SETTLE = 3, SWIPE_SETTLE = 6;

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

bool shown(const eng::Node* n) {
    return n && n->isVisible();
}

}   // namespace

Autoplay::Gesture RunPilot::decide() const {
    if (!run_.heroFree()) return {};
    if (run_.guideStopped()) return {};   // a guided stop the overlay answers
    // An endless run ends only when the hero falls: past its goal the pilot lets it.
    if (run_.endless() && run_.distance() >= ENDLESS_GOAL) return {};
    // A guided run teaches the skill and the summon at its own stops; neither acts in a sprint.
    const bool mayCast = !run_.casting() && !run_.guided() && run_.castsAllowed();
    if (mayCast && run_.skillButton() && run_.skillEnergy() >= BattleSkillButton::FULL_ENERGY &&
        (foeInReach() || bossOnField()))
        return Autoplay::tapAt(centreOf(run_.skillButton()), TAP_SETTLE);
    if (mayCast && bossOnField() && canSummon()) return Autoplay::tapAt(centreOf(run_.summonButton()), TAP_SETTLE);

    const int lane = bestLane();
    if (lane != run_.heroLane() && run_.laneSwitchReady()) {
        // Lane 0 is the top one: a lower number is up.
        return Autoplay::swipeFrom(SWIPE_START, lane < run_.heroLane() ? SWIPE_LENGTH : -SWIPE_LENGTH, SWIPE_SETTLE);
    }
    if (!run_.casting() && run_.attackReady() && run_.attackButton() && foeInReach())
        return Autoplay::tapAt(centreOf(run_.attackButton()), TAP_SETTLE);
    return {};
}

float RunPilot::laneCost(int lane) const {
    const float heroX = run_.heroX();
    auto ahead = [heroX](const eng::Node* n, float range) {
        const float dx = n->getPositionX() - heroX;
        return dx > -LOOK_BEHIND && dx < range;
    };
    float cost = lane == run_.heroLane() ? -STAY_BONUS : 0;
    for (const ObstacleSkeleton* o : run_.hazards())
        if (shown(o) && !o->isDestroyed() && o->getLocationState() == lane && ahead(o, DANGER_AHEAD)) cost += DANGER;
    for (const ObstacleSkeleton* o : run_.blockers())
        if (shown(o) && !o->isDestroyed() && o->getLocationState() == lane && ahead(o, DANGER_AHEAD)) cost += DANGER;
    for (const MonsterSkeleton* m : run_.monsters()) {
        if (!shown(m) || m->isDying() || m->getLocationState() != lane) continue;
        const float dx = m->getPositionX() - heroX;
        if (dx > -LOOK_BEHIND && dx < TOO_CLOSE)
            cost += DANGER;
        else if (dx < REWARD_AHEAD)
            cost -= MONSTER;   // far enough ahead to be cut down
    }
    for (const StageItemSkeleton* c : run_.coins())
        if (shown(c) && c->getLocationState() == lane && ahead(c, REWARD_AHEAD)) cost -= COIN;
    for (const StageItemSkeleton* p : run_.pickups())
        if (shown(p) && p->getLocationState() == lane && ahead(p, REWARD_AHEAD)) cost -= PICKUP;
    // A boss strike is warned on the middle lane and the side the second line marks,
    // and hits the boss's own lane too; between strikes the boss's lane is where it can be hit.
    const std::array<const eng::Sprite*, 2> lines = run_.warnLines();
    const bool strikeWarned = shown(lines[0]) && shown(lines[1]);
    if (strikeWarned) {
        const bool topStruck = lines[1]->getPositionY() > run_.laneMidY();
        if (lane == 1 || (lane == 0) == topStruck) cost += STRIKE;
    }
    for (const MonsterSkeleton* b : run_.bosses()) {
        if (!shown(b) || b->isDying() || b->getLocationState() != lane) continue;
        cost += strikeWarned || run_.strikeLive() ? STRIKE : -BOSS;
    }
    return cost;
}

int RunPilot::bestLane() const {
    // One lane at a time: the neighbours and the lane itself.
    const int heroLane = run_.heroLane();
    int best = heroLane;
    float bestCost = laneCost(best);
    for (int lane = heroLane - 1; lane <= heroLane + 1; ++lane) {
        if (lane < 0 || lane > 2 || lane == heroLane) continue;
        // A far lane's worth counts through the one in between.
        float cost = laneCost(lane);
        const int beyond = lane + (lane - heroLane);
        if (beyond >= 0 && beyond <= 2) cost = std::min(cost, laneCost(beyond) + STAY_BONUS);
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    return best;
}

bool RunPilot::foeInReach() const {
    if (run_.heroReach() <= 0) return false;
    const float heroX = run_.heroX();
    const float reach = MONSTER_HIT_FROM + float(run_.heroReach()) + ATTACK_EARLY;
    auto inLane = [&](const eng::Node* n, int lane) {
        const float dx = n->getPositionX() - heroX;
        return lane == run_.heroLane() && dx > MONSTER_HIT_FROM - ATTACK_EARLY && dx < reach;
    };
    for (const MonsterSkeleton* m : run_.monsters())
        if (shown(m) && !m->isDying() && inLane(m, m->getLocationState())) return true;
    for (const ObstacleSkeleton* o : run_.blockers())
        if (shown(o) && !o->isDestroyed() && inLane(o, o->getLocationState())) return true;
    for (const ObstacleSkeleton* o : run_.hazards())
        if (shown(o) && !o->isDestroyed() && inLane(o, o->getLocationState())) return true;
    for (const MonsterSkeleton* b : run_.bosses())
        if (shown(b) && !b->isDying() && inLane(b, b->getLocationState())) return true;
    return false;
}

bool RunPilot::bossOnField() const {
    for (const MonsterSkeleton* b : run_.bosses())
        if (shown(b) && !b->isDying()) return true;
    return false;
}

bool RunPilot::canSummon() const {
    return shown(run_.summonButton()) && run_.assistBrought() &&
           CSingleton<CItemInfo>::getInstance()->getItemCount(ASSIST_CARD) > 0;
}
