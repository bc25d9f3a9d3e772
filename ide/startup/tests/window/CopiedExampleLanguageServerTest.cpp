// The example copied with its build folders from the place where it was built, as `cp -a` copies it,
// in the IDE that `halvane` starts with clangd on: F5 builds and stops at main in the copy's own
// source, and the editor's marks agree with the build, which finds every header; a mark made by a
// real mistake shows its message under the mouse, during the session and after it.
#include "AssembledIdeFixture.h"

#include <newproject/tests/window/NewProjectSteps.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <projectexplorer/tests/window/ExplorerCutNames.h>

#include <arm/ARMHalvaneWindow.h>
#include <build/log/BuildLog.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/buffer/CodeEditLineAnnotation.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <editor/popups/CodeEditToolTip.h>

#include <EventLoopWait.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <QHelpEvent>
#include <QProcess>
#include <QTest>

class CopiedExampleLanguageServer : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
protected:
    ~CopiedExampleLanguageServer() override
    {
        if (arm)
            arm->debugStopClicked();
    }
    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }
    void press(int key)
    {
        QApplication::setActiveWindow(arm);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : arm, Qt::Key(key));
        QApplication::processEvents();
    }
    // Every mark of the language server in the editor, as "line: message".
    static QStringList marks(CodeEdit *edit)
    {
        QStringList found;
        for (int line = 0; line < edit->lines.lineCount(); ++line) {
            QList<CodeEditLineAnnotation *> annotations;
            edit->lines.line(line)->annotationsOfKind(CodeEditLineAnnotation::Diagnostic, annotations);
            for (CodeEditLineAnnotation *annotation : annotations)
                found << QStringLiteral("%1: %2").arg(line + 1).arg(
                             static_cast<CodeEditLineDiagnosticAnnotation *>(annotation)->message);
        }
        return found;
    }
    // Waits until clangd has answered for the editor's present text: its semantic tokens follow its
    // diagnostics.
    bool parsed(CodeEdit *edit)
    {
        LanguageServerDocument *document = edit->languageServerDocument();
        return document && waitUntil([&] { return !document->semanticTokenBuffer.resultId.isEmpty(); });
    }

    // The editor's tip shown for the mouse resting on the character at the line and column.
    QString hoverText(CodeEdit *edit, int line, int column)
    {
        if (CodeEditToolTip::instance())
            CodeEditToolTip::instance()->hide();
        CodeEditView *view = edit->view(0);
        const QPoint global = edit->globalPointBelow({line, column}) - QPoint(0, edit->lineHeight / 2);
        const QPoint inView = view->mapFromGlobal(global);
        QTest::mouseMove(view, inView);
        QHelpEvent tip(QEvent::ToolTip, inView, global);
        QApplication::sendEvent(view, &tip);
        return waitUntil([&] { return CodeEditToolTip::instance() && CodeEditToolTip::instance()->isVisible(); }, 20000)
                   ? CodeEditToolTip::instance()->text()
                   : QString();
    }

    ARMHalvaneWindow *arm = nullptr;
};

