#pragma once
// The audio interface the game plays through. The desktop backend implements
// it with SDL2_mixer; NullAudio (NullAudio.h) records the calls (tests,
// headless runs, and the fallback when no device opens).
#include <memory>
#include <string>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    static AudioEngine& getInstance();   // NullAudio until a backend is set
    static void setInstance(std::unique_ptr<AudioEngine> backend);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for stopEffect; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}   // namespace eng
