// The silent audio engine of headless runs keeps its latest calls for tests,
// and no more than a bounded number, however long the session plays.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"

TEST(NullAudio, KeepsTheLatestCallsWithinItsBound) {
    eng::NullAudio audio;
    eng::AudioEngine& engine = audio;
    const int plays = 10 * static_cast<int>(eng::NullAudio::MAX_CALLS) + 3;
    for (int k = 0; k < plays; ++k) engine.playEffect("Sound/" + std::to_string(k) + ".mp3");
    ASSERT_LE(audio.calls.size(), eng::NullAudio::MAX_CALLS);
    ASSERT_GE(audio.calls.size(), eng::NullAudio::MAX_CALLS / 2);
    EXPECT_EQ(audio.calls.back(), "playEffect Sound/" + std::to_string(plays - 1) + ".mp3");
    EXPECT_EQ(audio.calls[audio.calls.size() - 2], "playEffect Sound/" + std::to_string(plays - 2) + ".mp3");
}
