#pragma once
// What attaching to a running program must come to, checked by the attach tests: the program runs
// under the debugger, stops in main when asked, and writes on once the session has ended.
#include "HostProgramFixture.h"

inline void expectAttachStopsInMainAndLeavesTheProgramRunning(RecordingDebugger &debugger, QProcess &program)
{
    ASSERT_TRUE(debugger.waitForRunning(10000));
    debugger.stop();
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_TRUE(debugger.hasFrameIn(QStringLiteral("main")));
    debugger.endDebugSession();
    program.readAll();
    EXPECT_TRUE(program.waitForReadyRead(10000)) << "the program goes on after the session";
    EXPECT_EQ(program.state(), QProcess::Running);
}
