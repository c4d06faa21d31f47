#pragma once
// The records of the game's tables. Every record but _NextExpInfo begins with the
// record header (id, kind); kind tells widgets holding an _Info* what they show.
// Fields marked "unused" are stored as read but no rule consults them.
#include <array>
#include <string>
#include <vector>

struct _Info {
    int id = 0;
    int kind = 0;
};

// Record kinds as the loaders set them.
enum RecordKind : int {
    KindHero = 0,
    KindGem = 0,
    KindChapter = 0,
    KindPlayerGuide = 0,
    KindItem = 1,
    KindSkill = 2,
    KindStage = 3,
    KindMonster = 4,
    KindObstacle = 5,
    KindStageItem = 6,
    KindDropList = 7,
    KindBattleStage = 8,
    KindMapElement = 9,
    KindAchievement = 10,
    KindChouJiang = 11,
    KindMusic = 12,
};

// A hero's or monster's quality grade: the number of its "quality_%d.png" frame.
enum _HeroQuality : int {};

constexpr int GEM_SLOTS = 6;

// "Info/HeroInfo.csv"; the row position is the hero index everywhere.
struct _HeroInfo : _Info {
    std::string name;
    std::string title;   // col 2, unused
    int unused3 = 0;
    int headImage = 0;     // "%d.png" of hero icons and the run's player head
    int hp = 0;            // base hit points
    int atk = 0;           // base attack
    int reach = 0;         // offset from the hero to where its attacks land
    int skillId = 0;       // row of "Info/SkillInfo.csv"
    int soundAttack = 0;   // sound for hero action 0
    int unused10 = 0;
    int image1 = 0;       // hero icon variant 1
    int image2 = 0;       // hero icon variant 2
    int soundDeath = 0;   // sound for hero action 2
    int soundSkill = 0;   // sound for hero action 1
    _HeroQuality quality{};
    // Roster progress.
    bool unlocked = false;
    int level = 1;
    int exp = 0;
    bool inBattle = false;
    int hpBonus = 0;
    int atkBonus = 0;
    std::vector<int> gems = std::vector<int>(GEM_SLOTS, -1);   // item id per slot, <= 0 empty
    int helpHeroId = -1;
};

// "Info/SkillInfo.csv"; the row position is the skill index.
struct _SkillInfo : _Info {
    std::string name;
    std::string description;   // col 2, shown in the hero altar
    int icon = 0;              // "%d.png"
    int unused4 = 0;
    int category = 0;   // 2 = item skill for one run, 1 = hero skill, 3 = pickup skill
    int effect = 0;     // item skills: 1 sprint, 2 shield, 3 second life
    int atk = 0;        // base attack
    int unused8 = 0;
    int range = 0;      // col 9: reach of a hero skill's hits, design units
    int distance = 0;   // col 10: metres of a sprint or a rebirth sprint
    int duration = 0;   // seconds
    std::array<int, 4> unused12to15{};
    // Progress.
    int count = 1;
    int level = 1;
    int atkBonus = 0;
    bool inUse = false;
};

// "heroNextExp.csv": one row per hero level, no record header.
struct _NextExpInfo {
    int heroExp = 0;    // col 1
    int skillExp = 0;   // col 2
};

// "Info/ItemInfo.csv"; the row position is the item id.
struct _ItemInfo : _Info {
    std::string name;
    int image2 = 0;   // col 10, icon variant 1
    std::string description;
    int category = 0;   // 0 chest, 1 battle item, 2 hero card, 3/4 gems, 5/6 listed only
    int grade = 0;      // gem grade, 1 lowest
    int quality = 0;    // "quality_%d.png"
    int image = 0;      // "%d.png"
    int link = 0;       // skill (category 1), gem row (gems), drop list (chests), hero (cards)
    int price = 0;      // coins in battle preparation
    int unused9 = 0;
    int gemType = 0;   // 0 not a gem, 1..7 the bonus kind
    // Progress.
    int count = 0;
};

// One entry given out: an item (row of the item table) and how many.
struct _DropItem {
    int itemId = 0;
    int count = 0;
};

// "Info/DropListInfo.csv": what a chest holds.
struct _DropList : _Info {
    int entryCount = 0;                      // col 1
    int draws = 0;                           // col 2, rolls per opening
    std::vector<std::vector<int>> entries;   // entryCount x (item id, cumulative bound, count)
};

