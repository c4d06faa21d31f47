#pragma once
// The hero table ("Info/HeroInfo.csv") and, in the same records, the player's
// roster: unlocked, chosen, level, experience, bonuses, gem sockets and assist
// hero. Every change is written to the settings store and flushed at once.
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CHeroInfo {
public:
    void addHeroInfo(_HeroInfo* record) { records_.add(record); }
    _HeroInfo* getHeroInfoById(int hero) const { return records_.at(hero); }
    std::vector<_HeroInfo*> getHeroInfo() const { return records_.copy(); }

    void load();
    void save(int hero);
    void save();

    int getLevel(int hero) const;
    int getExp(int hero) const;
    bool getActive(int hero) const;
    int getOwnedCount() const;   // heroes for which getActive is true
    bool getBattle(int hero) const;
    int getHelpHeroId(int hero) const;
    int getHP(int hero) const;    // base HP + bonus
    int getAtk(int hero) const;   // base attack + bonus
    std::vector<int> getGems(int hero) const;
    int getGemId(int hero, int slot) const;
    // The bonus of the hero's socketed gem of this gem type (the gem table's
    // bonus of that number); the last such socket in slot order counts, 0 when none.
    int getGemBonus(int hero, int gemType) const;
    // A stat as the screens show it: x 1000, plus a gem's bonus, stopping at int's limit.
    static int shownStat(int stat, int gemBonus = 0);

    // Setters ignore negative values; adders have no bounds. Both save the hero.
    void setLevel(int hero, int value);
    void setExp(int hero, int value);
    void setHP(int hero, int value);
    void setAtk(int hero, int value);
    void addLevel(int hero, int delta);
    void addExp(int hero, int delta);
    void addHP(int hero, int delta);
    void addAtk(int hero, int delta);
    void setActive(int hero, bool active);
    void setBattle(int hero, bool inBattle);
    void setHelpHeroId(int hero, int helpHero);

    // Memory only; the gem operations below save.
    void setGemId(int hero, int slot, int itemId);
    // Gives the slot's gem back to the inventory and empties the slot.
    void removeGem(int hero, int slot);
    // Sockets a gem from the inventory: it replaces a gem of its own type, else
    // takes the lowest empty slot; a hero carries one gem per type.
    void setGems(int hero, int itemId);

private:
    void setField(int hero, int _HeroInfo::*field, int value);
    void addField(int hero, int _HeroInfo::*field, int delta);
    void write(int hero) const;
    RecordList<_HeroInfo> records_;
};
