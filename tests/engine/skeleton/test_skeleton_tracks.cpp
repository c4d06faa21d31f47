// Track timing and listener delivery on exact 0.02 s frames.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTracks.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using skeleton_test::Recorder;
using Lines = std::vector<std::string>;

namespace {

// "Loop" lasts 0.5 s with events tick at 0, mid at 0.24 and edge at 0.5;
// "Once" lasts 0.3 s with hit at 0.1 and tail at 0.3; "Short" lasts 0.1 s;
// "Still" lasts 0 s.
class SkeletonTracksTest : public ::testing::Test {
protected:
    // The tracks take a raw pointer to the parsed data, so data must stay declared before state:
    // it is then built first and destroyed last.
    std::shared_ptr<SkeletonData> data = skeleton_test::parseFixture("states.json");
    SkeletonTracks state{data.get()};
    Recorder rec;
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests use the data without
        // checking it again.
        ASSERT_TRUE(data);
        rec.listenTo(state);
    }
};

// One looping run at a given time scale. Each expected line begins with the frame it was recorded
// on, 0 being before the first update.
struct ScaleCase {
    float timeScale;
    int frames;
    Lines expected;
};

class LoopEventsAtScale : public SkeletonTracksTest, public ::testing::WithParamInterface<ScaleCase> {};

// The start is delivered inside startAnimation, on frame 0, while the tick at time 0 waits for the
// first update. Comparing the whole list also catches a repeated event or a changed order.
TEST_P(LoopEventsAtScale, EveryEventOncePerLoopAndCompletionsOnTheBoundaryFrame) {
    state.setTimeScale(GetParam().timeScale);
    state.startAnimation(0, "Loop", true);
    rec.run(state, GetParam().frames);
    EXPECT_EQ(rec.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TimeScales, LoopEventsAtScale,
    ::testing::Values(ScaleCase{1,
                                50,
                                {"0 start Loop", "1 event Loop tick", "12 event Loop mid", "25 event Loop edge",
                                 "25 complete Loop 1", "25 event Loop tick", "37 event Loop mid", "50 event Loop edge",
                                 "50 complete Loop 2", "50 event Loop tick"}},
                      ScaleCase{0.6f,
                                84,
                                {"0 start Loop", "1 event Loop tick", "20 event Loop mid", "42 event Loop edge",
                                 "42 complete Loop 1", "42 event Loop tick", "62 event Loop mid", "84 event Loop edge",
                                 "84 complete Loop 2", "84 event Loop tick"}},
                      ScaleCase{0.2f,
                                250,
                                {"0 start Loop", "1 event Loop tick", "60 event Loop mid", "125 event Loop edge",
                                 "125 complete Loop 1", "125 event Loop tick", "185 event Loop mid",
                                 "250 event Loop edge", "250 complete Loop 2", "250 event Loop tick"}},
                      ScaleCase{2,
                                25,
                                {"0 start Loop", "1 event Loop tick", "6 event Loop mid", "13 event Loop edge",
                                 "13 complete Loop 1", "13 event Loop tick", "19 event Loop mid", "25 event Loop edge",
                                 "25 complete Loop 2", "25 event Loop tick"}}));

// One update of 1.6 s crosses 0.5, 1.0 and 1.5 and stops 0.1 s into the fourth loop, which
// therefore has its tick but not its mid at 0.24.
TEST_F(SkeletonTracksTest, OneLargeStepReportsEveryLoopInOrder) {
    state.startAnimation(0, "Loop", true);
    // Set by hand because rec.run, which numbers the frames elsewhere, is not used here.
    rec.frame = 1;
    state.update(1.6f);
    EXPECT_EQ(rec.lines, (Lines{"0 start Loop", "1 event Loop tick", "1 event Loop mid", "1 event Loop edge",
                                "1 complete Loop 1", "1 event Loop tick", "1 event Loop mid", "1 event Loop edge",
                                "1 complete Loop 2", "1 event Loop tick", "1 event Loop mid", "1 event Loop edge",
                                "1 complete Loop 3", "1 event Loop tick"}));
    EXPECT_EQ(state.getCurrentAnimation(0)->getLoopCount(), 3);
}

struct QueueCase {
    float timeScale;
    // Counted in scaled time from the completion of "Once". At 0.6, "Once" completes on frame 25,
    // and start and delay together need 0.4 / 0.012, so "Loop" starts on frame 34.
    float delay;
    int frames;
    Lines expected;
};

class QueuedAfterOnce : public SkeletonTracksTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedAfterOnce, StartsWhenThePreviousCompletesPlusDelay) {
    state.setTimeScale(GetParam().timeScale);
    state.startAnimation(0, "Once", false);
    state.queueAnimation(0, "Loop", true, GetParam().delay);
    rec.run(state, GetParam().frames);
    EXPECT_EQ(rec.lines, GetParam().expected);
}

