// The call stack the windows describe, at a stop inside calls the compiler inlined at -O2: each
// frame's function, source file and line as gdb-multiarch's backtrace gives them for the same stop.
#include "debugger/arm/core/tests/ARMPeerTargetFixture.h"

#include <InlinedCallsProgram.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One frame as a backtrace names it: "function file:line".
QStringList gdbFrames(const QString &backtrace)
{
    // The address group is optional because gdb leaves "0x... in" out when the pc is at the start
    // of a source line. With multiline anchors each backtrace line is matched on its own, and a
    // frame without "at file:line" gives no entry.
    static const QRegularExpression frame(
        QStringLiteral("^#\\d+\\s+(?:0x[0-9a-f]+ in )?([\\w:]+) \\(.*\\) at ([^\\s:]+):(\\d+)$"),
        QRegularExpression::MultilineOption);
    QStringList frames;
    for (auto match = frame.globalMatch(backtrace); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // A line such as "#1  0x1a2 in work (n=3) at src/peer.c:20" becomes "work peer.c:20"; the
        // directory is dropped so that only the file name is compared.
        frames << m.captured(1) + ' ' + QFileInfo(m.captured(2)).fileName() + ':' + m.captured(3);
    }
    return frames;
}

} // namespace

class InlinedCallStackPeerTest : public ARMPeerTargetFixture
{
protected:
    // Runs from the innermost frame outwards, in the order gdb numbers them. A frame that cannot
    // be described still takes an entry, so the later ones keep their index for the comparison.
    QStringList ourFrames()
    {
        QStringList frames;
        for (int i = 0; i < debugger->frameCount(); ++i) {
            DebuggerLocation location;
            if (!debugger->frameInfo(debugger->frame(i), location))
                frames << QStringLiteral("(no description)");
            else
                frames << gdbFunctionName(location.function) + ' ' + location.sourceFile.fileName() + ':' +
                              QString::number(location.line);
        }
        return frames;
    }
};

TEST_F(InlinedCallStackPeerTest, TheFramesOfInlinedCallsAreGdbsBacktrace)
{
    buildPeerProgram(inlinedCallsSource(), "-O2", an385PeerBoard);
    startQemu(board.machine);
    const QStringList expected =
        gdbFrames(gdb({QStringLiteral("break peer.c:%1").arg(inlinedCallsScaleLine), "continue", "bt"}));
    stopQemu();
    // Guards the two index accesses below, and keeps the comparison in the loop from passing on an
    // empty list.
    ASSERT_GE(expected.size(), 4) << "gdb shows the two inlined calls, work and main";
    ASSERT_TRUE(expected[0].startsWith("scale ")) << expected.join('|').toStdString();
    ASSERT_TRUE(expected[1].startsWith("offset ")) << expected.join('|').toStdString();

    for (PeerTarget on : bothPeerTargets) {
        SCOPED_TRACE(peerTargetName(on));
        startDebugger(on);
        ASSERT_NE(debugger->setSourceBreakpoint(QString(), Path(debugger->sourceFileNames().value(0)), inlinedCallsScaleLine, 0,
                                                false, false, "Stop"),
                  nullptr);
        debugger->continueExecution();
        ASSERT_NE(shownStop(), 0u);
        const QStringList ours = ourFrames();
        // Only as many of our frames as gdb listed are compared, so further outer frames on our
        // side do not fail the test.
        EXPECT_EQ(ours.mid(0, expected.size()), expected)
            << "gdb: " << expected.join(" | ").toStdString() << "\nours: " << ours.join(" | ").toStdString();
        finishDebugger();
    }
}
