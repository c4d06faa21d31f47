// SDL_mixer audio on the dummy driver: the music state machine, effects with
// pitch, pan and gain, and missing files that play nothing instead of failing.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "tests/support/TempDir.h"

namespace {

// A short 16-bit mono sine as a WAV file.
void writeTone(const std::string& path, int milliseconds) {
    // 3000 ms gives 66150 samples and 200 ms gives 4410. The product is computed in int, so a tone
    // longer than about 97 seconds would overflow it.
    const int rate = 22050, samples = rate * milliseconds / 1000;
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    // A fatal assertion leaves only this function, so a caller carries on after a failed open.
    ASSERT_NE(out, nullptr);
    const auto u32 = [&](Uint32 v) { SDL_WriteLE32(out, v); };
    const auto u16 = [&](Uint16 v) { SDL_WriteLE16(out, v); };
    SDL_RWwrite(out, "RIFF", 1, 4);
    // The RIFF size counts all bytes after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, then 2 per sample.
    u32(36 + samples * 2);
    SDL_RWwrite(out, "WAVEfmt ", 1, 8);
    // The fmt fields in file order: chunk size 16, PCM, one channel, sample rate, bytes per
    // second, bytes per frame, bits per sample. The comma operator keeps the writes in this order.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    SDL_RWwrite(out, "data", 1, 4);
    u32(samples * 2);
    // The cast to Sint16 comes first because converting a negative floating-point value straight
    // to an unsigned type is undefined. A peak of 8000 stays well within 16 bits.
    for (int i = 0; i < samples; ++i) u16(Uint16(Sint16(8000 * std::sin(i * 0.1))));
    SDL_RWclose(out);
}

class SdlAudioTest : public ::testing::Test {
protected:
    // The two tones are written once and shared by the suite, while SetUp opens a new audio engine
    // for each test.
    static void SetUpTestSuite() {
        tmp = std::make_unique<testsupport::TempDir>("bl_audio");
        dir = tmp->path();
        std::filesystem::create_directories(dir / "Music");
        writeTone((dir / "Music/theme.wav").string(), 3000);
        writeTone((dir / "Music/click.wav").string(), 200);
    }
    static void TearDownTestSuite() { tmp.reset(); }
    void SetUp() override {
        eng::FileUtils::getInstance().setSearchPaths({dir.string() + "/"});
        audio = eng::SdlAudioEngine::open();
        ASSERT_NE(audio, nullptr) << "the dummy audio driver opens (SDL_AUDIODRIVER=dummy)";
    }
    static inline std::unique_ptr<testsupport::TempDir> tmp;
    static inline std::filesystem::path dir;
    std::unique_ptr<eng::SdlAudioEngine> audio;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesRewindsAndStops) {
    audio->preloadBackgroundMusic("Music/theme.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("Music/theme.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "rewinding restarts paused music (sound switched back on)";
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(false);
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "stopped music stays stopped";
    audio->playBackgroundMusic("Music/theme.wav", true);
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("Music/theme.wav", false);   // released data loads again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, EffectsGetDistinctIdsWithAnyPitchPanAndGain) {
    audio->preloadEffect("Music/click.wav");
    const unsigned a = audio->playEffect("Music/click.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned b = audio->playEffect("Music/click.wav", true, 1.5f, -1.0f, 0.5f);
    const unsigned c = audio->playEffect("Music/click.wav", false, 0.01f, 3.0f, 7.0f);   // clamped, still plays
    // 0 is the answer for an effect that did not play, as MissingFilesPlayNothing expects, so a
    // real id must differ from it.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    audio->stopEffect(b);
    // No play above is expected to have returned this id. Nothing is asserted from here on; the
    // test only needs these calls to return.
    audio->stopEffect(12345);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
}

TEST_F(SdlAudioTest, MissingFilesPlayNothing) {
    EXPECT_EQ(audio->playEffect("Music/none.mp3", false, 1, 0, 1), 0u);
    // The repeat checks that a second request for the same missing file also answers 0, whatever
    // the first attempt left behind.
    EXPECT_EQ(audio->playEffect("Music/none.mp3", false, 1, 0, 1), 0u);
    audio->playBackgroundMusic("Music/none.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic(true);
}

}   // namespace
