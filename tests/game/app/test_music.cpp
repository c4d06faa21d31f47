// The sound switch and what each music call asks of the audio engine.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "src/data/CMusicInfo.h"
#include "tests/game/TestSupport.h"

namespace {

// Runs the music code against a NullAudio backend that keeps each request as a line of text, so
// the tests compare strings and play no sound.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the sound switch is set below, because the switch is written to the
        // store.
        testsupport::freshStore(dir.path());
        auto backend = std::make_unique<eng::NullAudio>();
        // The engine takes ownership in the next line, so the plain pointer is fetched first. It
        // stays valid only while this backend is installed.
        audio = backend.get();
        eng::AudioEngine::setInstance(std::move(backend));
        for (int i = 0; i < 13; ++i) {
            rows[i].id = i;
            rows[i].file = i == 10 ? "" : "s" + std::to_string(i) + ".mp3";
            music.addMusicInfo(&rows[i]);
        }
        music.setMusicOpen(true);
        // Drops what switching the sound on may have asked for, so each test starts with an empty
        // list.
        audio->calls.clear();
    }

    // Looks for an exact line anywhere in the list and ignores order. Tests that care about order
    // compare the whole list instead.
    bool called(const std::string& call) const {
        for (const auto& c : audio->calls)
            if (c == call) return true;
        return false;
    }

    testsupport::TempDir dir;
    eng::NullAudio* audio = nullptr;
    // Declared before music and so destroyed after it, which matters because music is given
    // pointers to these rows.
    _MusicInfo rows[13];
    CMusicInfo music;
};

TEST_F(MusicTest, PreloadSkipsTheRowsThatStandForMusicAndTheClick) {
    music.load();
    EXPECT_TRUE(called("preloadBackgroundMusic Music/battle_bgm.mp3"));
    EXPECT_TRUE(called("preloadBackgroundMusic Music/battle_bgm_crusade.mp3"));
    // The row number is printed on failure, since the loop would not show which one was wrong.
    for (int i : {0, 4, 9, 12}) EXPECT_TRUE(called("preloadEffect Music/s" + std::to_string(i) + ".mp3")) << i;
    for (int i : {1, 2, 3, 11}) EXPECT_FALSE(called("preloadEffect Music/s" + std::to_string(i) + ".mp3")) << i;
    EXPECT_FALSE(called("preloadEffect Music/"));   // the empty row 10

    audio->calls.clear();
    music.loadingMusic();   // the click itself is preloaded apart, sound on or off
    EXPECT_TRUE(called("preloadEffect Music/common_click_feedback.mp3"));
    EXPECT_TRUE(called("playBackgroundMusic Music/battle_bgm_arena.mp3 loop"));
}

TEST_F(MusicTest, PlayMusicRules) {
    struct Case {
        bool soundOn;
        int track;
        std::vector<std::string> calls;
    };
    // Tracks 1 to 3 each have a file. With sound on, any call first stops the current music, even
    // when the track then starts nothing.
    const Case cases[] = {
        {true, 1, {"stopBackgroundMusic", "playBackgroundMusic Music/battle_bgm.mp3 loop"}},
        {true, 2, {"stopBackgroundMusic", "playBackgroundMusic Music/battle_bgm_crusade.mp3 loop"}},
        {true, 3, {"stopBackgroundMusic", "playBackgroundMusic Music/battle_bgm_arena.mp3 loop"}},
        {true, 0, {"stopBackgroundMusic"}},   // stops and starts nothing
        {true, 4, {"stopBackgroundMusic"}},
        {false, 1, {}},   // sound off: the playing music is left alone
    };
    for (const Case& c : cases) {
        music.setMusicOpen(c.soundOn);
        // Cleared after the switch, so that only the calls made by playMusic are compared.
        audio->calls.clear();
        music.playMusic(c.track);
        EXPECT_EQ(audio->calls, c.calls) << "on " << c.soundOn << " track " << c.track;
    }
}

TEST_F(MusicTest, EffectsPlayByRowWhileSoundIsOn) {
    std::vector<std::string> trace;
    eng::trace::setSink([&](const std::string& line) {
        // A line such as "12 sound 4" is cut after its first space and becomes "sound 4". Other
        // kinds of event are left out.
        const std::string event = line.substr(line.find(' ') + 1);   // drop the frame number
        if (event.rfind("sound ", 0) == 0) trace.push_back(event);
    });
    eng::trace::setEnabled(true);
    music.playEngine(4);
    music.playEngine(10);   // an empty file cell: no sound
    music.playEngine(13);   // past the table: no sound
    music.playEngine(-1);
    music.setMusicOpen(false);
    // From here on sound is off, so the empty list checked at the end covers the two calls below.
    audio->calls.clear();
    music.playEngine(4);
    music.loadingEngine();
    eng::trace::setEnabled(false);
    // The sink refers to the local trace vector and must be gone before the test returns.
    eng::trace::setSink(nullptr);
    EXPECT_TRUE(audio->calls.empty());
    // Of five playEngine calls only the first leaves a line: the others had no sound to play or
    // came with sound off.
    EXPECT_EQ(trace, (std::vector<std::string>{"sound 4"}));
}

TEST_F(MusicTest, SwitchPausesAndRewindsAndIsStored) {
    music.playMusic(2);
    audio->calls.clear();
    music.setSonudOnOrOff();
    EXPECT_FALSE(CMusicInfo::getIsSoundOn());
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"pauseBackgroundMusic"}));   // effects keep playing
    // The default passed here is true, so false can only come from a stored value.
    EXPECT_FALSE(eng::SettingsStore::getInstance()->getBool("sonudOn", true));

    audio->calls.clear();
    music.setSonudOnOrOff();
    EXPECT_TRUE(CMusicInfo::getIsSoundOn());
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"rewindBackgroundMusic"}));   // restarts, not resumes

    music.setMusicOpen(false);
    // Closing the store makes loadType read the switch from disk and not from an open store.
    testsupport::reopenStore();
    music.loadType();
    EXPECT_FALSE(CMusicInfo::getIsSoundOn());   // survives a restart
    eng::SettingsStore::getInstance()->erase("sonudOn");
    // The switch was off just before, so this also shows that loadType sets it anew when the key
    // is gone.
    music.loadType();
    EXPECT_TRUE(CMusicInfo::getIsSoundOn());   // absent key: on
}

}   // namespace