// At scale 1, "Loop" starts and ticks on frame 15, where "Once" ends, and has its mid 12 frames
// later. At scale 2 a frame is worth 0.04 s: the eighth reaches 0.32, so "Loop" begins with 0.02 s
// already played, and its mid, due at 0.54 in total, comes on frame 14.
INSTANTIATE_TEST_SUITE_P(
    ScalesAndDelays, QueuedAfterOnce,
    ::testing::Values(QueueCase{1,
                                0,
                                27,
                                {"0 start Once", "5 event Once hit", "15 event Once tail", "15 complete Once 1",
                                 "15 end Once", "15 start Loop", "15 event Loop tick", "27 event Loop mid"}},
                      // The rest of the step that finishes "Once" is played by "Loop".
                      QueueCase{2,
                                0,
                                14,
                                {"0 start Once", "3 event Once hit", "8 event Once tail", "8 complete Once 1",
                                 "8 end Once", "8 start Loop", "8 event Loop tick", "14 event Loop mid"}},
                      // "Once" holds its last pose during the delay and ends when "Loop" starts.
                      QueueCase{0.6f,
                                0.1f,
                                54,
                                {"0 start Once", "9 event Once hit", "25 event Once tail", "25 complete Once 1",
                                 "34 end Once", "34 start Loop", "34 event Loop tick", "54 event Loop mid"}},
                      QueueCase{0.2f,
                                0,
                                135,
                                {"0 start Once", "25 event Once hit", "75 event Once tail", "75 complete Once 1",
                                 "75 end Once", "75 start Loop", "75 event Loop tick", "135 event Loop mid"}}));

// Fifteen frames put "Loop" at 0.3 s when "Once" is queued. Even with no delay the switch waits
// for the loop boundary at 0.5 s, frame 25; the hit then follows 5 frames later and the tail 15
// frames later.
TEST_F(SkeletonTracksTest, QueuedBehindALoopStartsAtTheEndOfTheLoopInProgress) {
    state.startAnimation(0, "Loop", true);
    rec.run(state, 15);
    rec.lines.clear();
    state.queueAnimation(0, "Once", false, 0);
    rec.run(state, 40);
    // The loop that would begin at 0.5 s is not begun: no second "tick".
    EXPECT_EQ(rec.lines, (Lines{"25 event Loop edge", "25 complete Loop 1", "25 end Loop", "25 start Once",
                                "30 event Once hit", "40 event Once tail", "40 complete Once 1", "40 end Once"}));
    // "Once" does not repeat and has no successor, so its completion empties the track.
    EXPECT_EQ(state.getCurrentAnimation(0), nullptr);
}

// With nothing playing there is no completion to wait for, so the delay runs from the call: five
// frames to the start, then five more to the hit.
TEST_F(SkeletonTracksTest, AddedToAnEmptyTrackWaitsForItsDelay) {
    state.queueAnimation(0, "Once", false, 0.1f);
    EXPECT_EQ(state.getCurrentAnimation(0), nullptr);
    rec.run(state, 10);
    EXPECT_EQ(rec.lines, (Lines{"5 start Once", "10 event Once hit"}));

    TrackAnimation* now = state.queueAnimation(1, "Short", false, 0);
    EXPECT_EQ(state.getCurrentAnimation(1), now);   // no delay: it starts within the call
}

// An entry can be replaced, run out, or be stopped with its track. The replaced and the stopped
// one get an end but no complete.
TEST_F(SkeletonTracksTest, EndFiresOnReplaceClearAndFinish) {
    state.startAnimation(0, "Once", false);
    rec.run(state, 5);
    state.startAnimation(0, "Short", false);   // delivered before the call returns
    EXPECT_EQ(rec.lines, (Lines{"0 start Once", "5 event Once hit", "5 end Once", "5 start Short"}));

    rec.lines.clear();
    rec.run(state, 5);
    EXPECT_EQ(rec.lines, (Lines{"10 complete Short 1", "10 end Short"}));
    EXPECT_EQ(state.getCurrentAnimation(0), nullptr);

    // Queued entries that never started are dropped without a word.
    rec.lines.clear();
    state.startAnimation(0, "Loop", true);
    state.queueAnimation(0, "Once", false, 0);
    state.queueAnimation(0, "Short", false, 0);
    // No update has run since frame 10, so the lines still carry that number. Ending "Loop" must
    // not bring in the queued "Once".
    state.stopTrack(0);
    EXPECT_EQ(rec.lines, (Lines{"10 start Loop", "10 end Loop"}));
    rec.run(state, 50);
    EXPECT_EQ(rec.lines.size(), 2u);
}

