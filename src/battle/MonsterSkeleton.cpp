/*
 * Turns a monster record into a node that plays the record's animation, keeps its hit points and
 * replays prepared moves. Damage comes in through addMonsterHP, which either knocks the node back
 * or sets DIE. For a monster that is not a boss, the start of the "Die" animation then returns
 * through monster_StateEvent, which adds the sound and the fling. The moves are retained in init,
 * restarted at each use and released in the destructor.
 */
#include "src/battle/MonsterSkeleton.h"

#include "engine/core/Actions.h"
#include "engine/core/ClampedInt.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleAnimations.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/KeptActions.h"
#include "src/data/CMusicInfo.h"
#include "src/data/TableRecords.h"

MonsterSkeleton* MonsterSkeleton::createMonster(_MonsterInfo* record) {
    return eng::createInitialized<MonsterSkeleton>(record);
}

bool MonsterSkeleton::init(_MonsterInfo* record) {
    if (!record || !Node::init()) return false;
    monsterInfo = record;
    monsterAction = battle::createMapElementAnimation(record->element);
    if (monsterAction) addChild(monsterAction);
    bossOn = record->boss == 1;
    // Bosses get no listener, so their "Die" animation starts neither the sound nor the fling.
    if (!bossOn && monsterAction) {
        monsterAction->onAnimationStart([this](eng::TrackAnimation* entry) { monster_StateEvent(entry); });
    }
    injuredOn = false;
    monsterHp = record->hp;
    knockBack_ = eng::MoveBy::create(0.6f, eng::Vec2(300, 0));
    flingMove_ = eng::MoveBy::create(0.3f, eng::Vec2(150, 0));
    flingJump_ = eng::JumpBy::create(0.3f, eng::Vec2(150, 0), 70, 1);
    // These references keep the moves alive between uses; the destructor gives them back.
    for (eng::TimedAction* move : {knockBack_, flingMove_, flingJump_}) move->retain();
    return true;
}

MonsterSkeleton::~MonsterSkeleton() {
    for (eng::TimedAction* move : {knockBack_, flingMove_, flingJump_}) {
        // The pointers are still null when init returned false before making the moves.
        if (move) move->release();
    }
}

void MonsterSkeleton::setAction(int a) {
    if (monsterAction) {
        switch (a) {
            case WAIT:
                monsterAction->startAnimation(0, "Wait", true);
                break;
            case ATTACK:
                monsterAction->startAnimation(0, "Atk1", false);
                // The animation falls back to "Wait" after one strike, but action stays ATTACK
                // until someone sets it again.
                monsterAction->queueAnimation(0, "Wait", true);
                break;
            case DIE:
                monsterAction->startAnimation(0, "Die", false);
                break;
            case WALK:
                monsterAction->startAnimation(0, "Walk", true);
                break;
            case SKILL:
                monsterAction->startAnimation(0, "Atk2", false);
                monsterAction->queueAnimation(0, "Walk", true);
                break;
            default:
                break;
        }
    }
    // Set even without an animation, so that isDying still answers correctly.
    action = a;
}

void MonsterSkeleton::addMonsterHP(int delta) {
    // With 30 left, a delta of -10 stores 20 and knocks back; with 5 left it gives -5, which is
    // stored as 0 and starts DIE.
    monsterHp = eng::clampedAdd(monsterHp, delta);   // a table's HP may be anything
    if (monsterHp > 0) {
        battle::restartAction(this, knockBack_);
    } else {
        monsterHp = 0;
        setAction(DIE);
    }
}

int MonsterSkeleton::attackSound() const {
    return monsterInfo && monsterInfo->attackSound > 0 ? monsterInfo->attackSound : battle::MONSTER_ATTACK_SOUND;
}

int MonsterSkeleton::dieSound() const {
    return monsterInfo && monsterInfo->dieSound > 0 ? monsterInfo->dieSound : battle::MONSTER_DIE_SOUND;
}

void MonsterSkeleton::monster_StateEvent(eng::TrackAnimation* entry) {
    // The listener hears the other animations start too, hence the test by name.
    if (!entry || entry->getAnimationName() != "Die") return;
    CSingleton<CMusicInfo>::getInstance()->playEngine(dieSound());
    // Flung away: the move and the jump run together.
    battle::restartAction(this, flingMove_);
    battle::restartAction(this, flingJump_);
}
