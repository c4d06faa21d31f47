/*
 * Keeps each hero's growth, unlock state, helper and socketed gems in its table record and mirrors
 * them in the settings store. load must run once the table is filled and before anything touches
 * the gem slots, because it gives each hero its GEM_SLOTS entries. Most setters then change memory
 * and save that hero at once; setGemId leaves the saving to its caller. Socketing and unsocketing
 * also move items between hero and bag, inside a store transaction so both sides are committed
 * together.
 */
#include "src/data/CHeroInfo.h"

#include <cstdio>
#include <tuple>

#include "engine/core/ClampedInt.h"
#include "engine/store/SettingsStore.h"
#include "src/data/CItemInfo.h"
#include "src/data/GemListInfo.h"

namespace {

struct HeroKey {
    char text[32];
    HeroKey(const char* prefix, int hero) { std::snprintf(text, sizeof text, "%s%d", prefix, hero); }
    // Hero and slot are printed without a separator, so hero 1, slot 2 gives "heroGem12". Slots
    // must stay single digits: slot 12 of hero 1 would share "heroGem112" with slot 2 of hero 11.
    HeroKey(int hero, int slot) { std::snprintf(text, sizeof text, "heroGem%d%d", hero, slot); }
};

// Guards the casts to an unsigned index, where a negative slot would turn into a huge one.
bool validSlot(int slot) {
    return slot >= 0 && slot < GEM_SLOTS;
}

// An unknown item counts as type 0, the same as an item that is no gem, so setGems turns both
// away.
int gemTypeOf(int itemId) {
    const _ItemInfo* item = CSingleton<CItemInfo>::getInstance()->getInfoById(itemId);
    return item != nullptr ? item->gemType : 0;
}

}   // namespace

// A hero with nothing stored starts at level 1, locked, with no helper and empty slots (-1).
void CHeroInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    for (int h = 0; h < records_.size(); ++h) {
        _HeroInfo& hero = *records_.at(h);
        hero.level = store->getInt(HeroKey("heroLevel", h).text, 1);
        hero.exp = store->getInt(HeroKey("heroExp", h).text, 0);
        hero.hpBonus = store->getInt(HeroKey("heroHP", h).text, 0);
        hero.atkBonus = store->getInt(HeroKey("heroAtk", h).text, 0);
        hero.unlocked = store->getBool(HeroKey("heroActive", h).text, false);
        hero.inBattle = store->getBool(HeroKey("heroBattle", h).text, false);
        hero.helpHeroId = store->getInt(HeroKey("helpHero", h).text, -1);
        hero.gems.resize(GEM_SLOTS);
        for (int s = 0; s < GEM_SLOTS; ++s) {
            hero.gems[static_cast<std::size_t>(s)] = store->getInt(HeroKey(h, s).text, -1);
        }
    }
}

// Needs a valid index and gem slots already sized by load; it sets values without committing them.
void CHeroInfo::write(int h) const {
    const _HeroInfo& hero = *records_.at(h);
    auto* store = eng::SettingsStore::getInstance();
    store->setInt(HeroKey("heroLevel", h).text, hero.level);
    store->setInt(HeroKey("heroExp", h).text, hero.exp);
    store->setInt(HeroKey("heroHP", h).text, hero.hpBonus);
    store->setInt(HeroKey("heroAtk", h).text, hero.atkBonus);
    store->setBool(HeroKey("heroActive", h).text, hero.unlocked);
    store->setBool(HeroKey("heroBattle", h).text, hero.inBattle);
    store->setInt(HeroKey("helpHero", h).text, hero.helpHeroId);
    for (int s = 0; s < GEM_SLOTS; ++s) {
        store->setInt(HeroKey(h, s).text, hero.gems[static_cast<std::size_t>(s)]);
    }
}

void CHeroInfo::save(int hero) {
    if (records_.at(hero) == nullptr) {
        return;
    }
    write(hero);
    eng::SettingsStore::getInstance()->commit();
}