TEST_P(CopiedExampleLanguageServer, MarksAgreeWithTheBuildOfACopyBuiltElsewhere)
{
    // Built where it was first put, as scripts/setup builds it, and debugged there once, which leaves
    // the session file; then copied whole, build folders and records with it.
    const QString built = user.filePath("hello");
    const ToolResult build = runTool("tembrel", {built + "/hello.duz", "-config", "Debug"}, user.path());
    ASSERT_EQ(build.status, 0) << build.out.toStdString() << build.err.toStdString();
    const QStringList buildBeforeDebug{"-set-setting", "Environment/Build/Build Before Debug=Yes", "-set-setting",
                                       "Environment/Build/Show Build Before Debug=No"};
    withLanguageServer = true;
    arm = qobject_cast<ARMHalvaneWindow *>(assemble(buildBeforeDebug));
    ASSERT_NE(arm, nullptr);
    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3; })) << arm->buildLog->allText().toStdString();
    arm->debugStopClicked();
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 0; }, 30000));
    ASSERT_TRUE(QDir().mkpath(user.filePath("elsewhere")));
    const QString copy = user.filePath("elsewhere/hello");

    // The IDE ends there, writing its session, and starts again on the copy.
    closeWhenShown();
    window->close();
    ASSERT_TRUE(readWholeFile(built + "/hello.dus").contains("main.c")) << "the session names the open editor";
    ASSERT_EQ(QProcess::execute("cp", {"-a", built, user.filePath("elsewhere")}), 0);
    arm = qobject_cast<ARMHalvaneWindow *>(restart(buildBeforeDebug + QStringList{copy + "/hello.duz"}, false));
    ASSERT_NE(arm, nullptr);
    arm->resize(GetParam());
    QApplication::processEvents();

    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3; })) << arm->buildLog->allText().toStdString();
    CodeEdit *edit = arm->currentCodeEdit(false);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->filePath().toString(), copy + "/app/main.c") << "the copy's own file, not the first place's";
    ASSERT_TRUE(parsed(edit));
    // A moment more for any late mark.
    QTest::qWait(3000);
    EXPECT_EQ(marks(edit), QStringList()) << arm->buildLog->allText().toStdString();
    saveWindowScreenshot(arm, "stopped-at-main");

    // A real mistake typed at the end gets its mark, whose message shows under the mouse during the
    // session, beside the value the debugger finds there, and after it.
    CodeEditView *view = edit->view(0);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "int broken = no_such_name;");
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !marks(edit).isEmpty(); }));
    EXPECT_EQ(marks(edit).size(), 1) << marks(edit).join('\n').toStdString();
    EXPECT_TRUE(marks(edit).value(0).contains("no_such_name")) << marks(edit).join('\n').toStdString();
    const int line = edit->lines.lineCount() - 1;
    ASSERT_TRUE(edit->lines.lineText(line).contains("no_such_name")) << edit->lines.lineText(line).toStdString();
    const int column = int(edit->lines.lineText(line).indexOf("no_such_name")) + 3;
    const QString during = hoverText(edit, line, column);
    EXPECT_TRUE(during.contains("no_such_name") && during.contains("Error")) << during.toStdString();
    saveWindowScreenshot(CodeEditToolTip::instance(), "mark-message-in-the-session");

    arm->debugStopClicked();
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 0; }, 30000));
    arm->focusEdit(edit);
    const QString after = hoverText(edit, line, column);
    EXPECT_TRUE(after.contains("no_such_name") && after.contains("Error")) << after.toStdString();
    saveWindowScreenshot(arm, "after-the-session");
    saveWindowScreenshot(CodeEditToolTip::instance(), "mark-message");
}

// A project made with File > New > New Project in a new solution, built from the Build menu: its
// sources carry no mark the build contradicts, and the explorer shows its names whole.
TEST_P(CopiedExampleLanguageServer, ANewProjectsSourcesCarryNoMarkTheBuildContradicts)
{
    withLanguageServer = true;
    arm = qobject_cast<ARMHalvaneWindow *>(assemble());
    ASSERT_NE(arm, nullptr);
    arm->resize(GetParam());
    QApplication::processEvents();
    const QString folder = user.filePath("new");
    ASSERT_TRUE(QDir().mkpath(folder));
    newprojectsteps::aNewProjectBuildsAndRuns(arm, folder);
    if (HasFatalFailure())
        return;

    const QStringList sources = newprojectsteps::filesNamed(folder + "/Blinky", "*.c");
    ASSERT_FALSE(sources.isEmpty());
    for (const QString &source : sources) {
        SCOPED_TRACE(source.toStdString());
        CodeEdit *edit = arm->openTextFile(Path(source));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(parsed(edit));
        EXPECT_EQ(marks(edit), QStringList());
    }
    ProjectListView *list = projectWindow->listView();
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->itemBelow())
        list->setOpen(row, static_cast<ProjectItem *>(row)->itemKind() != ProjectItem::PropertiesGroup);
    // The rows measure themselves as they are first painted; the share follows.
    QTest::qWait(200);
    EXPECT_EQ(explorerCutNames(list), QStringList());
    saveWindowScreenshot(arm, "new-project");
}

INSTANTIATE_TEST_SUITE_P(Screens, CopiedExampleLanguageServer, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
