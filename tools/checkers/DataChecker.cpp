/*
 * Reads the game's CSV tables and reports each broken row, link or number as one line of text.
 * run() first loads the tables into tables_, then passes over them with one check method per
 * subject, so the checks can follow links from one table to another. The methods share two stores:
 * tables_, which the checks only read, and problems_, which report() appends to. Links are
 * resolved by row position through Table::at(), which is why ids are compared with positions
 * before anything else is judged. A table that cannot be opened is reported once and stays empty
 * with present false, and many checks test that flag so that one lost file does not cause a flood
 * of further problems.
 */
#include "tools/checkers/DataChecker.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "src/data/CVSRow.h"

namespace {

// Row::text() returns a reference, so a cell that does not exist needs a string that outlives the
// call.
const std::string EMPTY;
// The card of hero h is item 10 + h, so hero 3 has item 13.
constexpr int HERO_CARD_BASE = 10;
// Items 15-30 stand for skills 0-15 in the same order: item id minus 15 is the skill, so item 18
// links to skill 3. The three numbers must change together.
constexpr int SKILL_ITEM_FIRST = 15, SKILL_ITEM_LAST = 30, ITEM_SKILLS = 16;
constexpr int ASSIST_CARD = 31, MAX_LEVEL_CARD = 81;
// The next grade of a gem lies seven items further on. Gems of grade 6 have no successor and are
// not asked for one.
constexpr int GEM_GRADE_STEP = 7, TOP_GEM_GRADE = 6;
constexpr int DROP_ENTRIES = 13;
// A battlefield row holds all patterns side by side, three lanes each: 35 * 3 = 105 cells, the
// same number run() gives load() as the minimum.
constexpr int STEPS = 50, PATTERNS = 35, LANES = 3;
// "Music/" takes 6 bytes and the ending zero 1, which leaves 64 - 7 = 57 for the name.
constexpr int MAX_SOUND_NAME = 57;   // "Music/" + name must fit a 64-byte path
// Sound numbers the game plays by position.
constexpr int FIXED_SOUNDS[] = {0, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 48, 49, 54, 55, 56};
// Items the hub, the login reward and the shop hand out by id.
constexpr int FIXED_ITEMS[] = {0, 4, 8, 9, 10, 11, 13, 14, 15, 18, 22, 26, 30, 31, 36, 38, 46, 56, 81};
constexpr int ACHIEVEMENT_TYPES[] = {2, 4, 5, 6, 7, 9, 10};
// Goal type 5 is left out on purpose of the check: a stage that carries it is reported as unknown.
constexpr int GOAL_TYPES[] = {1, 2, 3, 4, 6};
constexpr int STAGE_ITEM_POOLS[] = {0, 2, 6, 10, 11, 15};

// std::begin and std::end let this take the plain constexpr arrays above as well as containers.
template <class C, class T>
bool contains(const C& c, const T& v) {
    return std::find(std::begin(c), std::end(c), v) != std::end(c);
}

std::string str(int v) {
    return std::to_string(v);
}

}   // namespace

// A missing cell, an empty one and one that does not start with a number all read as 0. A check
// for a positive value therefore catches them, but a link column left blank points at row 0.
int DataChecker::Row::num(std::size_t k) const {
    return k < cells.size() ? std::atoi(cells[k].c_str()) : 0;
}

const std::string& DataChecker::Row::text(std::size_t k) const {
    return k < cells.size() ? cells[k] : EMPTY;
}

// An unknown column name becomes npos, which is past every row's end, so it reads as 0 and does
// not fail. Renaming a column in a CSV header therefore shows up only through the checks that
// refuse 0.
int DataChecker::Row::num(const std::string& column) const {
    return num(table->column(column));
}

const std::string& DataChecker::Row::text(const std::string& column) const {
    return text(table->column(column));
}

// Looks in the last header row read. A table loaded with no header rows has no names at all, so
// its cells can be reached by number only.
std::size_t DataChecker::Table::column(const std::string& columnName) const {
    const auto found = std::find(header.begin(), header.end(), columnName);
    return found == header.end() ? std::string::npos : std::size_t(found - header.begin());
}

// Takes a row position counted from 0 after the header, not an id. Negative or too large positions
// give null, so callers can pass a link cell such as -1 straight in and test the result.
const DataChecker::Row* DataChecker::Table::at(int position) const {
    if (position < 0 || position >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(position)];
}

DataChecker::DataChecker(std::string assetRoot) : root_(std::move(assetRoot)) {}

// The name must be spelled as run() spells it, for example "Info/ItemInfo.csv", while the path is
// opened as given, without the asset root. The replacement holds for every later run(), and a
// second call for the same table wins.
void DataChecker::replaceTable(const std::string& table, const std::string& fullPath) {
    replaced_[table] = fullPath;
}