// Listeners that set animations from inside end or complete: each runs to its
// end before the next notification (no recursion), and every entry still gets
// its start and end (nothing skipped).
struct ReentryCase {
    const char* name;
    // Chooses which listener starts "Short": complete when true, end when false.
    bool fromComplete;
    // Puts "Loop" behind "Once", so that an automatic start competes with the one made by the
    // listener.
    bool withQueuedLoop;
    Lines expected;
};

class ListenerSetsAnimation : public SkeletonTracksTest, public ::testing::WithParamInterface<ReentryCase> {};

// The start made inside the listener waits until the recorder has its own complete and end lines
// for "Once", so "listener done" comes before "start Short". With "Loop" queued, "Loop" starts
// first, gets its tick, and is then ended by "Short", all on frame 15.
TEST_P(ListenerSetsAnimation, NoRecursionNothingSkipped) {
    int depth = 0, maxDepth = 0;
    // Each instrumented listener raises depth on entry and lowers it on leaving, so a notification
    // delivered inside another would bring maxDepth to 2.
    auto enter = [&] { maxDepth = std::max(maxDepth, ++depth); };
    TrackAnimation* once = state.startAnimation(0, "Once", false);
    if (GetParam().withQueuedLoop) state.queueAnimation(0, "Loop", true, 0);
    auto react = [&](TrackAnimation* e) {
        enter();
        EXPECT_EQ(e->getAnimationName(), "Once");   // still alive while its notifications run
        state.startAnimation(0, "Short", false);
        rec.add("listener done");
        --depth;
    };
    if (GetParam().fromComplete)
        once->onAnimationComplete([&](TrackAnimation* e, int) { react(e); });
    else
        once->onAnimationEnd(react);
    // Set after "Once" has started, so that line came from the recorder. Later starts are expected
    // once each, so this handler takes the place of the recorder's and does not add to it.
    state.onAnimationStart([&](TrackAnimation* e) {
        enter();
        rec.add("start " + e->getAnimationName());
        --depth;
    });
    rec.run(state, 20);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(rec.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListenerSetsAnimation,
                         ::testing::Values(ReentryCase{"FromComplete",
                                                       true,
                                                       false,
                                                       {"0 start Once", "5 event Once hit", "15 event Once tail",
                                                        "15 listener done", "15 complete Once 1", "15 end Once",
                                                        "15 start Short", "20 complete Short 1", "20 end Short"}},
                                           ReentryCase{"FromEnd",
                                                       false,
                                                       false,
                                                       {"0 start Once", "5 event Once hit", "15 event Once tail",
                                                        "15 complete Once 1", "15 listener done", "15 end Once",
                                                        "15 start Short", "20 complete Short 1", "20 end Short"}},
                                           ReentryCase{"FromEndWithAQueuedLoop",
                                                       false,
                                                       true,
                                                       {"0 start Once", "5 event Once hit", "15 event Once tail",
                                                        "15 complete Once 1", "15 listener done", "15 end Once",
                                                        "15 start Loop", "15 event Loop tick", "15 end Loop",
                                                        "15 start Short", "20 complete Short 1", "20 end Short"}}),
                         [](const auto& c) { return std::string(c.param.name); });

// At scale 0 not even the tick at time 0 is delivered. The frame count goes on meanwhile, so the
// tick arrives on frame 101 once the scale is back at 1.
TEST_F(SkeletonTracksTest, TimeScaleZeroFreezes) {
    TrackAnimation* e = state.startAnimation(0, "Loop", true);
    state.setTimeScale(0);
    rec.run(state, 100);
    EXPECT_EQ(rec.lines, (Lines{"0 start Loop"}));
    EXPECT_EQ(e->getTime(), 0);
    state.setTimeScale(1);
    rec.run(state, 1);
    EXPECT_EQ(rec.lines.back(), "101 event Loop tick");
}

// Both animations turn the same bone, and the higher track's value replaces the lower one's: the
// result is 5, not 23. Track 110 is started first, so the starting order can't be what decides.
TEST_F(SkeletonTracksTest, TheHigherTrackWinsWhicheverStartedFirst) {
    state.startAnimation(110, "Still", true);
    state.startAnimation(3, "Loop", true);
    rec.run(state, 5);   // "Loop" at 0.1 s turns the root by 18 degrees, "Still" by 5
    Skeleton skeleton(data.get());
    state.apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].rotation, 5);
    EXPECT_EQ(state.getCurrentAnimation(50), nullptr);
    state.stopTrack(110);
    // The bone still holds 5 degrees from the first apply; going back to the setup pose means the
    // 18 can only come from "Loop".
    skeleton.resetPose();
    state.apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].rotation, 18);
}