void CHeroInfo::save() {
    for (int h = 0; h < records_.size(); ++h) {
        write(h);
    }
    eng::SettingsStore::getInstance()->commit();
}

int CHeroInfo::getLevel(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? h->level : 0;
}

int CHeroInfo::getExp(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? h->exp : 0;
}

bool CHeroInfo::getActive(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr && h->unlocked;
}

int CHeroInfo::getOwnedCount() const {
    int owned = 0;
    for (int h = 0; h < records_.size(); ++h) owned += getActive(h) ? 1 : 0;
    return owned;
}

bool CHeroInfo::getBattle(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr && h->inBattle;
}

int CHeroInfo::getHelpHeroId(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? h->helpHeroId : -1;
}

// The table's base value plus the bonus the player has gained. setHP and addHP touch only the
// bonus: with a base of 100, setHP(hero, 50) makes this return 150.
int CHeroInfo::getHP(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? eng::clampedAdd(h->hp, h->hpBonus) : 0;
}

int CHeroInfo::getAtk(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? eng::clampedAdd(h->atk, h->atkBonus) : 0;
}

// An unknown hero still yields GEM_SLOTS empty entries, so the result can be indexed by slot.
std::vector<int> CHeroInfo::getGems(int hero) const {
    const auto* h = records_.at(hero);
    return h != nullptr ? h->gems : std::vector<int>(GEM_SLOTS, -1);
}

int CHeroInfo::getGemId(int hero, int slot) const {
    const auto* h = records_.at(hero);
    return h != nullptr && validSlot(slot) ? h->gems[static_cast<std::size_t>(slot)] : -1;
}

// Gem types count from 1 while the bonus array counts from 0, so type 3 reads bonus[2]; a type
// beyond the array's size gives 0.
int CHeroInfo::getGemBonus(int hero, int gemType) const {
    const auto* h = records_.at(hero);
    if (h == nullptr || gemType < 1 || gemType > static_cast<int>(std::tuple_size_v<decltype(_GemInfo::bonus)>))
        return 0;
    int bonus = 0;
    for (int itemId : h->gems) {
        if (itemId <= 0) continue;
        const _ItemInfo* item = CSingleton<CItemInfo>::getInstance()->getInfoById(itemId);
        if (item == nullptr || item->gemType != gemType) continue;
        const _GemInfo* gem = GemListInfo::getInstance()->getGemInfoById(item->link);
        // Assigned, not summed: if two slots held the same type, the later one would count.
        // setGems swaps a gem of the same type instead of adding a second.
        if (gem != nullptr) bonus = gem->bonus[static_cast<std::size_t>(gemType - 1)];
    }
    return bonus;
}

// Only the stat is scaled; the gem bonus is already in shown units. A stat of 12 with a bonus of
// 500 shows as 12500.
int CHeroInfo::shownStat(int stat, int gemBonus) {
    return eng::clampedAdd(eng::clampedMul(stat, 1000), gemBonus);
}

// The member pointer lets the integer setters share one check and one save. A negative value or an
// unknown hero changes and saves nothing.
void CHeroInfo::setField(int hero, int _HeroInfo::*field, int value) {
    if (auto* h = records_.at(hero); h != nullptr && value >= 0) {
        h->*field = value;
        save(hero);
    }
}

// A negative delta is accepted here, unlike a negative value in setField.
void CHeroInfo::addField(int hero, int _HeroInfo::*field, int delta) {
    if (auto* h = records_.at(hero)) {
        h->*field = eng::clampedAdd(h->*field, delta);
        save(hero);
    }
}