void DataChecker::report(const Table& table, int line, const std::string& what) {
    problems_.push_back(table.name + ":" + str(line) + ": " + what);
}

// Fills the entry in tables_ in place, because each row keeps a pointer to its table for lookups
// by column name. Moving or copying the table elsewhere would leave those pointers aimed at the
// old one. Rows are appended, so the entry must be empty beforehand.
DataChecker::Table& DataChecker::load(const std::string& name, int headerRows, std::size_t minCells) {
    Table& table = tables_[name];
    table.name = name;
    const auto swapped = replaced_.find(name);
    // Binary mode keeps carriage returns in the text on Windows too; text mode would drop them
    // there and the line end check below would see nothing.
    std::ifstream file(swapped != replaced_.end() ? swapped->second : root_ + "/" + name, std::ios::binary);
    if (!file) {
        report(table, 0, "table missing");
        return table;
    }
    table.present = true;
    std::stringstream text;
    text << file.rdbuf();
    CVSRow row;
    int line = 0;
    while (row.readNextRow(text)) {
        ++line;
        Row r{&table, line, {}};
        for (std::size_t k = 0; k < row.size(); ++k) r.cells.push_back(row[k]);
        // The line is split into cells first, so a carriage return before the line feed ends up in
        // the last cell.
        if (!r.cells.empty() && r.cells.back().find('\r') != std::string::npos) {
            report(table, line, "carriage return at the line end (write LF line ends)");
        }
        // An empty first cell or one that begins with a digit suggests that data stands where the
        // header should be. The row is used as the header all the same, so it does not shift the
        // positions of the rows below.
        if (line <= headerRows) {
            // A header names its columns: its first cell is not a number.
            if (r.cells.empty() || r.cells[0].empty() || std::isdigit(static_cast<unsigned char>(r.cells[0][0]))) {
                report(table, line, "expected a header row naming the columns");
            }
            // With two header rows the second replaces the first, so its names are the ones
            // column() finds.
            table.header = r.cells;
            continue;
        }
        // A short row is reported but still stored: dropping it would move every later row up by
        // one and break the lookups by position.
        if (r.cells.size() < minCells) {
            report(table, line,
                   "row has " + str(static_cast<int>(r.cells.size())) + " cells, the table reads " +
                       str(static_cast<int>(minCells)));
        }
        table.rows.push_back(std::move(r));
    }
    return table;
}

// With ids 0, 1, 3, 4 the third row is at position 2 and the fourth at 3, so both are reported:
// one gap or duplicate marks the rows after it until the count matches again.
void DataChecker::checkIdsArePositions(const Table& table) {
    for (std::size_t p = 0; p < table.rows.size(); ++p) {
        if (table.rows[p].num(0) != static_cast<int>(p)) {
            report(table, table.rows[p].line,
                   "id " + table.rows[p].text(0) + " is not its row position " + str(static_cast<int>(p)) +
                       " (lookups are by position)");
        }
    }
}

// Can be called again on the same object, for instance after replaceTable(). The returned list is
// a copy, in the order in which the checks found the problems.
std::vector<std::string> DataChecker::run() {
    problems_.clear();
    // load() appends to the table it finds, so without this a second run would hold every row
    // twice.
    tables_.clear();
    // Each entry is the table name, its number of header rows and the fewest cells a row may have.
    // Every table a check asks for must be listed here, since tables_[name] would otherwise create
    // an empty one without a word.
    for (const auto& [name, header, cells] :
         std::vector<std::tuple<std::string, int, std::size_t>>{{"Info/HeroInfo.csv", 1, 16},
                                                                {"Info/SkillInfo.csv", 1, 16},
                                                                {"heroNextExp.csv", 0, 3},
                                                                {"Info/ItemInfo.csv", 1, 12},
                                                                {"Info/DropListInfo.csv", 1, 3},
                                                                {"Info/ChouJiangInfo.csv", 1, 25},
                                                                {"Info/GemListInfo.csv", 1, 9},
                                                                {"Info/AchievementInfo.csv", 1, 10},
                                                                {"Info/PlayerGuideInfo.csv", 1, 6},
                                                                {"ChapterInfo.csv", 1, 6},
                                                                {"Info/StageInfo.csv", 1, 31},
                                                                {"Info/BattleStageInfo.csv", 2, 105},
                                                                {"Info/StageItemInfo.csv", 1, 6},
                                                                {"Info/MapElement.csv", 1, 3},
                                                                {"Info/MonsterInfo.csv", 1, 11},
                                                                {"Info/ObstacleListInfo.csv", 1, 6},
                                                                {"Info/MusicInfo.csv", 1, 1}}) {
        load(name, header, cells);
    }
    // Tables whose first cell is no position stay out of this list: heroNextExp.csv begins at
    // level 1, and a battlefield row begins with a lane code.
    for (const char* name : {"Info/HeroInfo.csv", "Info/SkillInfo.csv", "Info/ItemInfo.csv", "Info/DropListInfo.csv",
                             "Info/ChouJiangInfo.csv", "Info/GemListInfo.csv", "Info/AchievementInfo.csv",
                             "ChapterInfo.csv", "Info/StageInfo.csv", "Info/StageItemInfo.csv", "Info/MapElement.csv",
                             "Info/MonsterInfo.csv", "Info/ObstacleListInfo.csv", "Info/MusicInfo.csv"}) {
        checkIdsArePositions(tables_[name]);
    }
    // A header put into this table by mistake is caught here as well, since a column name reads as
    // 0 and not as 1.
    const Table& exp = tables_["heroNextExp.csv"];
    if (exp.present && (exp.rows.empty() || exp.rows[0].num(0) != 1)) {
        report(exp, 1, "the first line is level 1 (this table has no header)");
    }
    // The checks from here on do not depend on each other; their order only decides the order of
    // the report.
    checkHeroes();
    checkSkills();
    checkItems();
    checkDropsAndLottery();
    checkStages();
    checkBattlefield();
    checkActors();
    checkSounds();
    checkAchievementsAndGuide();
    return problems_;
}