TEST_F(SkeletonTracksTest, ZeroLengthAnimations) {
    state.startAnimation(0, "Still", false);
    state.startAnimation(1, "Still", true);
    rec.run(state, 50);
    // Once: done on its first frame. Looping: shows its pose and never completes.
    EXPECT_EQ(rec.lines, (Lines{"0 start Still", "0 start Still", "1 complete Still 1", "1 end Still"}));
    ASSERT_NE(state.getCurrentAnimation(1), nullptr);
    // A loop of zero length has no boundary to wait for, so the delay alone decides: 0.04 s is two
    // frames.
    state.queueAnimation(1, "Short", false, 0.04f);
    rec.run(state, 2);
    EXPECT_EQ(state.getCurrentAnimation(1)->getAnimationName(), "Short");
}

// A refused request returns nullptr and leaves the track as it was, so "Loop" is still current
// after six calls with an unknown name and two with a track number out of range.
TEST_F(SkeletonTracksTest, UnknownNamesAndBadTracksAreIgnoredAndLoggedOnce) {
    std::vector<std::string> logged;
    trace::setEnabled(true);
    trace::setSink([&](const std::string& line) { logged.push_back(line); });
    TrackAnimation* loop = state.startAnimation(0, "Loop", true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.startAnimation(0, "Nope", false), nullptr);
        EXPECT_EQ(state.queueAnimation(0, "Nope", false, 0), nullptr);
    }
    EXPECT_EQ(state.startAnimation(-1, "Loop", true), nullptr);
    EXPECT_EQ(state.startAnimation(100000, "Loop", true), nullptr);
    // The sink refers to a local vector, so it must be removed before that vector goes out of
    // scope.
    trace::setEnabled(false);
    trace::setSink(nullptr);
    EXPECT_EQ(state.getCurrentAnimation(0), loop);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("\"Nope\"") != std::string::npos; }),
              1);

    // Without data (a missing or broken file) an animation stands in empty: a
    // once one ends on the next update, so nothing waits for its end for ever.
    SkeletonTracks empty(nullptr);
    Recorder none;
    none.listenTo(empty);
    // With no data to look names up in, "Open" is accepted; it has no length, hence complete and
    // end on frame 1.
    ASSERT_NE(empty.startAnimation(0, "Open", false), nullptr);
    none.run(empty, 2);
    EXPECT_EQ(none.lines, (Lines{"0 start Open", "1 complete Open 1", "1 end Open"}));
    EXPECT_EQ(empty.getCurrentAnimation(0), nullptr);
    empty.stopAllTracks();
}

TEST_F(SkeletonTracksTest, EventValuesTakeTheKeyOverTheDefaults) {
    std::vector<SkeletonEvent> seen;
    state.onAnimationEvent([&](TrackAnimation*, const SkeletonEvent& e) { seen.push_back(e); });
    state.startAnimation(0, "Loop", true);
    rec.run(state, 12);
    // Twelve frames reach 0.24 s, which covers tick and mid, so index 1 is mid.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "mid");
    EXPECT_EQ(seen[1].intValue, 3);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 0.5f);
    EXPECT_EQ(seen[1].stringValue, "m");
    EXPECT_FLOAT_EQ(seen[1].time, 0.24f);
}

// The order holds within each kind of notification, not across kinds: the recorder hears of the
// completion before the entry's own end listener runs.
TEST_F(SkeletonTracksTest, EntryListenersRunBeforeTheNodeWideOnes) {
    TrackAnimation* e = state.startAnimation(0, "Short", false);
    e->onAnimationComplete([&](TrackAnimation*, int loops) { rec.add("entry complete " + std::to_string(loops)); });
    e->onAnimationEnd([&](TrackAnimation*) { rec.add("entry end"); });
    rec.run(state, 5);
    EXPECT_EQ(rec.lines,
              (Lines{"0 start Short", "5 entry complete 1", "5 complete Short 1", "5 entry end", "5 end Short"}));
}

}   // namespace

namespace {

// The single key makes the animation a microsecond long, so a step of 0.02 s holds 20000 loops.
// The listener is called 1000 times in that update, which bounds the work of one step, while the
// loop count given to the last call is the full 20000.
TEST(SkeletonTracksGuard, AMicrosecondLoopCannotFloodOneStep) {
    auto data = SkeletonReader::parse(
        R"({"bones": [{"name": "r"}], "animations": {"Blur": {"bones": {"r": {"rotate": [{"time": 0.000001}]}}}}})",
        nullptr, "blur.json");
    ASSERT_TRUE(data);
    SkeletonTracks state(data.get());
    int completions = 0, lastCount = 0;
    state.onAnimationComplete([&](TrackAnimation*, int loops) {
        ++completions;
        lastCount = loops;
    });
    state.startAnimation(0, "Blur", true);
    state.update(0.02f);
    EXPECT_EQ(completions, 1000);
    EXPECT_EQ(lastCount, 20000);   // every loop is still counted
}

}   // namespace
