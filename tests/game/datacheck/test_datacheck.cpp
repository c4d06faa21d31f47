// The data checker passes on the shipped tables and names file and line of
// every broken rule in small broken copies of single tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/checkers/DataChecker.h"

namespace {

// Runs the checker over the shipped asset folder, first as it is and then with one table swapped
// for a fixture. Because the other tables stay as shipped, links between tables, such as a hero's
// skill or a monster's sound, are still checked against real data. The problems are joined into
// one text, which is searched for the expected messages and printed when a check fails.
const std::string ASSETS = std::string(BL_SOURCE_DIR) + "/assets";
const std::string FIXTURES = std::string(BL_TEST_DATA_DIR) + "/datacheck/";

// Ends every problem with a line break, so the messages stay apart in the searched text and in the
// failure output.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(DataChecker, ShippedTablesPass) {
    DataChecker checker(ASSETS);
    const auto problems = checker.run();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataChecker, ReportsBrokenTablesByFileAndLine) {
    struct Case {
        const char* table;
        const char* fixture;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Info/BattleStageInfo.csv",
         "BattleStageInfo_blocked.csv",
         {"Info/BattleStageInfo.csv:0: the run walks 50 steps",
          "Info/BattleStageInfo.csv:3: pattern 5: three blockers side by side",
          "Info/BattleStageInfo.csv:3: pattern 7: three blockers side by side",
          "Info/BattleStageInfo.csv:5: pattern 7: no lane the hero can reach is free"}},
        {"Info/DropListInfo.csv",
         "DropListInfo_falling.csv",
         {"Info/DropListInfo.csv:2: bound 2 does not rise", "Info/DropListInfo.csv:3: a drop list has 13 entries"}},
        {"Info/MusicInfo.csv",
         "MusicInfo_missing.csv",
         {"Info/MusicInfo.csv:6: sound 4 is played by the game but has no file",
          "Info/MusicInfo.csv:0: sound 7 is played by the game but has no file",
          "Info/MusicInfo.csv:7: file name too long", "Info/MusicInfo.csv:8: sounds are .mp3 files"}},
        {"Info/HeroInfo.csv",
         "HeroInfo_bad_links.csv",
         {"Info/HeroInfo.csv:0: the game has five heroes", "Info/HeroInfo.csv:2: skill 99 does not exist",
          "Info/HeroInfo.csv:2: sound 10 (column 14) has no file"}},
        {"Info/ItemInfo.csv",
         "ItemInfo_bad.csv",
         {"Info/ItemInfo.csv:13: item 11 must be the hero card of hero 1",
          "Info/ItemInfo.csv:14: the next grade of gem 12 must be item 19",
          "Info/ItemInfo.csv:0: item 81 is handed out by the game but missing"}},
        {"Info/StageInfo.csv",
         "StageInfo_bad_boss.csv",
         {"Info/StageInfo.csv:2: carriage return at the line end", "Info/StageInfo.csv:2: boss 0 is not a boss",
          "ChapterInfo.csv:0: chapters list 50 stages, the stage table has 1"}},
        {"Info/MonsterInfo.csv",
         "MonsterInfo_chapterless.csv",
         {"Info/MonsterInfo.csv:7: attackSound 50 has no file",
          "Info/MonsterInfo.csv:0: stage 17 of chapter 1 meets 1 ordinary monsters of its own, not 2",
          "Info/MonsterInfo.csv:0: stage 35 of chapter 2 meets 1 ordinary monsters of its own, not 2",
          "Info/MonsterInfo.csv:9: no stage of chapter 0 meets this monster (fromStage 20)"}},
    };
    for (const Case& c : cases) {
        // A new checker for each case keeps one replaced table from carrying over into the next.
        DataChecker checker(ASSETS);
        checker.replaceTable(c.table, FIXTURES + c.fixture);
        const std::string report = joined(checker.run());
        // Expected texts are parts of messages, and further problems in the report don't fail the
        // case.
        for (const std::string& line : c.expected) {
            EXPECT_NE(report.find(line), std::string::npos) << c.fixture << " should report: " << line << "\n"
                                                            << report;
        }
    }
}

TEST(DataChecker, MissingTableIsReported) {
    DataChecker checker(ASSETS);
    // The replacement path leads nowhere, and the report must name the table, not the file put in
    // its place.
    checker.replaceTable("Info/MapElement.csv", FIXTURES + "no-such-file.csv");
    EXPECT_NE(joined(checker.run()).find("Info/MapElement.csv:0: table missing"), std::string::npos);
}

}   // namespace
