/*
 * Routes music and effects to the audio engine, with one static switch deciding whether anything
 * new starts. Preloading is split: loadingMusic reads the stored switch and prepares the third
 * track and the click, while load prepares the first two tracks and the table's effects. Changing
 * the switch rewinds or pauses the music and then stores the new state.
 */
#include "src/data/CMusicInfo.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "src/data/FixedIds.h"

namespace {

// Saved settings carry this exact spelling; with another key the stored choice would not be found
// and the sound would default to on.
constexpr const char* SWITCH_KEY = "sonudOn";
constexpr const char* CLICK = "Music/common_click_feedback.mp3";
constexpr const char* TRACKS[] = {"Music/battle_bgm.mp3", "Music/battle_bgm_crusade.mp3", "Music/battle_bgm_arena.mp3"};
constexpr int TRACK_COUNT = 3;

eng::AudioEngine& audio() {
    return eng::AudioEngine::getInstance();
}

// What the music does, as "music FILE" or "music pause|rewind|stop".
void musicEvent(const char* what) {
    if (eng::trace::isEnabled()) {
        eng::trace::event("music", what);
    }
}

void startMusic(const char* file) {
    audio().playBackgroundMusic(file, true);
    musicEvent(file);
}

void stopMusic() {
    audio().stopBackgroundMusic();
    musicEvent("stop");
}

// The rows of the music tracks (1-3) and the click, preloaded apart.
bool preloadedApart(int index) {
    // Rows 1 to 3 would otherwise be loaded as effects although the tracks are played as
    // background music.
    return (index >= 1 && index <= 3) || index == BUTTON_SOUND;
}

}   // namespace

void CMusicInfo::addMusicInfo(_MusicInfo* record) {
    sounds_.add(record);
    // A silent row still adds an empty path, so that an index means the same row in paths_ and
    // sounds_.
    paths_.push_back(record->file.empty() ? std::string() : "Music/" + record->file);
}

void CMusicInfo::load() {
    audio().preloadBackgroundMusic(TRACKS[0]);
    audio().preloadBackgroundMusic(TRACKS[1]);
    for (int i = 0; i < static_cast<int>(paths_.size()); ++i) {
        if (!preloadedApart(i) && !paths_[static_cast<std::size_t>(i)].empty()) {
            audio().preloadEffect(paths_[static_cast<std::size_t>(i)]);
        }
    }
}

void CMusicInfo::loadType() {
    soundOn_ = eng::SettingsStore::getInstance()->getBool(SWITCH_KEY, true);
}

void CMusicInfo::saveType() {
    auto* store = eng::SettingsStore::getInstance();
    store->setBool(SWITCH_KEY, soundOn_);
    store->commit();
}

void CMusicInfo::loadingMusic() {
    // Must come before the test of soundOn_ below, which would otherwise see the initial value
    // instead of the stored one.
    loadType();
    audio().preloadBackgroundMusic(TRACKS[2]);
    audio().preloadEffect(CLICK);
    if (soundOn_) {
        startMusic(TRACKS[2]);
    }
}

void CMusicInfo::loadingEngine() {
    if (soundOn_) {
        audio().playEffect(CLICK, false, 1.0f, 0.0f, 1.0f);
        if (eng::trace::isEnabled()) {
            eng::trace::event("sound", "click");
        }
    }
}

// With the switch off this returns before the stop, so the engine's current music is left as it
// is. Otherwise the old track stops first: 2 then starts TRACKS[1], while 0 or 4 leaves silence.
void CMusicInfo::playMusic(int track) {
    if (!soundOn_) {
        return;
    }
    stopMusic();
    if (track >= 1 && track <= TRACK_COUNT) {
        startMusic(TRACKS[track - 1]);
    }
}

void CMusicInfo::playEngine(int index) {
    if (!soundOn_ || index < 0 || index >= static_cast<int>(paths_.size())) {
        return;
    }
    const std::string& path = paths_[static_cast<std::size_t>(index)];
    if (path.empty()) {
        return;
    }
    audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
    if (eng::trace::isEnabled()) {
        eng::trace::event("sound", std::to_string(index));
    }
}

void CMusicInfo::stopBackGroundMusic() {
    // Without this test a "stop" would be traced even when no music was playing.
    if (audio().isBackgroundMusicPlaying()) {
        stopMusic();
    }
}

void CMusicInfo::stopAllEngine() {
    audio().stopAllEffects();
}

void CMusicInfo::setSonudOnOrOff() {
    setMusicOpen(!soundOn_);
}

void CMusicInfo::setMusicOpen(bool on) {
    soundOn_ = on;
    if (on) {
        audio().rewindBackgroundMusic();
        musicEvent("rewind");
    } else {
        audio().pauseBackgroundMusic();
        musicEvent("pause");
    }
    saveType();
}

void CMusicInfo::hostMusicChanged(int type) {
    const bool on = type == 1;
    // The lambda holds its own copy of the flag, so it stays valid after this call returns, and
    // soundOn_ is changed on the main thread.
    eng::Director::getInstance()->runOnMainThread([on] { CSingleton<CMusicInfo>::getInstance()->setMusicOpen(on); });
}
