// Data tables: any bytes as any table give records or skipped rows with a log
// line, never a crash. Input: the table's file name on the first line, then
// the file; a name no loader reads goes through the row reader alone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/data/CAchievementManager.h"
#include "src/data/CHeroInfoManager.h"
#include "src/data/CItemInfoManager.h"
#include "src/data/CMonsterManager.h"
#include "src/data/CMusicInfoManager.h"
#include "src/data/CSkillInfoManager.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/CTableFile.h"
#include "src/data/GemListManager.h"
#include "tests/support/TempDir.h"

namespace {

struct Table {
    const char* path;
    void (*load)();
};

const std::array<Table, 17> TABLES{{
    {"Info/ItemInfo.csv", [] { CSingleton<CItemInfoManager>::getInstance()->LoadAllTheItemsInfo(); }},
    {"Info/DropListInfo.csv", [] { CSingleton<CItemInfoManager>::getInstance()->LoadDropListInfo(); }},
    {"Info/ChouJiangInfo.csv", [] { CSingleton<CItemInfoManager>::getInstance()->LoadChouJiangListInfo(); }},
    {"Info/SkillInfo.csv", [] { CSingleton<CSkillInfoManager>::getInstance()->LoadAllTheSkillInfo(); }},
    {"Info/GemListInfo.csv", [] { GemListManager::getInstance()->LoadGemInfo(); }},
    {"Info/HeroInfo.csv", [] { CSingleton<CHeroInfoManager>::getInstance()->LoadAllTheHeroInfo(); }},
    {"heroNextExp.csv", [] { CSingleton<CHeroInfoManager>::getInstance()->LoadNextExp(); }},
    {"Info/PlayerGuideInfo.csv", [] { CSingleton<CHeroInfoManager>::getInstance()->LoadPlayerGuideInfo(); }},
    {"ChapterInfo.csv", [] { CSingleton<CStageInfoManager>::getInstance()->LoadChapterInfo(); }},
    {"Info/StageInfo.csv", [] { CSingleton<CStageInfoManager>::getInstance()->LoadAllTheStageInfo(); }},
    {"Info/BattleStageInfo.csv", [] { CSingleton<CStageInfoManager>::getInstance()->LoadBattleStageInfo(); }},
    {"Info/StageItemInfo.csv", [] { CSingleton<CStageInfoManager>::getInstance()->LoadStageItemInfo(); }},
    {"Info/MapElement.csv", [] { CSingleton<CStageInfoManager>::getInstance()->LoadMapElementInfo(); }},
    {"Info/MonsterInfo.csv", [] { CMonsterManager::getInstance()->LoadAllMonsterInfo(); }},
    {"Info/ObstacleListInfo.csv", [] { CMonsterManager::getInstance()->LoadAllObstacleInfo(); }},
    {"Info/AchievementInfo.csv", [] { CSingleton<CAchievementManager>::getInstance()->LoadAllTheAchievementInfo(); }},
    {"Info/MusicInfo.csv", [] { CSingleton<CMusicInfoManager>::getInstance()->LoadAllTheMusicInfo(); }},
}};

// The game keeps every record it loads for the life of the process, so a
// table takes fuzzed files only this many times; later inputs go through the
// row reader alone (a fresh process starts over).
constexpr int LOADS_PER_TABLE = 100;

}   // namespace

// The records a load keeps are no leak, but they make every input look like
// one, and checking for leaks after each would scan the whole heap each time.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args(*argv, *argv + *argc);
    static char noLeakChecks[] = "-detect_leaks=0";
    args.insert(args.begin() + 1, noLeakChecks);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir dir("bl_fuzz_tables");
    static std::array<int, TABLES.size()> loads{};
    static const bool ready = [] {
        eng::FileUtils::getInstance().setSearchPaths({dir.path() + "/"});
        eng::FileUtils::getInstance().setWritablePath(dir.path() + "/");
        return true;
    }();
    (void)ready;

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string name = input.substr(0, lineEnd);
    std::size_t which = 0;
    while (which < TABLES.size() && name != TABLES[which].path) ++which;
    const char* path = which < TABLES.size() ? TABLES[which].path : "Info/Unknown.csv";
    dir.write(path, input.substr(std::min(lineEnd + 1, input.size())));

    // Every cell of every row through every conversion the loaders use.
    CTableFile::read(path, 0, 0, [](const CVSRow& row, int) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            (void)row.getInt(k);
            (void)row.getFloat(k);
            (void)row.getTrunc(k);
            (void)row.getText(k);
        }
    });
    if (which < TABLES.size() && loads[which] < LOADS_PER_TABLE) {
        ++loads[which];
        TABLES[which].load();
    }
    eng::FrameReleasePool::current().drain();
    return 0;
}