// A hero is known by its row position h, which also picks its map element (row h) and its card
// (item 10 + h). Inserting a hero in the middle therefore shifts all of these.
void DataChecker::checkHeroes() {
    const Table& heroes = tables_["Info/HeroInfo.csv"];
    const Table& skills = tables_["Info/SkillInfo.csv"];
    const Table& items = tables_["Info/ItemInfo.csv"];
    const Table& elements = tables_["Info/MapElement.csv"];
    const Table& sounds = tables_["Info/MusicInfo.csv"];
    if (heroes.present && heroes.rows.size() != 5) report(heroes, 0, "the game has five heroes");
    for (int h = 0; h < static_cast<int>(heroes.rows.size()); ++h) {
        const Row& hero = heroes.rows[static_cast<std::size_t>(h)];
        // Category 2 marks the skills that belong to battle items, and a hero's own skill must not
        // be one of them.
        const Row* skill = skills.at(hero.num("skill"));
        if (skill == nullptr)
            report(heroes, hero.line, "skill " + hero.text("skill") + " does not exist");
        else if (skill->num("category") == 2)
            report(heroes, hero.line, "skill " + hero.text("skill") + " is an item skill");
        // These three columns are read by number, so moving a column in HeroInfo.csv means
        // changing them here. A blank cell is looked up as sound 0.
        for (std::size_t col : {9u, 13u, 14u}) {
            const Row* sound = sounds.at(hero.num(col));
            if (sound == nullptr || sound->text("file").empty()) {
                report(heroes, hero.line,
                       "sound " + hero.text(col) + " (column " + str(static_cast<int>(col)) + ") has no file");
            }
        }
        if (elements.at(h) == nullptr) report(heroes, hero.line, "no map element row for this hero's animation");
        if (hero.num("hp") <= 0 || hero.num("atk") <= 0)
            report(heroes, hero.line, "hit points and attack must be positive");
        const Row* card = items.at(h + HERO_CARD_BASE);
        if (card == nullptr || card->num("category") != 2 || card->num("link") != h) {
            report(items, card ? card->line : 0,
                   "item " + str(h + HERO_CARD_BASE) + " must be the hero card of hero " + str(h) +
                       " (category 2, link " + str(h) + ")");
        }
    }
}

// Skills 0-15 come in four groups of four, and the group decides the effect and which column holds
// the strength. The second loop checks the reverse, that no later skill claims the item category.
void DataChecker::checkSkills() {
    const Table& skills = tables_["Info/SkillInfo.csv"];
    for (int k = 0; k < ITEM_SKILLS && skills.present; ++k) {
        const Row* s = skills.at(k);
        if (s == nullptr) {
            report(skills, 0, "item skill " + str(k) + " missing");
            continue;
        }
        // Skill 6 gives 6 / 4 = 1, a shield, which needs effect 2. Skills 8-11 and 12-15 both need
        // effect 3 and differ only in how they are measured.
        const int slot = k / 4;   // sprint, shield, last stand, rebirth
        const int effect = slot == 0 ? 1 : slot == 1 ? 2 : 3;
        if (s->num("category") != 2 || s->num("effect") != effect) {
            report(skills, s->line, "item skill " + str(k) + " needs category 2 and effect " + str(effect));
        }
        // Groups 0 and 3 are measured by distance and groups 1 and 2 by duration, so only the
        // column that counts has to be positive.
        const bool byDistance = slot == 0 || slot == 3;
        if ((byDistance ? s->num("distance") : s->num("duration")) <= 0) {
            report(skills, s->line,
                   byDistance ? "a sprint needs a distance (column 10)"
                              : "a timed item skill needs a duration (column 11)");
        }
    }
    for (const Row& s : skills.rows) {
        if (s.num("id") >= ITEM_SKILLS && s.num("category") == 2)
            report(skills, s.line, "only skills 0-15 are item skills");
    }
}

