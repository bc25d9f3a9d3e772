// The check after each stop for the two breakpoints a session sets at its start: the end of the
// program's start-up goes on unseen unless something else stopped the program too, and each
// start-up breakpoint goes once it was hit.
#include "GDBBreakpoint.h"
#include "HostDebugger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The debugger base with nothing to say beyond the breakpoints a stop hit.
class StoppedDebugger : public HostDebugger
{
public:
    StoppedDebugger() : HostDebugger(nullptr) {}
    std::set<DebuggerBreakpoint *> hitBreakpoints() override { return hit; }
    void deleteBreakpoint(DebuggerBreakpoint *breakpoint) override { deleted.push_back(breakpoint); }
    void startupCompleted() override { ++completions; }

    std::set<DebuggerBreakpoint *> hit;
    std::vector<DebuggerBreakpoint *> deleted;
    int completions = 0;
};

TEST(StartupBreakpointsTest, OnlyAStopAtTheEndOfStartUpAloneGoesOnAndHitStartUpBreakpointsGo)
{
    GDBBreakpoint completion(QStringLiteral("1"), QStringLiteral("0x10")), initial(QStringLiteral("2"), QStringLiteral("0x20")),
        user(QStringLiteral("3"), QStringLiteral("0x30"));
    // Which breakpoints the stop hit, whether the initial breakpoint is the completion one, and
    // what the check answers and deletes.
    struct Case
    {
        const char *what;
        std::set<DebuggerBreakpoint *> hit;
        bool shared;
        bool goesOn;
        std::vector<DebuggerBreakpoint *> deleted;
        int completions;
    } cases[] = {
        {"start-up alone", {&completion}, false, true, {&completion}, 1},
        {"start-up with a user's breakpoint", {&completion, &user}, false, false, {&completion}, 1},
        {"start-up that is also the initial breakpoint", {&completion}, true, false, {&completion}, 1},
        {"the initial breakpoint", {&initial}, false, false, {&initial}, 0},
        {"a user's breakpoint", {&user}, false, false, {}, 0},
        {"no breakpoint (a signal)", {}, false, false, {}, 0},
    };
    for (const Case &c : cases) {
        StoppedDebugger debugger;
        debugger.setStartupCompletionBreakpoint(&completion);
        debugger.setInitialBreakpoint(c.shared ? &completion : &initial);
        debugger.hit = c.hit;
        EXPECT_EQ(debugger.checkStartupBreakpoints(), c.goesOn) << c.what;
        EXPECT_EQ(debugger.deleted, c.deleted) << c.what;
        EXPECT_EQ(debugger.completions, c.completions) << c.what;
        const bool completionHit = c.hit.count(&completion) != 0;
        EXPECT_EQ(debugger.startupCompletionBreakpoint, completionHit ? nullptr : &completion) << c.what;
        // Deleted breakpoints are forgotten, and each is deleted once even when it is both.
        debugger.hit = c.hit;
        debugger.deleted.clear();
        debugger.checkStartupBreakpoints();
        EXPECT_TRUE(debugger.deleted.empty()) << c.what;
    }
}

} // namespace
