// The check after a stop whether the program stopped only at the end of its start-up, which the
// windows resume from at once, and which of the two start-up breakpoints it removes.
#include "DebuggerFakes.h"
#include "ElfDwarfFiles.h"


#include <gtest/gtest.h>

namespace {


// A debugger whose last stop hit the breakpoints the test names.
class StoppedDebugger : public TestDebugger
{
public:
    using TestDebugger::TestDebugger;
    std::set<DebuggerBreakpoint *> hitBreakpoints() override { return hits; }
    void deleteBreakpoint(DebuggerBreakpoint *breakpoint) override { deleted.push_back(breakpoint); }
    void startupCompleted() override { ++completions; }

    std::set<DebuggerBreakpoint *> hits;
    std::vector<DebuggerBreakpoint *> deleted;
    int completions = 0;
};

struct Session
{
    Session() : debugger(&helpers, &files, &target) {}
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    StoppedDebugger debugger;
};

} // namespace

TEST(StartupBreakpoints, OnlyAStopAtTheStartupCompletionAloneResumes)
{
    FakeBreakpoint startup, initial, user;
    struct Case {
        const char *what;
        std::set<DebuggerBreakpoint *> hits;
        bool initialIsStartup;
        bool resumes;
        std::vector<DebuggerBreakpoint *> deleted;
        int completions;
        bool startupKept, initialKept;
    };
    const Case cases[] = {
        {"a halt or a step", {}, false, false, {}, 0, true, true},
        {"the start-up completion alone", {&startup}, false, true, {&startup}, 1, false, true},
        {"with a user breakpoint", {&startup, &user}, false, false, {&startup}, 1, false, true},
        {"with the initial breakpoint", {&startup, &initial}, false, false, {&startup, &initial}, 1, false, false},
        {"both at one breakpoint", {&startup}, true, false, {&startup}, 1, false, false},
        // Start-up not over yet: the initial breakpoint goes, the start-up one stays armed.
        {"the initial breakpoint", {&initial}, false, false, {&initial}, 0, true, false},
        {"a user breakpoint", {&user}, false, false, {}, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.debugger.setStartupCompletionBreakpoint(&startup);
        s.debugger.setInitialBreakpoint(c.initialIsStartup ? &startup : &initial);
        s.debugger.hits = c.hits;
        EXPECT_EQ(s.debugger.checkStartupBreakpoints(), c.resumes);
        EXPECT_EQ(s.debugger.deleted, c.deleted);
        EXPECT_EQ(s.debugger.completions, c.completions);
        EXPECT_EQ(s.debugger.startupCompletionBreakpoint != nullptr, c.startupKept);
        EXPECT_EQ(s.debugger.initialBreakpoint != nullptr, c.initialKept);
        // Deleted breakpoints are forgotten: the same stop again deletes nothing more, and a
        // breakpoint that is both is deleted once.
        s.debugger.deleted.clear();
        s.debugger.checkStartupBreakpoints();
        EXPECT_TRUE(s.debugger.deleted.empty());
    }
}

// Once start-up is over only the initial breakpoint is looked at.
TEST(StartupBreakpoints, WithoutAStartupBreakpointTheInitialOneIsRemovedWhenHit)
{
    FakeBreakpoint initial;
    Session s;
    s.debugger.setInitialBreakpoint(&initial);
    s.debugger.hits = {&initial};
    EXPECT_FALSE(s.debugger.checkStartupBreakpoints());
    EXPECT_EQ(s.debugger.deleted, std::vector<DebuggerBreakpoint *>{&initial});
    EXPECT_EQ(s.debugger.initialBreakpoint, nullptr);
    EXPECT_FALSE(s.debugger.checkStartupBreakpoints());
    EXPECT_EQ(s.debugger.deleted.size(), 1u) << "a breakpoint is deleted once";
}

// The two breakpoints are the window's own, so recording one clears its first state flag (again
// for one reused from an earlier session) and leaves whether it is set alone; null records nothing.
TEST(StartupBreakpoints, RecordingABreakpointClearsItsFirstFlagAndNullForgetsIt)
{
    Session s;
    FakeBreakpoint startup, initial;
    initial.isSet = false;
    for (int session = 0; session < 2; ++session) {
        startup.primaryFlag = initial.primaryFlag = true;
        s.debugger.setStartupCompletionBreakpoint(&startup);
        s.debugger.setInitialBreakpoint(&initial);
        EXPECT_FALSE(startup.primaryFlag);
        EXPECT_FALSE(initial.primaryFlag);
        EXPECT_TRUE(startup.isSet);
        EXPECT_FALSE(initial.isSet);
        EXPECT_EQ(s.debugger.startupCompletionBreakpoint, &startup);
        EXPECT_EQ(s.debugger.initialBreakpoint, &initial);
    }
    startup.primaryFlag = true;
    s.debugger.setStartupCompletionBreakpoint(nullptr);
    s.debugger.setInitialBreakpoint(nullptr);
    EXPECT_EQ(s.debugger.startupCompletionBreakpoint, nullptr);
    EXPECT_EQ(s.debugger.initialBreakpoint, nullptr);
    EXPECT_TRUE(startup.primaryFlag) << "recording null touches no breakpoint";
}
