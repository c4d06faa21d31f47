#pragma once
// The audio engine that plays nothing and records every call: tests, headless
// runs, and the fallback when no audio device opens.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

class NullAudio : public AudioEngine {
public:
    std::vector<std::string> calls;   // e.g. "playBackgroundMusic Music/x.mp3 loop"
    std::string currentMusic;
    bool musicPlaying = false, musicPaused = false;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    unsigned nextId_ = 1;
};

}  // namespace eng
