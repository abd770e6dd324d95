// Which log lines reach stderr, and that tests hear every one.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, DebugLinesReachStderrOnlyWhenAskedAndCapturesAlways) {
    struct Case {
        bool debugShown;
        const char* expectedStderr;
    };
    for (Case c : {Case{false, "a problem\n"}, Case{true, "a problem\nsome chatter\n"}}) {
        SCOPED_TRACE(c.debugShown);
        engine::ShowDebugLog(c.debugShown);
        // A new capture in each pass keeps the first pass's lines out of the second's. Its lines
        // carry no newline, unlike those on stderr.
        engine::LogCapture capture(false);
        testing::internal::CaptureStderr();
        engine::Log("a problem");
        engine::LogDebug("some chatter");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr);
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"a problem", "some chatter"}));
    }
    // The setting outlives the loop, so the quiet state is put back for tests that run later in
    // this process.
    engine::ShowDebugLog(false);
}

}  // namespace
