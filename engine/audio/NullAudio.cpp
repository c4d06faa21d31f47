/*
 * Stands in for a real audio device by logging each request as text and tracking just enough state
 * to answer whether music is playing. The playback methods pass through record(), which bounds the
 * log, and the music methods also keep two flags: playing, and paused within playing. Effects have
 * no state beyond the id counter.
 */
#include "engine/audio/NullAudio.h"

namespace eng {

void NullAudio::record(std::string call) {
    // Dropping 2048 entries at once means the remaining ones are shifted once per 2048 calls, not
    // on every call at the limit.
    if (calls.size() >= MAX_CALLS)
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(MAX_CALLS / 2));
    calls.push_back(std::move(call));
}

void NullAudio::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
}

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + (loop ? " loop" : " once"));
    currentMusic = file;
    musicPlaying = true;
    musicPaused = false;
}

void NullAudio::stopBackgroundMusic(bool releaseData) {
    record(releaseData ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    // currentMusic keeps its name after a stop, so it tells the last track started, not that one
    // is playing.
    musicPlaying = false;
    musicPaused = false;
}

void NullAudio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (musicPlaying) musicPaused = true;
}

void NullAudio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused = false;
}

void NullAudio::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    if (musicPlaying) musicPaused = false;   // restarts from the beginning
}

bool NullAudio::isBackgroundMusicPlaying() const {
    return musicPlaying && !musicPaused;
}

void NullAudio::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
}

unsigned NullAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record("playEffect " + file + (loop ? " loop" : ""));
    // Ids start at 1 because 0 means nothing plays.
    return nextId_++;
}

void NullAudio::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
}
void NullAudio::stopAllEffects() {
    record("stopAllEffects");
}
void NullAudio::pauseAllEffects() {
    record("pauseAllEffects");
}
void NullAudio::resumeAllEffects() {
    record("resumeAllEffects");
}

}   // namespace eng
