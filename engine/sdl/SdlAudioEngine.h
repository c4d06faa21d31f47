#pragma once
// Music and sound effects with SDL2_mixer. Pitch is played by a resampled copy
// of the effect (pitches rounded to steps of 0.05, each copy made once).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlAudioEngine : public AudioEngine {
public:
    // Null (and a log line) when no audio device opens; keep NullAudio then.
    static std::unique_ptr<SdlAudioEngine> open();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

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
    SdlAudioEngine() = default;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    Mix_Chunk* pitched(const std::string& file, Mix_Chunk* original, float pitch);
    void reportMissing(const std::string& file, const char* reason);

    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;   // by file, or "file@pitch" for resampled copies
    std::unordered_set<std::string> missing_;
    std::string currentMusic_;
    bool currentLoops_ = false;
    std::vector<unsigned> channelEffect_;   // id of the effect each channel last played
    unsigned nextId_ = 1;
};

}   // namespace eng
