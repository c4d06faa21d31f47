#pragma once
// Audio in the browser through Web Audio: the page's glue (web_audio.js)
// decodes the game's files from the preloaded package with the browser's own
// decoders and plays them; this class keeps the state the game asks about.
#include <string>

#include "engine/audio/AudioEngine.h"

namespace eng {

class WebAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    // The host's switch for the whole output (the page hidden): nothing plays, and
    // the game's own music and effect state is kept for when it is switched on again.
    void suspendOutput(bool suspended);

private:
    std::string music_;
    bool musicLoops_ = false;
    bool musicPlaying_ = false, musicPaused_ = false;
    unsigned nextId_ = 1;
};

}   // namespace eng
