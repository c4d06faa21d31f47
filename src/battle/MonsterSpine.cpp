/*
 * Carries a run monster from its table record through being hit to dying. A hit enters through
 * addMonsterHP, which either replays the knock-back or sets the DIE action. For ordinary monsters
 * the start of the death animation calls back into monster_StateEvent, which adds the sound and
 * the fling. The three moves belong to the node from init to the destructor and are replayed
 * through battle::restartAction.
 */
#include "battle/MonsterSpine.h"

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "battle/BattleAnimations.h"
#include "battle/BattleConstants.h"
#include "battle/KeptActions.h"
#include "data/TableRecords.h"
#include "engine/core/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"

MonsterSpine* MonsterSpine::createMonster(_MonsterInfo* record) {
    return eng::createAutoreleased<MonsterSpine>(record);
}

bool MonsterSpine::init(_MonsterInfo* record) {
    if (!record || !Node::init()) return false;
    monsterInfo = record;
    monsterAction = battle::createMapElementAnimation(record->element);
    if (monsterAction) addChild(monsterAction);
    bossOn = record->boss == 1;
    if (!bossOn && monsterAction) {
        // Bosses get no listener, so their death animation starts without the sound and the fling.
        monsterAction->setStartListener([this](eng::TrackEntry* entry) { monster_StateEvent(entry); });
    }
    injuredOn = false;
    monsterHp = record->hp;
    knockBack_ = eng::MoveBy::create(0.6f, eng::Vec2(300, 0));
    flingMove_ = eng::MoveBy::create(0.3f, eng::Vec2(150, 0));
    flingJump_ = eng::JumpBy::create(0.3f, eng::Vec2(150, 0), 70, 1);
    // These references keep the moves alive between replays; the destructor gives them back.
    for (eng::FiniteTimeAction* move : {knockBack_, flingMove_, flingJump_}) move->retain();
    return true;
}

MonsterSpine::~MonsterSpine() {
    for (eng::FiniteTimeAction* move : {knockBack_, flingMove_, flingJump_}) {
        // The moves are still null when init returned early, for example on a null record.
        if (move) move->release();
    }
}

void MonsterSpine::setAction(int a) {
    if (monsterAction) {
        switch (a) {
            case WAIT: monsterAction->setAnimation(0, "Wait", true); break;
            case ATTACK:
                monsterAction->setAnimation(0, "Atk1", false);
                // Queued on the same track, so the looping wait takes over by itself once the
                // strike has played.
                monsterAction->addAnimation(0, "Wait", true);
                break;
            case DIE: monsterAction->setAnimation(0, "Die", false); break;
            case WALK: monsterAction->setAnimation(0, "Walk", true); break;
            case SKILL:
                monsterAction->setAnimation(0, "Atk2", false);
                monsterAction->addAnimation(0, "Walk", true);
                break;
            default: break;
        }
    }
    // Set even when there is no animation, so isDying() still answers correctly.
    action = a;
}

void MonsterSpine::addMonsterHP(int delta) {
    monsterHp += delta;
    // With 10 hit points, a delta of -4 leaves 6 and knocks back, while -12 gives -2, which is
    // raised to 0 and starts the death.
    if (monsterHp > 0) {
        battle::restartAction(this, knockBack_);
    } else {
        monsterHp = 0;
        setAction(DIE);
    }
}

void MonsterSpine::monster_StateEvent(eng::TrackEntry* entry) {
    // The listener hears every animation start on this skeleton, so all but the death are dropped
    // here.
    if (!entry || entry->getAnimationName() != "Die") return;
    CSingleton<CMusicInfo>::getInstance()->playEngine(battle::MONSTER_DIE_SOUND);
    // Flung away: the move and the jump run together.
    battle::restartAction(this, flingMove_);
    battle::restartAction(this, flingJump_);
}
