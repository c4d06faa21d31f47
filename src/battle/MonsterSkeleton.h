#pragma once
// A monster or boss of the run: its record, its animation (a child) and its
// lane, action and hit points. Pooled: made once at set-up and reused.
#include "engine/core/Node.h"

struct _MonsterInfo;
namespace eng {
class TimedAction;
class AnimatedSkeleton;
class TrackAnimation;
}   // namespace eng

class MonsterSkeleton : public eng::Node {
public:
    // Its action: what it plays and how the run treats it.
    static constexpr int WAIT = 0, ATTACK = 1, DIE = 2, WALK = 3, SKILL = 4;

    // Null when the record is null.
    static MonsterSkeleton* createMonster(_MonsterInfo* record);
    using eng::Node::init;
    bool init(_MonsterInfo* record);
    ~MonsterSkeleton() override;

    void setAction(int a);
    void initAction(int a) { action = a; }   // the action without restarting the animation
    // Knocked back while hit points are left, dying at 0.
    void addMonsterHP(int delta);
    void monster_StateEvent(eng::TrackAnimation* entry);

    _MonsterInfo* getMonsterInfo() const { return monsterInfo; }
    eng::AnimatedSkeleton* getMonsterAction() const { return monsterAction; }
    bool getBossOn() const { return bossOn; }
    int getLocationState() const { return locationState; }
    void setLocationState(int lane) { locationState = lane; }
    int getAction() const { return action; }
    bool getInjuredOn() const { return injuredOn; }
    void setInjureOn(bool on) { injuredOn = on; }
    int getMonsterHP() const { return monsterHp; }
    bool isDying() const { return action == DIE; }
    // Its kind's own sounds, or the monsters' common ones.
    int attackSound() const;
    int dieSound() const;

private:
    _MonsterInfo* monsterInfo = nullptr;
    eng::AnimatedSkeleton* monsterAction = nullptr;
    bool bossOn = false;
    bool injuredOn = false;
    int locationState = 1;
    int action = WAIT;
    int monsterHp = 0;
    // Its moves, made once and replayed: being hit must not allocate.
    eng::TimedAction* knockBack_ = nullptr;
    eng::TimedAction* flingMove_ = nullptr;
    eng::TimedAction* flingJump_ = nullptr;
};