void CHeroInfo::setLevel(int hero, int value) {
    setField(hero, &_HeroInfo::level, value);
}
void CHeroInfo::setExp(int hero, int value) {
    setField(hero, &_HeroInfo::exp, value);
}
void CHeroInfo::setHP(int hero, int value) {
    setField(hero, &_HeroInfo::hpBonus, value);
}
void CHeroInfo::setAtk(int hero, int value) {
    setField(hero, &_HeroInfo::atkBonus, value);
}
void CHeroInfo::addLevel(int hero, int delta) {
    addField(hero, &_HeroInfo::level, delta);
}
void CHeroInfo::addExp(int hero, int delta) {
    addField(hero, &_HeroInfo::exp, delta);
}
void CHeroInfo::addHP(int hero, int delta) {
    addField(hero, &_HeroInfo::hpBonus, delta);
}
void CHeroInfo::addAtk(int hero, int delta) {
    addField(hero, &_HeroInfo::atkBonus, delta);
}
// setField refuses -1, the value load uses for no helper, so this can swap a helper but not clear
// one.
void CHeroInfo::setHelpHeroId(int hero, int helpHero) {
    setField(hero, &_HeroInfo::helpHeroId, helpHero);
}

void CHeroInfo::setActive(int hero, bool active) {
    if (auto* h = records_.at(hero)) {
        h->unlocked = active;
        save(hero);
    }
}

void CHeroInfo::setBattle(int hero, bool inBattle) {
    if (auto* h = records_.at(hero)) {
        h->inBattle = inBattle;
        save(hero);
    }
}

// Changes memory only, so the caller saves afterwards, as removeGem does.
void CHeroInfo::setGemId(int hero, int slot, int itemId) {
    if (auto* h = records_.at(hero); h != nullptr && validSlot(slot)) {
        h->gems[static_cast<std::size_t>(slot)] = itemId;
    }
}

void CHeroInfo::removeGem(int hero, int slot) {
    // A bad hero or slot comes back as -1, so this one test covers those and an empty slot.
    const int gem = getGemId(hero, slot);
    if (gem <= 0) {
        return;
    }
    eng::SettingsStore::Transaction unsocket;   // back in the bag and out of the slot together
    CSingleton<CItemInfo>::getInstance()->addItemCount(gem, +1);
    setGemId(hero, slot, -1);
    save(hero);
}

// Sockets one gem from the bag. A gem of the same type is swapped back to the bag; otherwise the
// new one takes the first empty slot. With slots 5, empty, 7, a gem of item 7's type replaces 7,
// while one of a new type goes into the middle slot. With neither a match nor an empty slot, no
// gem moves.
void CHeroInfo::setGems(int hero, int itemId) {
    _HeroInfo* h = records_.at(hero);
    const int type = gemTypeOf(itemId);
    if (h == nullptr || type <= 0) {
        return;
    }
    eng::SettingsStore::Transaction socket;   // the gems moved between bag and slots in one commit
    auto* items = CSingleton<CItemInfo>::getInstance();
    auto& gems = h->gems;
    int lastOccupied = -1;
    int firstEmpty = -1;
    for (int s = 0; s < GEM_SLOTS; ++s) {
        if (gems[static_cast<std::size_t>(s)] > 0) {
            lastOccupied = s;
        } else if (firstEmpty < 0) {
            firstEmpty = s;
        }
    }
    auto place = [&](int slot) {
        gems[static_cast<std::size_t>(slot)] = itemId;
        items->addItemCount(itemId, -1);
    };
    if (lastOccupied < 0) {
        place(0);
    } else {
        // Stopping at the last occupied slot is enough, as the slots after it are empty and cannot
        // hold a match.
        for (int s = 0; s <= lastOccupied; ++s) {
            const int old = gems[static_cast<std::size_t>(s)];
            if (old <= 0) {
                continue;
            }
            if (gemTypeOf(old) == type) {
                items->addItemCount(old, +1);
                place(s);
                break;
            }
            // Only at the last occupied slot is it certain that no slot holds this type; filling
            // the gap sooner could leave two gems of one type.
            if (s == lastOccupied && firstEmpty >= 0) {
                place(firstEmpty);
            }
        }
    }
    save(hero);
}
