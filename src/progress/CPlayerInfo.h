#pragma once
// The player's account: coins (money), diamonds (gold), stamina (tili), the hero
// in use and the won-level counter are persisted and flushed at every change;
// the last run's results and the flags screens pass each other live only for
// the process. Loaded from the settings store on construction (first use).
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/TableRecords.h"

class CPlayerInfo {
public:
    CPlayerInfo();

    void load();
    void save();
    // One key: 0 money, 1 gold, 2 tili, 3 battlePower, 4 useHeroId, 5 winGameLevelID.
    void save(int which);

    int getMoney() const { return money_; }
    int getGold() const { return gold_; }
    int getTili() const { return tili_; }
    int getBattlePower() const { return battlePower_; }
    int getUseHeroId() const { return useHeroId_; }
    int getDistance() const { return distance_; }
    int getKillEnemy() const { return killEnemy_; }
    int getObstacle() const { return obstacle_; }
    int getIncreaseMoney() const { return increaseMoney_; }
    int getJingYan() const { return jingYan_; }
    int getTouchGameLevelID() const { return touchGameLevelID_; }
    int getWinGameLevelID() const { return winGameLevelID_; }
    bool getLayerOpenType() const { return layerOpenType_; }
    bool getWuJinStageOn() const { return wuJinStageOn_; }
    bool getWinGameType() const { return winGameType_; }
    bool getGamingShopType() const { return gamingShopType_; }
    bool getFuHuoOn() const { return fuHuoOn_; }
    std::vector<_DropItem*> getItemIDorNum() const { return itemIDorNum_; }

    // Persisted. Setters ignore negative values; adders never refuse (callers
    // check balances first). All but setWinGameLevelID raise the hub's redraw flag.
    void setMoney(int value);
    void addMoney(int delta);
    void setGold(int value);
    void addGold(int delta);
    void setTili(int value);
    void addTili(int delta);
    void setBattlePower(int value);
    void addBattlePower(int delta);
    void setUseHeroId(int hero);
    void setWinGameLevelID(int value);

    // Transient: the number setters ignore negative values.
    void setDistance(int value);
    void setKillEnemy(int value);
    void setObstacle(int value);
    void setIncreaseMoney(int value);
    void setJingYan(int value);
    void setTouchGameLevelID(int value);
    void setLayerOpenType(bool open) { layerOpenType_ = open; }
    void setWuJinStageOn(bool on) { wuJinStageOn_ = on; }
    void setWinGameType(bool on) { winGameType_ = on; }
    void setGamingShopType(bool on) { gamingShopType_ = on; }
    void setFuHuoOn(bool on) { fuHuoOn_ = on; }
    // An empty list keeps the previous run's drops.
    void setItemIDorNum(const std::vector<_DropItem*>& drops);

private:
    int& persisted(int which);   // the field save(which) writes
    void changed(int which);

    int money_ = 0;
    int gold_ = 0;
    int tili_ = 0;
    int battlePower_ = 0;
    int useHeroId_ = 0;
    int distance_ = 0;
    int killEnemy_ = 0;
    int obstacle_ = 0;
    int increaseMoney_ = 0;
    int jingYan_ = 0;
    int touchGameLevelID_ = 0;
    int winGameLevelID_ = 0;
    bool winGameType_ = false;
    bool gamingShopType_ = false;
    bool layerOpenType_ = false;
    bool wuJinStageOn_ = false;
    bool fuHuoOn_ = false;
    std::vector<_DropItem*> itemIDorNum_;
};