// The link cell means something else in each category: a drop list for 0, a skill for 1, a hero
// for 2 (checked in checkHeroes()) and a gem row for 3 and 4. The fixed id ranges are checked in
// both directions, so a battle item cannot sit outside 15-30 either.
void DataChecker::checkItems() {
    const Table& items = tables_["Info/ItemInfo.csv"];
    const Table& skills = tables_["Info/SkillInfo.csv"];
    const Table& gems = tables_["Info/GemListInfo.csv"];
    const Table& drops = tables_["Info/DropListInfo.csv"];
    if (!items.present) return;
    for (int id : FIXED_ITEMS) {
        if (items.at(id) == nullptr) report(items, 0, "item " + str(id) + " is handed out by the game but missing");
    }
    for (int id = SKILL_ITEM_FIRST; id <= SKILL_ITEM_LAST; ++id) {
        const Row* item = items.at(id);
        if (item != nullptr && (item->num("category") != 1 || item->num("link") != id - SKILL_ITEM_FIRST)) {
            report(items, item->line,
                   "item " + str(id) + " must be the battle item of skill " + str(id - SKILL_ITEM_FIRST) +
                       " (category 1)");
        }
    }
    for (int id = 0; id < static_cast<int>(items.rows.size()); ++id) {
        const Row& item = items.rows[static_cast<std::size_t>(id)];
        const int category = item.num("category"), link = item.num("link"), type = item.num("gemType"),
                  grade = item.num("grade");
        if (category == 1 && (id < SKILL_ITEM_FIRST || id > SKILL_ITEM_LAST)) {
            report(items, item.line, "only items 15-30 are battle items (category 1)");
        }
        if (category == 1 && skills.at(link) == nullptr) report(items, item.line, "skill " + str(link) + " missing");
        if (category == 0 && drops.at(link) == nullptr) report(items, item.line, "drop list " + str(link) + " missing");
        const bool gem = category == 3 || category == 4;
        // Compares two truths, so it fails both for a gem without a type and for another item that
        // has one.
        if (gem != (type > 0)) report(items, item.line, "gems (category 3 or 4) and only gems have a gem type");
        if (!gem) continue;
        if (type > 7 || grade < 1 || grade > TOP_GEM_GRADE) {
            report(items, item.line, "a gem needs type 1-7 and grade 1-6");
        }
        // Gem type t has its bonus in column 1 + t, so type 3 reads column 4. Types 1-7 reach
        // columns 2-8, within the nine cells the table must have; a type outside that range was
        // reported above and is not looked up.
        const Row* bonus = gems.at(link);
        if (bonus == nullptr)
            report(items, item.line, "gem row " + str(link) + " missing");
        else if (type >= 1 && type <= 7 && bonus->num(1 + static_cast<std::size_t>(type)) <= 0) {
            report(gems, bonus->line, "no bonus for gem type " + str(type));
        }
        // A synthesis makes the gem of the next grade, which may keep the level (the
        // tutorial's first one makes a gem a new hero can wear) but never lowers it.
        if (grade < TOP_GEM_GRADE) {
            // Item 40, if it is a gem of type 2 and grade 3, needs item 47 to be of type 2 and
            // grade 3 or more. An equal grade passes.
            const Row* next = items.at(id + GEM_GRADE_STEP);
            if (next == nullptr || next->num("gemType") != type || next->num("grade") < grade) {
                report(items, item.line,
                       "the next grade of gem " + str(id) + " must be item " + str(id + GEM_GRADE_STEP) +
                           " (same type, grade " + str(grade) + " or above)");
            }
        }
    }
    if (items.at(ASSIST_CARD) != nullptr && items.at(ASSIST_CARD)->num(3) == 1) {
        report(items, items.at(ASSIST_CARD)->line, "the assist card is not a battle item");
    }
    if (items.at(MAX_LEVEL_CARD) != nullptr && items.at(MAX_LEVEL_CARD)->num(3) == 1) {
        report(items, items.at(MAX_LEVEL_CARD)->line, "the max-level card is not a battle item");
    }
}

