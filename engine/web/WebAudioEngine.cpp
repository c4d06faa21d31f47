/*
 * Passes the game's music and effect calls on to the page's audio glue, after turning file names
 * into paths with pathOf(). Music is a small state machine held in musicPlaying_ and musicPaused_,
 * which decides whether pause, resume and rewind reach the page at all. Effects keep no state here
 * beyond the next id, by which the page is told which one to stop.
 */
#include "engine/web/WebAudioEngine.h"

#include "engine/core/FileUtils.h"

// The page's audio glue (platform/web/web_audio.js).
extern "C" {
void bl_audio_preload(const char* path);
void bl_audio_play_music(const char* path, int loop);
void bl_audio_stop_music();
void bl_audio_pause_music();
void bl_audio_resume_music();
void bl_audio_play_effect(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void bl_audio_stop_effect(unsigned id);
void bl_audio_stop_all_effects();
void bl_audio_pause_all_effects(int paused);
void bl_audio_suspend(int suspended);
int bl_audio_coming(const char* path);
}

namespace eng {

namespace {
// The file's path, or its name as given while it is still on its way with the rest
// of the assets (the page's glue plays it once it is in); empty for a missing file.
std::string pathOf(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty() && bl_audio_coming(file.c_str())) return file;
    return path;
}
}   // namespace

void WebAudioEngine::preloadBackgroundMusic(const std::string& file) {
    preloadEffect(file);
}

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = pathOf(file);
    // A missing file returns before any state changes, so music that is already playing carries
    // on.
    if (path.empty()) return;
    // Kept with the loop flag so that rewindBackgroundMusic() can start the same track again
    // without another lookup.
    music_ = path;
    musicLoops_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    bl_audio_play_music(path.c_str(), loop);
}

void WebAudioEngine::stopBackgroundMusic(bool) {
    musicPlaying_ = musicPaused_ = false;
    bl_audio_stop_music();
}

void WebAudioEngine::pauseBackgroundMusic() {
    // Pausing twice, or with no music started, does nothing.
    if (!musicPlaying_ || musicPaused_) return;
    musicPaused_ = true;
    bl_audio_pause_music();
}

void WebAudioEngine::resumeBackgroundMusic() {
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    bl_audio_resume_music();
}

void WebAudioEngine::rewindBackgroundMusic() {
    if (!musicPlaying_) return;
    // Rewinding starts the track from its beginning, so paused music plays again afterwards.
    musicPaused_ = false;
    bl_audio_play_music(music_.c_str(), musicLoops_);
}

void WebAudioEngine::preloadEffect(const std::string& file) {
    const std::string path = pathOf(file);
    if (!path.empty()) bl_audio_preload(path.c_str());
}

unsigned WebAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = pathOf(file);
    // 0 means that nothing was started; ids count up from 1.
    if (path.empty()) return 0;
    const unsigned id = nextId_++;
    bl_audio_play_effect(id, path.c_str(), loop, pitch, pan, gain);
    return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
    bl_audio_stop_effect(id);
}
void WebAudioEngine::stopAllEffects() {
    bl_audio_stop_all_effects();
}
void WebAudioEngine::pauseAllEffects() {
    bl_audio_pause_all_effects(1);
}
void WebAudioEngine::resumeAllEffects() {
    bl_audio_pause_all_effects(0);
}

void WebAudioEngine::suspendOutput(bool suspended) {
    bl_audio_suspend(suspended ? 1 : 0);
}

}   // namespace eng
