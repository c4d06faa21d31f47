#pragma once
// Walks the shipped tables and reports every broken rule as "file:line: what".
// It reads the CSV files itself (with the game's row reader), from an asset
// root, so a test can swap one table for a small broken copy. Columns are read
// by the names in the tables' header rows; only the numbered groups (drop
// entries, lottery prizes, battlefield lanes) are read by position.
#include <map>
#include <string>
#include <vector>

class DataChecker {
public:
    explicit DataChecker(std::string assetRoot);
    // Reads table (a name such as "Info/ItemInfo.csv") from fullPath instead.
    void replaceTable(const std::string& table, const std::string& fullPath);
    std::vector<std::string> run();

    struct Table;
    struct Row {
        const Table* table = nullptr;
        int line = 0;
        std::vector<std::string> cells;
        int num(std::size_t k) const;
        const std::string& text(std::size_t k) const;
        int num(const std::string& column) const;   // by header name
        const std::string& text(const std::string& column) const;
    };
    struct Table {
        std::string name;
        std::vector<std::string> header;   // the last header row's names
        std::vector<Row> rows;             // data rows only
        bool present = false;
        const Row* at(int position) const;
        // Position of the named column; npos (no cell: 0 or "") when the header lacks it.
        std::size_t column(const std::string& name) const;
    };

private:
    Table& load(const std::string& name, int headerRows, std::size_t minCells);
    void report(const Table& table, int line, const std::string& what);
    void checkIdsArePositions(const Table& table);
    void checkHeroes();
    void checkSkills();
    void checkItems();
    void checkDropsAndLottery();
    void checkStages();
    void checkBattlefield();
    void checkActors();
    void checkSounds();
    void checkAchievementsAndGuide();

    std::string root_;
    std::map<std::string, std::string> replaced_;
    std::map<std::string, Table> tables_;
    std::vector<std::string> problems_;
};
