#pragma once
// The game's one way to the audio engine: the sound table ("Info/MusicInfo.csv",
// effects addressed by row position), three background tracks, the click sound
// and the process-wide sound switch persisted under "sonudOn".
#include <string>
#include <vector>

#include "src/app/CSingleton.h"
#include "src/data/RecordList.h"
#include "src/data/TableRecords.h"

class CMusicInfo {
public:
    void addMusicInfo(_MusicInfo* record);
    _MusicInfo* getInfoById(int index) const { return sounds_.at(index); }
    std::vector<_MusicInfo*> getMusicInfo() const { return sounds_.copy(); }

    void load();       // preloads the tracks and the table's effects
    void loadType();   // switch = stored "sonudOn" (default on)
    void saveType();   // stores the switch and flushes
    static bool getIsSoundOn() { return soundOn_; }

    void loadingMusic();          // the start menu's music
    void loadingEngine();         // the click sound
    void playMusic(int track);    // 1, 2, 3; any other track leaves the music stopped
    void playEngine(int index);   // one effect of the table
    void stopBackGroundMusic();
    void stopAllEngine();
    void setSonudOnOrOff();   // toggles; back on means the music restarts
    void setMusicOpen(bool on);
    // The host's music callback (1 = on, anything else off), safe from any of
    // the host's threads: the change runs on the main thread.
    static void hostMusicChanged(int type);

private:
    RecordList<_MusicInfo> sounds_;
    std::vector<std::string> paths_;   // "Music/" + file per row, "" for no sound
    static inline bool soundOn_ = true;
};