// Drop lists and lottery records share one layout of triples, so one lambda checks both and its
// arguments say where the triples start and which of them must rise or name an item.
void DataChecker::checkDropsAndLottery() {
    const Table& items = tables_["Info/ItemInfo.csv"];
    // entries: (item, bound, count) triples from first; itemEntries the ones that name items.
    auto checkEntries = [&](const Table& table, const Row& row, std::size_t first, int count, int risingUpTo,
                            int firstItem, int lastItem) {
        // Starting from 0 means that the first bound must be at least 1.
        int previous = 0;
        for (int k = 0; k < count; ++k) {
            // Entry k takes three cells: with first = 3, entry 2 occupies columns 9, 10 and 11.
            const std::size_t c = first + 3 * static_cast<std::size_t>(k);
            const int item = row.num(c), bound = row.num(c + 1), amount = row.num(c + 2);
            // Bounds must rise strictly, as an entry whose bound equals the one before would have
            // no range of its own. Each is compared with its direct neighbour even after a
            // failure: of 10, 5, 8 only the 5 is reported.
            if (k <= risingUpTo) {
                if (bound <= previous) report(table, row.line, "bound " + str(k) + " does not rise");
                previous = bound;
            }
            if (bound > 100) report(table, row.line, "bound " + str(k) + " above 100");
            // Entries outside this range hold something other than an item id, such as the coins
            // and diamonds of a drop list, so their first cell is not looked up.
            if (k >= firstItem && k <= lastItem && items.at(item) == nullptr) {
                report(table, row.line, "entry " + str(k) + " names item " + str(item) + ", which does not exist");
            }
            if (amount <= 0) report(table, row.line, "entry " + str(k) + " gives nothing");
        }
    };
    const Table& drops = tables_["Info/DropListInfo.csv"];
    for (const Row& row : drops.rows) {
        const int n = row.num(1);
        if (n != DROP_ENTRIES) {
            report(drops, row.line, "a drop list has 13 entries (coins, 11 items, diamonds)");
            continue;
        }
        if (row.cells.size() < 3 + 3 * static_cast<std::size_t>(n)) continue;   // reported as short
        if (row.num(2) < 1) report(drops, row.line, "a chest is drawn at least once");
        // The triples start at column 3. Bounds rise through entry 11, and entries 1-11 name
        // items. Entry 12 only has to stay within 100 and give something.
        checkEntries(drops, row, 3, n, 11, 1, 11);
    }
    const Table& lottery = tables_["Info/ChouJiangInfo.csv"];
    if (lottery.present && lottery.rows.size() < 4) report(lottery, 0, "the lottery uses records 0-3");
    for (const Row& row : lottery.rows) {
        // Eight triples from column 1 end at cell 25; load() has already reported a shorter
        // record. All eight name items, but the last bound need not rise.
        if (row.cells.size() >= 25) checkEntries(lottery, row, 1, 8, 6, 0, 7);
    }
}

