#include "src/data/CMusicInfoManager.h"

#include "src/data/CMusicInfo.h"
#include "src/data/CTableFile.h"

void CMusicInfoManager::LoadAllTheMusicInfo() {
    auto* table = CSingleton<CMusicInfo>::getInstance();
    // A sound number is a row position, so a row without a file cell (a line
    // such as "10,") is kept as a silent row rather than skipped.
    CTableFile::read("Info/MusicInfo.csv", 1, 1, [table](const CVSRow& row, int) {
        auto* sound = new _MusicInfo();
        sound->id = row.getInt(0);
        sound->kind = KindMusic;
        if (row.size() > 1) {
            sound->file = row.getText(1);
        }
        table->addMusicInfo(sound);
    });
    table->load();
}
