#include "BackgroundCall.h"

#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>

// The call runs apart; its descriptor wakes a sleeper when it is over, and collecting it makes
// room for the next call.
TEST(BackgroundCallTest, TheDescriptorWakesTheLoopOnceTheCallIsOver)
{
    BackgroundCall call;
    EXPECT_EQ(call.descriptor(), -1);
    EXPECT_TRUE(call.collect(false));
    std::atomic<bool> release{false};
    int runs = 0;
    call.start([&] {
        while (!release) {
        }
        ++runs;
    });
    ASSERT_TRUE(call.pending());
    EXPECT_FALSE(call.collect(false)) << "the call is still running";
    pollfd watched{call.descriptor(), POLLIN, 0};
    EXPECT_EQ(::poll(&watched, 1, 0), 0);
    release = true;
    EXPECT_EQ(::poll(&watched, 1, 10000), 1);
    EXPECT_TRUE(call.collect(false));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.pending());

    // A second call: the descriptor was cleared by the collection, so it waits for this one.
    release = false;
    call.start([&] {
        while (!release) {
        }
        ++runs;
    });
    watched = {call.descriptor(), POLLIN, 0};
    EXPECT_EQ(::poll(&watched, 1, 0), 0);
    release = true;
    EXPECT_TRUE(call.collect(true));
    EXPECT_EQ(runs, 2);
}