// Chapters own consecutive blocks of the stage table, in chapter order. The first part checks that
// these blocks fit the table, the second checks each stage's own cells and links.
void DataChecker::checkStages() {
    const Table& chapters = tables_["ChapterInfo.csv"];
    const Table& stages = tables_["Info/StageInfo.csv"];
    const Table& pickups = tables_["Info/StageItemInfo.csv"];
    const Table& monsters = tables_["Info/MonsterInfo.csv"];
    // The stage map turns a tap on page 1 or 2 into stage number + 17 or + 35.
    const int expected[] = {17, 18};
    // Position of the current chapter's first stage. With 17 and 18 stages the chapters begin at
    // 0, 17 and 35.
    int total = 0;
    for (int c = 0; c < static_cast<int>(chapters.rows.size()); ++c) {
        const Row& chapter = chapters.rows[static_cast<std::size_t>(c)];
        const int count = chapter.num("stageCount");
        // The first two counts must be exact because those offsets are their sums: 17, then 17 +
        // 18 = 35. The last chapter may be shorter, but any fourth chapter is refused.
        if ((c < 2 && count != expected[c]) || (c == 2 && (count < 1 || count > 17)) || c > 2) {
            report(chapters, chapter.line, "chapters hold 17, 18 and at most 17 stages, three chapters");
        }
        for (int n = 0; n < count; ++n) {
            // stageNum starts again at 0 on each page, so stage row 20 is number 3 of the second
            // chapter. A position past the table's end is left to the comparison of totals below.
            const Row* stage = stages.at(total + n);
            if (stage != nullptr && stage->num("stageNum") != n) {
                report(stages, stage->line,
                       "stage number " + stage->text("stageNum") + " should be " + str(n) + " on its chapter page");
            }
        }
        total += count;
    }
    if (stages.present && chapters.present && total != static_cast<int>(stages.rows.size())) {
        report(chapters, 0,
               "chapters list " + str(total) + " stages, the stage table has " +
                   str(static_cast<int>(stages.rows.size())));
    }
    for (const Row& s : stages.rows) {
        const int goal = std::atoi(s.text("goalType").c_str());
        const int boss = s.num("boss");
        if (!contains(GOAL_TYPES, goal)) report(stages, s.line, "goal type " + s.text("goalType") + " unknown");
        // Each goal type keeps its target in a column of its own; goal type 2, for example, needs
        // a positive column 11. Boss stages, and types already reported as unknown, are judged by
        // column 8.
        const int goalColumn = goal == 1 ? 8 : goal == 2 ? 11 : goal == 3 ? 9 : goal == 4 ? 13 : 8;
        if (s.num(static_cast<std::size_t>(goalColumn)) <= 0) report(stages, s.line, "the goal needs a target");
        // A stage without a boss must say -1. A blank cell reads as 0 and counts as naming monster
        // 0, which checkActors() requires to be ordinary.
        if ((goal == 6) != (boss >= 0)) report(stages, s.line, "boss stages and only boss stages have goal type 6");
        if (boss >= 0) {
            const Row* m = monsters.at(boss);
            if (m == nullptr || m->num("boss") != 1) report(stages, s.line, "boss " + str(boss) + " is not a boss");
        }
        if ((s.num("bigIcon") != -1) != (boss >= 0)) report(stages, s.line, "boss stages show a big icon, others -1");
        if (s.num("map") < 0 || s.num("map") > 2) report(stages, s.line, "background sets are 0-2");
        if (s.num("music") < 1 || s.num("music") > 3) report(stages, s.line, "music tracks are 1-3");
        if (s.num("patternSet") < 1 || s.num("patternSet") > 4) report(stages, s.line, "pattern groups are 1-4");
        // Rows 0 and 1 exist in the pickup table but are no special pickups, so they are refused
        // here. This also catches a blank cell, which reads as 0.
        for (std::size_t k = 14; k <= 18; ++k) {
            const Row* p = pickups.at(s.num(k));
            if (p == nullptr || s.num(k) == 0 || s.num(k) == 1) {
                report(stages, s.line, "column " + str(static_cast<int>(k)) + " names no special pickup");
            }
        }
    }
}

// First checks every cell by itself, then walks each pattern from the first row to the last to
// prove that a hero who changes at most one lane per step can get through.
void DataChecker::checkBattlefield() {
    const Table& field = tables_["Info/BattleStageInfo.csv"];
    if (!field.present) return;
    // Extra rows are allowed, but they go through the same checks as the first 50.
    if (static_cast<int>(field.rows.size()) < STEPS) {
        report(field, 0, "the run walks 50 steps; the table has " + str(static_cast<int>(field.rows.size())));
    }
    for (const Row& row : field.rows) {
        // load() reports only rows that are too short, so this also catches those that are too
        // long.
        if (row.cells.size() != static_cast<std::size_t>(PATTERNS * LANES)) {
            report(field, row.line, "a step has 105 cells");
        }
        for (const std::string& cell : row.cells) {
            const int code = std::atoi(cell.c_str());
            // The test for an empty cell is needed because it would read as 0, a valid code.
            if (cell.empty() || code < 0 || code > 9) report(field, row.line, "lane code '" + cell + "' unknown");
        }
    }
    // Code 1 counts as a blocker when three stand side by side, but it does not close a lane for
    // the walk below; only 2 and 3 do that.
    auto solid = [](int code) { return code >= 1 && code <= 3; };
    auto obstacle = [](int code) { return code == 2 || code == 3; };
    for (int p = 0; p < PATTERNS; ++p) {
        std::set<int> reach = {0, 1, 2};   // lanes the hero can be in without hitting an obstacle
        for (const Row& row : field.rows) {
            int codes[LANES];
            // Pattern 4 reads cells 12, 13 and 14 of the row.
            for (int l = 0; l < LANES; ++l) codes[l] = row.num(static_cast<std::size_t>(p * LANES + l));
            if (solid(codes[0]) && solid(codes[1]) && solid(codes[2])) {
                report(field, row.line, "pattern " + str(p) + ": three blockers side by side");
            }
            // A lane is kept when it is free and at most one lane away from a lane held in the
            // step before. From lane 0 alone, codes 2, 2, 0 leave nothing: lane 2 is free, but two
            // lanes away.
            std::set<int> next;
            for (int l = 0; l < LANES; ++l) {
                if (obstacle(codes[l])) continue;
                for (int from : reach) {
                    if (std::abs(from - l) <= 1) next.insert(l);
                }
            }
            if (next.empty() && !reach.empty()) {
                report(field, row.line, "pattern " + str(p) + ": no lane the hero can reach is free");
            }
            // An empty set would stay empty on all later rows and hide further dead ends, so after
            // a report the walk goes on from all three lanes.
            reach = next.empty() ? std::set<int>{0, 1, 2} : next;
        }
    }
}

