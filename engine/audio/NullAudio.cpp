#include "engine/audio/NullAudio.h"

namespace eng {

void NullAudio::preloadBackgroundMusic(const std::string& file) { calls.push_back("preloadBackgroundMusic " + file); }

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls.push_back("playBackgroundMusic " + file + (loop ? " loop" : " once"));
    currentMusic = file;
    musicPlaying = true;
    musicPaused = false;
}

void NullAudio::stopBackgroundMusic(bool releaseData) {
    calls.push_back(releaseData ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    musicPlaying = false;
    musicPaused = false;
}

void NullAudio::pauseBackgroundMusic() {
    calls.push_back("pauseBackgroundMusic");
    if (musicPlaying) musicPaused = true;
}

void NullAudio::resumeBackgroundMusic() {
    calls.push_back("resumeBackgroundMusic");
    musicPaused = false;
}

void NullAudio::rewindBackgroundMusic() {
    calls.push_back("rewindBackgroundMusic");
    if (musicPlaying) musicPaused = false;   // restarts from the beginning
}

bool NullAudio::isBackgroundMusicPlaying() const { return musicPlaying && !musicPaused; }

void NullAudio::preloadEffect(const std::string& file) { calls.push_back("preloadEffect " + file); }

unsigned NullAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    calls.push_back("playEffect " + file + (loop ? " loop" : ""));
    return nextId_++;
}

void NullAudio::stopEffect(unsigned id) { calls.push_back("stopEffect " + std::to_string(id)); }
void NullAudio::stopAllEffects() { calls.push_back("stopAllEffects"); }
void NullAudio::pauseAllEffects() { calls.push_back("pauseAllEffects"); }
void NullAudio::resumeAllEffects() { calls.push_back("resumeAllEffects"); }

}  // namespace eng
