/*
 * Plays one music track and many overlapping effects through SDL_mixer. Files are loaded on first
 * use and cached by name, and names that failed are remembered so that they are not looked up
 * again. An effect goes from the cache, through a resampled copy if its pitch calls for one, to a
 * free mixer channel, and the caller gets an id for stopping it. The caches own the loaded data,
 * so playback must be halted before anything is freed, and all of it freed before the mixer
 * closes.
 */
#include "engine/sdl/SdlAudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int CHANNELS = 32;
constexpr float PITCH_STEP = 0.05f;

// A copy of 16-bit samples played faster (pitch > 1) or slower, by linear interpolation.
Mix_Chunk* resample(const Mix_Chunk& original, int channels, float pitch) {
    // A frame is one sample per channel: 176400 bytes of 16-bit stereo are 44100 frames, and pitch
    // 2 makes 22050 of them.
    const std::size_t frames = original.alen / (sizeof(int16_t) * channels);
    const auto outFrames = std::size_t(double(frames) / pitch);
    if (frames < 2 || outFrames < 1) {
        return nullptr;
    }
    const auto* in = reinterpret_cast<const int16_t*>(original.abuf);
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * channels * sizeof(int16_t)));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = double(i) * pitch;
        // Stops at the last pair of frames so that first + 1 stays inside the input. With 4 frames
        // at pitch 0.5, output 7 reads position 3.5: first is 2 and t is capped at 1, which
        // repeats the last frame.
        const auto first = std::min(std::size_t(at), frames - 2);
        const double t = std::min(1.0, at - double(first));
        for (int c = 0; c < channels; ++c) {
            const double a = in[first * channels + c], b = in[(first + 1) * channels + c];
            out[i * channels + c] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    // Mix_FreeChunk releases buffers of allocated chunks with SDL_free.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = Uint32(outFrames * channels * sizeof(int16_t));
    chunk->volume = original.volume;
    return chunk;
}

}   // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio", "no audio (%s); sound stays off", SDL_GetError());
        return nullptr;
    }
    // The result is not checked: a format without a decoder shows up later as a file that cannot
    // be loaded.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("audio", "no audio device (%s); sound stays off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    // One slot per mixer channel; 0 means no effect to stop.
    engine->channelEffect_.assign(CHANNELS, 0);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Resampled copies are in this map too. An original is stored under its own name only, so
    // nothing is freed twice.
    for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [file, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::reportMissing(const std::string& file, const char* reason) {
    // insert tells whether the name is new, so each file is logged once. Names are not removed, so
    // a file that failed stays refused for the life of the engine.
    if (missing_.insert(file).second) {
        log("audio", "cannot load '%s': %s", file.c_str(), reason);
    }
}

Mix_Music* SdlAudioEngine::music(const std::string& file) {
    auto found = music_.find(file);
    if (found != music_.end()) {
        return found->second;
    }
    if (missing_.count(file)) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Music* loaded = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!loaded) {
        reportMissing(file, path.empty() ? "not found" : Mix_GetError());
        return nullptr;
    }
    // The map owns the track; the pointer handed out is good until stopBackgroundMusic releases it
    // or the engine is destroyed.
    music_.emplace(file, loaded);
    return loaded;
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& file) {
    auto found = effects_.find(file);
    if (found != effects_.end()) {
        return found->second;
    }
    if (missing_.count(file)) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!loaded) {
        reportMissing(file, path.empty() ? "not found" : Mix_GetError());
        return nullptr;
    }
    effects_.emplace(file, loaded);
    return loaded;
}

Mix_Chunk* SdlAudioEngine::pitched(const std::string& file, Mix_Chunk* original, float pitch) {
    const float step = std::round(std::clamp(pitch, 0.25f, 4.0f) / PITCH_STEP) * PITCH_STEP;
    // A whole step number makes a dependable key where floats would not. Pitch 1.03 is 20.6 steps,
    // rounded to 21, so it plays at 1.05 under "file@21"; 1.02 rounds to 20, which is the
    // original. The clamp keeps keys between 5 and 80.
    const int key = int(std::lround(step / PITCH_STEP));
    if (key == int(std::lround(1.0f / PITCH_STEP))) {
        return original;
    }
    const std::string name = file + '@' + std::to_string(key);
    auto found = effects_.find(name);
    if (found != effects_.end()) {
        return found->second;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // SDL_mixer converts effects to the device's format as it loads them, so the device's channel
    // count also describes the chunk's samples.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_Chunk* copy = format == AUDIO_S16SYS ? resample(*original, channels, step) : nullptr;
    if (!copy) {
        // Without a copy the effect still plays, at its normal pitch.
        return original;
    }
    effects_.emplace(name, copy);
    return copy;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* track = music(file);
    // A track that cannot be loaded leaves the current music playing.
    if (!track) {
        return;
    }
    currentMusic_ = file;
    currentLoops_ = loop;
    // For music, -1 repeats for ever and 1 plays the track once; for effects, playing once is 0.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        log("audio", "cannot play '%s': %s", file.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && !currentMusic_.empty()) {
        auto found = music_.find(currentMusic_);
        if (found != music_.end()) {
            Mix_FreeMusic(found->second);
            // The entry must go with the track, or the next play would find a freed pointer.
            music_.erase(found);
        }
        currentMusic_.clear();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

void SdlAudioEngine::rewindBackgroundMusic() {
    auto found = music_.find(currentMusic_);
    if (found == music_.end()) {
        return;
    }
    if (!Mix_PlayingMusic()) {
        return;   // stopped music stays stopped
    }
    // Rewinding restarts the track from its beginning, paused or not. Not every
    // decoder can seek; starting the track again rewinds all of them.
    if (Mix_PlayMusic(found->second, currentLoops_ ? -1 : 1) != 0) {
        log("audio", "cannot restart '%s': %s", currentMusic_.c_str(), Mix_GetError());
    }
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so both have to be asked.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    effect(file);
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) {
        return 0;
    }
    chunk = pitched(file, chunk, pitch);
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channelEffect_.size())) {
        return 0;   // every channel busy
    }
    const float side = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - side)));
    // The side panned to stays at full volume and the other one fades: pan 0.5 gives left 128 and
    // right 255, pan 0 gives 255 for both.
    const auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
    // A channel keeps its volume from one effect to the next, so it is set on each play; gain 0.5
    // gives 64 of 128.
    Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const unsigned id = nextId_++;
    // Replaces the id of the effect that used this channel before, so stopping that older id
    // cannot cut off the new sound.
    channelEffect_[std::size_t(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    for (std::size_t channel = 0; channel < channelEffect_.size(); ++channel) {
        // 0 is both playEffect's failure result and the mark of a cleared channel, so it must not
        // match here.
        if (id != 0 && channelEffect_[channel] == id) {
            Mix_HaltChannel(int(channel));
            channelEffect_[channel] = 0;
        }
    }
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0);
}

void SdlAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

}   // namespace eng
