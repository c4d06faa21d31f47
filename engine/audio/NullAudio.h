#pragma once
// The audio engine that plays nothing and records its latest calls: tests,
// headless runs, and the fallback when no audio device opens.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

class NullAudio : public AudioEngine {
public:
    // The latest calls, e.g. "playBackgroundMusic Music/x.mp3 loop". A day of
    // headless play makes hundreds of thousands, so the oldest half goes at
    // MAX_CALLS.
    static constexpr std::size_t MAX_CALLS = 4096;
    std::vector<std::string> calls;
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
    void record(std::string call);
    unsigned nextId_ = 1;
};

}   // namespace eng