void DataChecker::checkActors() {
    const Table& elements = tables_["Info/MapElement.csv"];
    const Table& monsters = tables_["Info/MonsterInfo.csv"];
    const Table& obstacles = tables_["Info/ObstacleListInfo.csv"];
    const Table& pickups = tables_["Info/StageItemInfo.csv"];
    const Table& skills = tables_["Info/SkillInfo.csv"];
    for (const Row& e : elements.rows) {
        if (e.text("skeleton").empty() || e.text("atlas").empty())
            report(elements, e.line, "skeleton and atlas files needed");
    }
    for (int id : {9, 13}) {
        if (elements.present && elements.at(id) == nullptr) report(elements, 0, "element " + str(id) + " missing");
    }
    // Monsters 0 and 1 must be ordinary and 2, 3 and 4 bosses, whatever else the table holds.
    for (int id = 0; id <= 4 && monsters.present; ++id) {
        const Row* m = monsters.at(id);
        const int boss = id >= 2 ? 1 : 0;
        if (m == nullptr || m->num("boss") != boss) {
            report(monsters, m ? m->line : 0, "monster " + str(id) + (boss ? " must be a boss" : " must be ordinary"));
        }
    }
    const Table& chapters = tables_["ChapterInfo.csv"];
    const Table& sounds = tables_["Info/MusicInfo.csv"];
    // The pointers lead into monsters.rows, which must not grow or be sorted while these lists are
    // in use.
    std::map<int, std::vector<const Row*>> ownMonsters;   // by chapter, in table order
    std::map<int, int> ownObstacles;
    for (const Row& m : monsters.rows) {
        if (elements.at(m.num("element")) == nullptr)
            report(monsters, m.line, "element " + m.text("element") + " missing");
        if (m.num("hp") <= 0) report(monsters, m.line, "hit points must be positive");
        // Bosses have their element and hit points checked but belong to no chapter's list, so
        // they never count towards its two ordinary monsters.
        if (m.num("boss") == 1) continue;
        ownMonsters[m.num("chapter")].push_back(&m);
        for (const char* col : {"attackSound", "dieSound"}) {
            // A sound number of 0 or less means no sound and passes; only a positive one must lead
            // to a row with a file.
            const Row* sound = m.num(col) > 0 ? sounds.at(m.num(col)) : nullptr;
            if (m.num(col) > 0 && (sound == nullptr || sound->text("file").empty()))
                report(monsters, m.line, std::string(col) + " " + m.text(col) + " has no file");
        }
    }
    if (obstacles.present && obstacles.rows.size() < 2) report(obstacles, 0, "the run uses obstacles 0 and 1");
    for (const Row& o : obstacles.rows) {
        if (elements.at(o.num("element")) == nullptr)
            report(obstacles, o.line, "element " + o.text("element") + " missing");
        if (o.num("hp") <= 0) report(obstacles, o.line, "hit points must be positive");
        ++ownObstacles[o.num("chapter")];
    }
    // Each chapter's runs meet two obstacles of its own, and on every stage two ordinary monsters of its own:
    // the last two (in table order) of those come in by then (column fromStage); each of them is met somewhere.
    int first = 0;
    for (int c = 0; c < static_cast<int>(chapters.rows.size()); ++c) {
        // Stages are counted across all chapters here, as fromStage is: with 17 and 18 stages, the
        // second chapter covers 17-34. A fromStage below the chapter's first stage means its
        // monster is there from the start.
        const int last = first + chapters.rows[static_cast<std::size_t>(c)].num("stageCount") - 1;
        const std::vector<const Row*>& own = ownMonsters[c];
        std::set<const Row*> met;
        // A chapter with too few monsters would fail on stage after stage, so only its first short
        // stage is reported.
        bool shortStage = false;
        for (int stage = first; stage <= last && monsters.present; ++stage) {
            std::vector<const Row*> arrived;
            for (const Row* m : own) {
                if (m->num("fromStage") <= stage) arrived.push_back(m);
            }
            if (arrived.size() < 2 && !shortStage) {
                report(monsters, 0,
                       "stage " + str(stage) + " of chapter " + str(c) + " meets " +
                           str(static_cast<int>(arrived.size())) + " ordinary monsters of its own, not 2");
                shortStage = true;
            }
            // Keeps the last two arrivals. With fromStage 0, 0, 5, 9 in the first chapter, stages
            // 0-4 meet the first two, 5-8 the second and third, and later ones the last two. With
            // 0, 0, 0 the first monster is never met and is reported below. The minimum stops the
            // iterator from going before the beginning when fewer than two have arrived.
            met.insert(arrived.end() - std::ptrdiff_t(std::min<std::size_t>(arrived.size(), 2)), arrived.end());
        }
        for (const Row* m : own) {
            if (met.count(m) == 0)
                report(
                    monsters, m->line,
                    "no stage of chapter " + str(c) + " meets this monster (fromStage " + m->text("fromStage") + ")");
        }
        if (obstacles.present && ownObstacles[c] != 2)
            report(obstacles, 0, "chapter " + str(c) + " has " + str(ownObstacles[c]) + " obstacles, not 2");
        first = last + 1;
    }
    for (int id : STAGE_ITEM_POOLS) {
        if (pickups.present && pickups.at(id) == nullptr) report(pickups, 0, "pickup " + str(id) + " missing");
    }
    for (const Row& p : pickups.rows) {
        if (elements.at(p.num("element")) == nullptr)
            report(pickups, p.line, "element " + p.text("element") + " missing");
        const int skill = p.num("skill");
        // -1 is the way to say that a pickup has no skill, but the next check still refuses it for
        // element 13.
        if (skill != -1 && skills.at(skill) == nullptr)
            report(pickups, p.line, "skill " + p.text("skill") + " missing");
        if (p.num("element") == 13 && (skill < 16 || skill > 24)) {
            report(pickups, p.line, "element 13 picks its look by skill 16-24");
        }
    }
    const std::pair<int, int> timed[] = {{6, 20}, {15, 25}};   // roar and magnet last their skill's duration
    // firstSkill is only the example named in the message; the skill tested is the one in the
    // pickup's own row. A missing pickup 6 or 15 was already reported with the pools above.
    for (auto [pickup, firstSkill] : timed) {
        const Row* p = pickups.at(pickup);
        const Row* s = p ? skills.at(p->num("skill")) : nullptr;
        if (p != nullptr && (s == nullptr || s->num("duration") <= 0)) {
            report(pickups, p->line,
                   "pickup " + str(pickup) + " needs a skill with a duration (e.g. " + str(firstSkill) + ")");
        }
    }
}

