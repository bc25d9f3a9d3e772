// A debug session of the example as a user takes it on a small screen, in the IDE that `halvane`
// starts: F5 stops at main, a click in the editor's margin sets a breakpoint that the margin draws,
// Go runs to it, every View > Debug Windows entry opens inside the window, a step, and the stop.
#include "AssembledIdeFixture.h"

#include <arm/ARMHalvaneWindow.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugwindows/BreakpointWindow.h>
#include <build/log/BuildLog.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>

#include <EventLoopWait.h>
#include <WindowScreenshot.h>

#include <QImage>

class IdeDebugSession : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
protected:
    ~IdeDebugSession() override
    {
        if (arm)
            arm->debugStopClicked();
    }
    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QApplication::setActiveWindow(arm);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : arm, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    int stoppedLine()
    {
        DebuggerLocation location;
        arm->debugger()->frameInfo(arm->debugger()->frame(0), location);
        return location.line;
    }
    void screenshot(const char *step)
    {
        QApplication::processEvents();
        saveWindowScreenshot(arm, QLatin1String(step));
    }
    // The margin's icon column beside the line (1-based), as drawn.
    QImage margin(CodeEdit *edit, int line)
    {
        QApplication::processEvents();
        CodeEditView *view = edit->view(0);
        const int top = (line - 1 - view->topLine()) * edit->lineHeight;
        return view->grab().toImage().copy(0, top, edit->iconGutterWidth, edit->lineHeight);
    }
    // Whether the margin beside the line shows more than beside the line above it, which holds code
    // and neither a breakpoint nor the current-line arrow.
    bool marginDrawn(CodeEdit *edit, int line) { return margin(edit, line) != margin(edit, line - 1); }

    ARMHalvaneWindow *arm = nullptr;
};

TEST_P(IdeDebugSession, ABreakpointSetInTheMarginIsDrawnAndHitWithEveryDebugWindowOnScreen)
{
    const QSize size = GetParam();
    arm = qobject_cast<ARMHalvaneWindow *>(assemble({"-set-setting", "Environment/Build/Build Before Debug=Yes",
                                                     "-set-setting", "Environment/Build/Show Build Before Debug=No"}));
    ASSERT_NE(arm, nullptr);
    arm->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(arm->size(), size);

    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3; })) << arm->buildLog->allText().toStdString();
    CodeEdit *edit = arm->currentCodeEdit(false);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->filePath().toString().endsWith("/app/main.c")) << edit->filePath().toString().toStdString();
    const int atMain = stoppedLine();

    // The line that prints the count, below the stop; the line above holds code too.
    const int line = 14;
    ASSERT_GT(line, atMain);
    ASSERT_FALSE(marginDrawn(edit, line));
    CodeEditView *view = edit->view(0);
    const QPoint inMargin(edit->iconGutterWidth / 2, (line - 1 - view->topLine()) * edit->lineHeight + edit->lineHeight / 2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inMargin);
    bool trace = false;
    EXPECT_NE(arm->breakpointWindow->lineBreakpointState(edit->filePath(), line, trace), 0);
    EXPECT_TRUE(marginDrawn(edit, line)) << "the breakpoint glyph";
    screenshot("1-breakpoint-set");

    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3 && stoppedLine() == line; }, 30000)) << stoppedLine();
    EXPECT_TRUE(marginDrawn(edit, line)) << "the breakpoint and the arrow at the stop";

    EXPECT_GT(openEveryDebugWindow(arm), 20);
    EXPECT_EQ(arm->size(), size) << arm->width() << " x " << arm->height();
    EXPECT_EQ(docksOutside(arm), QStringList());
    EXPECT_TRUE(marginDrawn(edit, line));
    screenshot("2-stopped-at-the-breakpoint");

    const QImage atTheStop = margin(edit, line);
    press(Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3 && stoppedLine() == line + 1; }, 30000)) << stoppedLine();
    EXPECT_TRUE(marginDrawn(edit, line)) << "the breakpoint stays drawn after the step";
    EXPECT_NE(margin(edit, line), atTheStop) << "the arrow moved on";
    screenshot("3-after-a-step");

    clickMenuEntry(arm, {"Debug", "Stop"});
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 0; }, 30000));
    EXPECT_TRUE(marginDrawn(edit, line)) << "the breakpoint outlives the session";
    EXPECT_EQ(arm->size(), size);
    EXPECT_EQ(docksOutside(arm), QStringList());
    screenshot("4-stopped");
}

INSTANTIATE_TEST_SUITE_P(Screens, IdeDebugSession, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
