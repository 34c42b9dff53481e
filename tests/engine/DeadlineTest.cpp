// The game's one deadline: due on the frame that reaches it, never one frame sooner, whatever the
// frame rate and wherever the clock stood when it was started.
#include <gtest/gtest.h>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"

namespace {

using engine::Deadline;

TEST(Deadline, DueExactlyOnItsFrameAndNotOneFrameShort) {
    const struct {
        int fps;
        int framesBefore;  // frames run before the start
        double seconds;
        int frames;  // frames from the start to the due frame
    } cases[] = {
        {60, 0, 0.5, 30},      // 30 sixtieths add up to 0.49999999999999994
        {60, 0, 3.0, 180},     // ... and 180 of them to 2.9999999999999942
        {60, 77, 1.5, 90},     // started later on the clock
        {50, 13, 0.02, 1},     // one frame
        {30, 5, 2.5, 75},      // a slow display
        {144, 400, 2.5, 360},  // a fast display
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, " << c.seconds << " s");
        engine::Engine engine;
        engine.SetFps(c.fps);
        engine.RunFrames(c.framesBefore);
        const double started = engine.time();
        Deadline d;
        d.Start(started, c.seconds);
        EXPECT_FALSE(d.IsDue(engine.time()));
        EXPECT_NEAR(d.Remaining(engine.time()), c.seconds, 1e-9);

        engine.RunFrames(c.frames - 1);
        EXPECT_FALSE(d.IsDue(engine.time()));
        EXPECT_NEAR(d.Remaining(engine.time()), 1.0 / c.fps, 1e-9);
        engine.RunFrames(1);
        EXPECT_TRUE(d.IsDue(engine.time()));
        EXPECT_EQ(d.Remaining(engine.time()), 0);
        EXPECT_NEAR(d.Elapsed(engine.time()), c.seconds, 1e-9);
        engine.RunFrames(1);
        EXPECT_TRUE(d.IsDue(engine.time()));  // and stays due
    }
}

TEST(Deadline, UnstartedAndZeroLengthDeadlinesAreDueAtOnce) {
    EXPECT_TRUE(Deadline{}.IsDue(0));
    Deadline d;
    d.Start(4.25, 0);
    EXPECT_TRUE(d.IsDue(4.25));
    EXPECT_FALSE(Deadline::At(2).IsDue(1.9));
    EXPECT_TRUE(Deadline::At(2).IsDue(2));
}

TEST(Deadline, OnTheUnscaledClockItKeepsGoingInAPause) {
    engine::Engine engine;
    engine.RunFrames(10);
    Deadline game, real;
    game.Start(engine.time(), 0.5);
    real.Start(engine.unscaledTime(), 0.5);
    engine.SetTimeScale(0);
    engine.RunFrames(30);
    EXPECT_FALSE(game.IsDue(engine.time()));
    EXPECT_TRUE(real.IsDue(engine.unscaledTime()));
}

}  // namespace