// Sounds played by a fixed number must have a file. Other rows may leave it empty, which keeps the
// positions of the rows after them.
void DataChecker::checkSounds() {
    const Table& sounds = tables_["Info/MusicInfo.csv"];
    for (int number : FIXED_SOUNDS) {
        const Row* s = sounds.at(number);
        if (sounds.present && (s == nullptr || s->text("file").empty())) {
            report(sounds, s ? s->line : 0, "sound " + str(number) + " is played by the game but has no file");
        }
    }
    for (const Row& s : sounds.rows) {
        const std::string& file = s.text("file");
        if (file.size() > static_cast<std::size_t>(MAX_SOUND_NAME)) report(sounds, s.line, "file name too long");
        if (!file.empty() && file.find(".mp3") != file.size() - 4) report(sounds, s.line, "sounds are .mp3 files");
    }
}

// Checks the two tables that stand apart from the rest: nothing here follows a link to another
// table.
void DataChecker::checkAchievementsAndGuide() {
    const Table& achievements = tables_["Info/AchievementInfo.csv"];
    for (const Row& a : achievements.rows) {
        if (!contains(ACHIEVEMENT_TYPES, a.num("type")))
            report(achievements, a.line, "type " + a.text("type") + " is never fed");
        if (a.num("target") <= 0 || a.num("points") <= 0)
            report(achievements, a.line, "target and points must be positive");
    }
    const Table& guide = tables_["Info/PlayerGuideInfo.csv"];
    // The count must match exactly, so adding or removing a tutorial step means changing this
    // number too.
    if (guide.present && guide.rows.size() != 48) report(guide, 0, "the tutorial has steps 0-47");
    for (const Row& g : guide.rows) {
        const int x = g.num("x"), y = g.num("y"), w = g.num("width"), h = g.num("height");
        if (g.text("text").size() < 2) report(guide, g.line, "a step needs its text");
        // A width below 1 means the step has no highlight, so its position is not judged. A box
        // may touch the edge: x 900 with width 60 ends at 960 and passes, while width 61 is
        // reported.
        if (w >= 1 && (x < 0 || y < 0 || x + w > 960 || y + h > 540)) {
            report(guide, g.line, "the highlight leaves the 960x540 screen");
        }
    }
}
