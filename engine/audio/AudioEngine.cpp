/*
 * Keeps one audio backend for the process, created as NullAudio on first use; replacing it
 * destroys the old one, so references from getInstance() must not be kept.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudio.h"

namespace eng {

namespace {
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> instance = std::make_unique<NullAudio>();
    return instance;
}
}   // namespace

AudioEngine& AudioEngine::getInstance() {
    return *slot();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> backend) {
    slot() = backend ? std::move(backend) : std::make_unique<NullAudio>();
}

}   // namespace eng