// "Info/ChouJiangInfo.csv": eight lottery prizes.
struct _ChouJiangInfo : _Info {
    std::vector<std::vector<int>> prizes;   // 8 x (item id, cumulative bound, count)
};

// "Info/GemListInfo.csv".
struct _GemInfo : _Info {
    std::string name;
    std::array<int, 7> bonus{};   // bonus k + 1 for gem type k + 1
};

// "Info/AchievementInfo.csv".
struct _AchievementInfo : _Info {
    std::string name;
    std::string description;
    int icon = 0;     // col 9
    int type = 0;     // col 3, what is counted
    int target = 0;   // col 4
    int unused6 = 0;
    int points = 0;     // col 7
    int progress = 0;   // col 5, replaced by the stored progress
    int unused8 = 0;
    bool reached = false;
    bool received = false;
};

// "Info/PlayerGuideInfo.csv": one tutorial step per row (col 0 is not read).
struct _PlayerGuideInfo : _Info {
    int x = 0;
    int y = 0;
    int width = 0;   // below 1: a text banner only
    int height = 0;
    std::string text;
};

// "ChapterInfo.csv".
struct _ChapterInfo : _Info {
    std::string name;
    int unused2 = 0;
    int unused3 = 0;
    int unused4 = 0;
    int stageCount = 0;
};

// "Info/StageInfo.csv"; row 0 is also the endless stage.
struct _StageInfo : _Info {
    std::string code;   // col 1, unused
    int unused2 = 0;
    int stageNum = 0;   // number on its chapter page, from 0
    float mapX = 0;
    float mapY = 0;
    std::string title;
    int goalType = 0;   // 1 distance, 2 kills, 3 time, 4 coins, 6 boss
    int distance = 0;   // goal distance, or where the boss enters
    int time = 0;
    int unused10 = 0;
    int kills = 0;
    int unused12 = 0;
    int coins = 0;
    std::array<int, 5> stageItems{};   // pickup ids for lane codes 5..9
    std::array<int, 6> unused19to24{};
    int bigIcon = -1;   // "bigLevel_%d.png", -1 ordinary stage
    int map = 0;        // background set
    int boss = -1;      // monster id, -1 none
    int unused28 = 0;
    int music = 0;            // CMusicInfo::playMusic track
    int patternSet = 0;       // battlefield pattern group
    bool bigIconOn = false;   // bigIcon != -1
};

// "Info/BattleStageInfo.csv": one battlefield step, 35 patterns x 3 lanes.
struct _BattleStage : _Info {
    std::vector<std::vector<int>> grid;
};

// "Info/StageItemInfo.csv": pickups on the track.
struct _StageItem : _Info {
    std::string name;   // col 1, unused
    int unused2 = 0;
    int unused3 = 0;
    int element = 0;   // map element of its animation
    int skill = 0;     // skill whose values drive the effect
};

// "Info/MapElement.csv": animation files, relative to "MapElement/".
struct _MapElement : _Info {
    std::string skeleton;
    std::string atlas;
};

// "Info/MonsterInfo.csv".
struct _MonsterInfo : _Info {
    std::string name;          // col 1, unused
    std::string description;   // col 2, unused
    int boss = 0;              // 1 boss
    int chapter = 0;           // an ordinary monster: the chapter whose runs meet it
    int hp = 0;
    int unused6 = 0;
    int attackSound = 0;   // sound numbers; 0 or less: the monsters' common sound
    int dieSound = 0;
    int fromStage = 0;   // an ordinary monster: the first stage of its chapter whose runs meet it
    int element = 0;
    int level = 0;            // not in the file
    _HeroQuality quality{};   // not in the file
};

// "Info/ObstacleListInfo.csv".
struct _ObstacleList : _Info {
    int unused1 = 0;
    std::string name;   // col 2, unused
    int hp = 0;
    int chapter = 0;   // the chapter whose runs meet it: its first obstacle hurts, its second blocks
    int element = 0;   // 9 is the scene obstacle
};

// "Info/MusicInfo.csv": sound effects by row position.
struct _MusicInfo : _Info {
    std::string file;   // relative to "Music/", empty for no sound
};
