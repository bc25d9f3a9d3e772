// The tools file, the text and binary comparisons, and the files a second start hands over.
#include "MainWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/UserDirectories.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <editor/input/CodeEditHost.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/groups/WindowGroup.h>
#include <gui/q3/Q3Action.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/shell/ExternalTool.h>
#include <gui/shell/Tool.h>
#include <gui/textlog/DiffDisplayWidget.h>
#include <gui/textlog/DiffTextView.h>
#include <gui/textlog/TextView.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <ide/tools/CodeFormatterTool.h>
#include <ide/tools/InternalBuildTool.h>
#include <ide/tools/DiffDocument.h>
#include <ide/tools/VerifyDiffDialog.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <ModalSteps.h>
#include <QtPrinters.h>
#include <WindowScreenshot.h>

#include <optional>

namespace {

// Fixture for the tests below. It changes two process-wide things, the root of the user's
// directories and the hook behind the file question, so both are remembered while the object is
// being built and put back in TearDown(). A test that changes other shared state, such as a
// setting, has to reset that itself.
struct ToolsTest : MainWindowTest {
    QTemporaryDir dir, userRoot;
    // Copied when the fixture object is constructed, before SetUp() or a test body can replace the
    // static hook, so it holds the value found on entry.
    std::function<QString(QWidget *)> keptAsk = CorvelWindow::askOpenFileName;
    QString keptRoot = rootUserDirectory();

    // The user's files go to a folder of the test's own.
    void SetUp() override
    {
        // The root is moved before corvelUserDirectory() is asked for the folder to create and
        // before the base class sets up. In the other order the folder would be made under the
        // root that was in force before.
        setRootUserDirectory(userRoot.path());
        QDir().mkpath(corvelUserDirectory());
        macros.addCorvelMacros(QTx::installDirectory());
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        // Some tests install a lambda that captures a local counter by reference. That counter is
        // gone once the test body returns, so the hook must not stay in place after the test.
        CorvelWindow::askOpenFileName = keptAsk;
        setRootUserDirectory(keptRoot);
        MainWindowTest::TearDown();
    }
    QString write(const char *name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }
    // The file questions answer in turn from the list.
    static void answerFiles(const QStringList &answers)
    {
        // The hook is a std::function, which may be copied, and the lambda's own captures are
        // const. A counter behind a shared pointer can still be advanced and is common to all
        // copies. With two answers the first call returns the first, the second call the second,
        // and a third call gets value()'s null string, which reads as a cancelled question.
        auto asked = std::make_shared<int>(0);
        CorvelWindow::askOpenFileName = [answers, asked](QWidget *) { return answers.value((*asked)++); };
    }
};

TEST_F(ToolsTest, AMissingToolsFileIsWrittenWithTheDefaultsAndAnExistingOneKept)
{
    const QString path = corvelUserDirectory() + QStringLiteral("/tools.xml");
    window->makeConnections();
    auto *open = qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("OpenToolsConfigurationFile")));
    ASSERT_NE(open, nullptr);
    open->activate();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Line endings follow the editor's setting, which the test's settings leave at no default.
    const QString text = QString::fromUtf8(written.readAll()).remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 20) << "19 lines, each ended by a line feed";
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  <!-- PC-lint - "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" -->")));
    // The third entry is the written line itself, as its wording is only checked at both ends
    // above. It therefore matches by definition here, and the comparison is about the other
    // eighteen lines and their order.
    const QStringList expected = {
        "<tools>",
        "",
        lines[2],
        "",
        "  <if host_os=\"win\">",
        "    <item name=\"Tool.PClint\">",
        "      <menu>&amp;PC-lint (Unit Check)</menu>",
        "      <text>PC-lint (Unit Check)</text>",
        "      <tip>Run a PC-lint unit checkout on the selected file or folder</tip>",
        "      <key>Ctrl+L, Ctrl+P</key>",
        "      <match>*.c;*.cpp</match>",
        "      <message>Linting</message>",
        "      <commands>",
        "        &quot;$(LINTDIR)/lint-nt&quot; -v -incvar(__Zuvik_ARM) -i$(LINTDIR)/lnt co-gcc.lnt $(DEFINES) "
        "$(INCLUDES) -D__GNUC__ -u -b +macros +macros -w2 -e537 +fie +ffn -width(0,4) -hF1 "
        "&quot;-format=%f:%l:%C:\\s%t:\\s%m [-e%n]&quot; &quot;$(InputPath)&quot;",
        "      </commands>",
        "    </item>",
        "  </if>",
        "",
        "</tools>",
    };
    // The split leaves a twentieth, empty piece after the last line feed; mid(0, 19) drops it.
    EXPECT_EQ(lines.mid(0, 19), expected);
    CodeEdit *edit = window->currentCodeEdit(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->bufferText(), text);

    // An existing file, even an empty one, is opened as it is.
    window->closeAllEditors();
    // Cutting the file to zero bytes makes the two outcomes easy to tell apart: had the defaults
    // been written again, the size checked below would no longer be 0. The editors are closed
    // first so that findEdit() can only find one opened by this second call.
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    window->openToolsDotXML();
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ASSERT_NE(window->findEdit(Path(path)), nullptr);
}

// The comparison's group shows the comparison commands' strip, yet the comparison is no editor of it.
TEST_F(ToolsTest, AFileComparisonShowsItsStripInItsGroup)
{
    window->makeConnections();
    showWindow();
    auto *command = window->findChild<Q3Action *>(QStringLiteral("NewFileComparison"));
    ASSERT_NE(command, nullptr);
    command->activate();
    auto *document = window->findChild<DiffDocument *>();
    ASSERT_NE(document, nullptr);
    WindowGroup *group = window->windowGroupOf(document);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->currentWidget(), document);
    // isHidden() reports whether the widget itself was hidden, so this does not depend on whether
    // the window around it is already on screen.
    EXPECT_FALSE(group->stripStack()->isHidden());
    ASSERT_NE(group->stripStack()->currentWidget(), nullptr);
    EXPECT_EQ(group->stripStack()->currentWidget()->objectName(), QStringLiteral("ContextStrip"));
    EXPECT_FALSE(ShellHost::current()->isEditor(document)) << "no editor: no file commands in its window menu";
}

TEST_F(ToolsTest, AFileComparisonShowsTheTwoFilesLinedUp)
{
    // The window has to be on screen because a later step waits for keyboard focus, and a widget
    // has focus only within an active window.
    showWindow();
    window->toolDiffClicked();
    auto *document = window->findChild<DiffDocument *>();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowTitle(), QStringLiteral("File Comparison"));
    EXPECT_TRUE(document->testAttribute(Qt::WA_DeleteOnClose));
    // Copies of one QIcon share a cache key, while an icon loaded separately would have another.
    // Equal keys thus show that the document uses the catalogue's icon. The check is left out when
    // the catalogue has no such icon.
    if (const QIcon *icon = iconPixmap(QStringLiteral("SourceControlShowDifferences"))) {
        EXPECT_EQ(document->windowIcon().cacheKey(), icon->cacheKey()) << "the suite's own comparison icon";
    }
    DiffDisplayWidget *display = document->displayWidget();
    EXPECT_TRUE(display->statusLabel->text().isEmpty());
    // Both spies are attached before the first comparison, so nothing the document emits from here
    // on is missed. The checks read the newest entry and its first argument, the text.
    QSignalSpy notes(document, &DiffDocument::note);
    QSignalSpy messages(document, &DiffDocument::message);

    const struct {
        const char *name, *hint;
    } editors[] = {{"diff-file1-line-edit:flat", "First file"}, {"diff-file2-line-edit:flat", "Second file"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(document->fileSelector(i)->objectName(), editors[i].name);
        EXPECT_EQ(document->fileSelector(i)->lineEdit()->hintText(), editors[i].hint);
    }

    // Return in the first name moves to the second and compares only once both are named.
    document->setLeftFileName(write("left.c", "int a;\nint b;\nint c;\n"));
    // Only the left name is set at this point, so Return must not compare yet: the view stays at 0
    // lines and the focus moves on. The move may need the event loop, hence the wait.
    QTest::keyClick(document->fileSelector(0)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(display->leftView->lineCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return document->fileSelector(1)->lineEdit()->hasFocus(); }));
    document->setRightFileName(write("right.c", "int a;\nint x;\nint b;\nint d;\n"));
    QTest::keyClick(document->fileSelector(1)->lineEdit(), Qt::Key_Return);
    // Five rows (a gap facing the inserted line, and each file's empty last line), then the empty
    // line the last row's line feed starts.
    EXPECT_EQ(display->leftView->lineCount(), 6);
    // Lined up, the rows are a with a, a gap with x, b with b, c with d, and the two empty last
    // lines. The second row is an insertion and the fourth a change, which makes 2 differences;
    // the equal row between them keeps them apart.
    EXPECT_EQ(display->differenceCount(), 2);
    EXPECT_EQ(display->statusLabel->text(), QStringLiteral("Files have 2 differences"));
    // Pending events are run before the first message is looked for, and before the status bar is
    // compared with it.
    QApplication::processEvents();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Lines inserted"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Lines inserted")) << "shown on the status bar";

    document->nextDifference();
    // Differences are counted from 0. The comparison starts on the insertion, number 0, so one
    // step leads to the change, number 1. The next step finds nothing further and is answered by a
    // note instead of a message.
    EXPECT_EQ(display->currentDifference, 1);
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Lines changed"));
    document->nextDifference();
    EXPECT_EQ(notes.last().at(0).toString(), QStringLiteral("No more differences"));
    document->viewAboveAndBelow();
    saveWindowScreenshot(window.get());

    document->swapFiles();
    EXPECT_EQ(document->fileSelector(0)->fileName(), dir.filePath(QStringLiteral("right.c")));
    EXPECT_EQ(display->leftLines.value(1), QStringLiteral("int x;"));

    // Both sides now name right.c, the simplest way to get a comparison without differences.
    document->setRightFileName(document->fileSelector(0)->fileName());
    document->refresh();
    EXPECT_EQ(display->differenceCount(), 0);
    EXPECT_EQ(notes.last().at(0).toString(), QStringLiteral("Files are identical"));

    // An empty file has no lines: both lines of the other file, the empty one after its line feed
    // included, are inserted, and the empty side shows no numbered row.
    document->setLeftFileName(write("empty.c", ""));
    document->setRightFileName(write("one.c", "int a;\n"));
    document->recompare();
    EXPECT_TRUE(display->leftLines.isEmpty());
    EXPECT_EQ(display->rightLines, (QStringList{QStringLiteral("int a;"), QString()}));
    ASSERT_EQ(display->differenceCount(), 1);
    // The two inserted lines are adjacent, so they form one difference and not two; the span
    // covers them both.
    EXPECT_EQ(display->spans.front(), DiffDisplayWidget::DiffSpan(0, 2));
    for (int i = 0; i < display->leftView->lineCount(); ++i)
        EXPECT_TRUE(display->leftView->lineText(i).trimmed().isEmpty()) << i;
    document->setRightFileName(write("also-empty.c", ""));
    document->recompare();
    EXPECT_EQ(display->statusLabel->text(), QStringLiteral("Files are identical"));
    // Brings one difference back on screen before the failing case. A status of 1 difference after
    // the failure then shows that the old result was kept, which the preceding "identical" state
    // could not be told from a fresh one so clearly.
    document->setRightFileName(write("one.c", "int a;\n"));
    document->recompare();

    // A file that cannot be read leaves the comparison on screen.
    document->setRightFileName(dir.filePath(QStringLiteral("missing.c")));
    document->recompare();
    EXPECT_EQ(display->statusLabel->text(), QStringLiteral("Files have 1 difference"));
}

TEST_F(ToolsTest, ABinaryComparisonDumpsBothFilesOrStopsWhenAQuestionIsCancelled)
{
    // Each file has 17 bytes, one more than a dump row of 16, so a second row holding the single
    // byte 10 is needed. The files differ in the sixteenth byte alone, 0F against FF.
    const QString first = write("one.bin", QByteArray::fromHex("000102030405060708090a0b0c0d0e0f10"));
    const QString second = write("two.bin", QByteArray::fromHex("000102030405060708090a0b0c0d0eff10"));
    QStringList left, right;
    // The dialog is modal, so binaryCompare() does not return while it is open. What is to be
    // checked must therefore be arranged beforehand and copied out while the dialog still exists;
    // the comparison with the expected rows follows after it has closed.
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<VerifyDiffDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        left = texts(*dialog->pane(0));
        right = texts(*dialog->pane(1));
        // Row 0 is the "data" heading, so the first dump row, the one with the differing byte, has
        // number 1. The row for the last byte is equal on both sides and is not listed.
        EXPECT_EQ(dialog->differentRows(), std::vector<int>{1});
        saveWindowScreenshot(dialog, QStringLiteral("binary-comparison"));
    });
    answerFiles({first, second});
    window->binaryCompare();
    // The differing run of the row is marked red on both sides.
    EXPECT_EQ(left, (QStringList{"\33[1mdata\33[0m",
                                 "00000000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E \33[31m0\33[0mF",
                                 "00000010: 10"}));
    EXPECT_EQ(right.value(1), QStringLiteral("00000000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E \33[31mF\33[0mF"));

    // A cancelled question asks no further and shows nothing.
    int asked = 0;
    // A null string stands for a cancelled question. The counter must end at 1, as a second
    // question would be pointless once the first is cancelled.
    CorvelWindow::askOpenFileName = [&asked](QWidget *) { ++asked; return QString(); };
    window->binaryCompare();
    EXPECT_EQ(asked, 1);
    asked = 0;
    // The first question is answered and the second cancelled, so two are asked and still no
    // dialog opens.
    CorvelWindow::askOpenFileName = [&asked, first](QWidget *) { return ++asked == 1 ? first : QString(); };
    window->binaryCompare();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A file that cannot be read is an error naming it, before any dialog.
    answerFiles({first, dir.filePath(QStringLiteral("none.bin"))});
    // binaryCompare() is expected to throw, so the line after the call is reached only if it
    // returned normally, and that is recorded as a failure.
    try {
        window->binaryCompare();
        ADD_FAILURE() << "no error";
    } catch (const HException &e) {
        EXPECT_EQ(QString::fromStdString(e.message), QStringLiteral("cannot open ") + dir.filePath(QStringLiteral("none.bin")));
    }
}

TEST_F(ToolsTest, AHandedOverFileOpensOnlyWhenItsTypeOffersEditAlone)
{
    showWindow();
    struct Case {
        const char *name;
        bool opens;
    } cases[] = {
        {"main.c", true},
        {"page.html", false},
        {"image.bin", false},
        {"project.release.duz", false},
        {"package.dur", false},
    };
    // All files have the same content, so the name alone decides the outcome. The pointer from
    // findEdit() is turned into a bool first, so that one check covers both the files that open
    // and those that do not.
    for (const Case &c : cases) {
        const QString path = write(c.name, "x\n");
        window->handleMessage(path);
        EXPECT_EQ(window->findEdit(Path(path)) != nullptr, c.opens) << c.name;
    }
}

TEST_F(ToolsTest, AHandedOverSolutionOpensWhateverTheCaseOfItsSuffix)
{
    copyExampleTo(dir.path());
    // The file is renamed on disk as well, since on a case-sensitive file system the upper-case
    // name would otherwise lead to nothing.
    QFile::rename(dir.filePath(QStringLiteral("hello.duz")), dir.filePath(QStringLiteral("HELLO.DUZ")));
    // The fixture's window is destroyed before the ARM window is made, so only one of the two
    // exists at a time. The macros belong to the fixture and serve the new window too.
    window.reset();
    ARMHalvaneWindow arm(&macros, QString(), true);
    arm.displayUpdatesEnabled = true;
    arm.handleMessage(dir.filePath(QStringLiteral("HELLO.DUZ")));
    EXPECT_EQ(arm.solutionFileName, dir.filePath(QStringLiteral("HELLO.DUZ")));
}

TEST_F(ToolsTest, SolutionLinksOpenTheSolutionAndSaySo)
{
    copyExampleTo(dir.path());
    window.reset();
    ARMHalvaneWindow arm(&macros, QString(), true);
    arm.displayUpdatesEnabled = true;
    // The replacement turns the suffix back to lower case, so what is handed over is the plain
    // path of hello.duz, without a scheme in front.
    arm.focusURL(dir.filePath(QStringLiteral("hello.DUZ")).replace(QStringLiteral(".DUZ"), QStringLiteral(".duz")));
    EXPECT_EQ(arm.solutionFileName, dir.filePath(QStringLiteral("hello.duz")));
    EXPECT_EQ(arm.statusBar()->currentMessage(), QStringLiteral("Solution \"hello.duz\" opened"));
    // Closed so that the second link has to open the solution anew and cannot pass on what the
    // first one left open.
    arm.closeSolution();
    // A "project" link names the solution with system macros.
    macros.setMacro(QStringLiteral("ExampleDir"), dir.path(), QString());
    arm.focusURL(QStringLiteral("project://$(ExampleDir)/hello.duz"));
    EXPECT_EQ(arm.solutionFileName, dir.filePath(QStringLiteral("hello.duz")));
}

// Every message text of the log, depth first.
QStringList logTexts(const BuildLogItem *item)
{
    // The item's own text is not included, only those below it, each parent ahead of its children.
    // For a root holding A with child A1, and then B, the result is A, A1, B. An item without
    // children gives an empty list, which ends the recursion. Callers rely on this order when they
    // look at the first and last text.
    QStringList all;
    for (int i = 0; i < item->childCount(); ++i)
        all << item->child(i)->messageText() << logTexts(item->child(i));
    return all;
}

TEST_F(ToolsTest, TheOpenWithMenuOffersTheBuiltInToolsThatApplyToWhatWasClicked)
{
    QStringList names;
    for (Tool *tool : window->tools)
        names << tool->objectName();
    // The order matters beyond this check: the tests here fetch tools by their position in this
    // list, for instance 0 for the disassembler and 8 for the formatter. A tool inserted in the
    // middle shifts those positions.
    EXPECT_EQ(names, QStringList({"Tool.Disassembler", "Tool.CodeEditor", "Tool.BinaryEditor", "Tool.ExternalEditor",
                                  "Tool.SystemWebBrowser", "Tool.Preprocessor", "Tool.ShowDefines",
                                  "Tool.SyntaxChecker", "Tool.CodeFormatter"}));
    // The tools that only hand a file on derive from the internal tool itself.
    for (int i : {0, 1, 2, 3, 4})
        EXPECT_STREQ(window->tools.value(i)->metaObject()->superClass()->className(), "InternalTool")
            << window->tools.value(i)->objectName().toStdString();
    // A type that disassembles, as the ARM window registers for its executables.
    window->fileTypes().add(QStringLiteral("elf"),
                            new FileType(QStringLiteral("Executable"), true, FileType::Disassemble,
                                         FileType::Disassemble, 0, window.get(), nullptr, 0, QString()));
    const QString source = write("main.c", "int main;\n");
    const QString program = write("app.elf", "\x7f" "ELF");
    // An element with neither a parent nor a project. It has a resolved path and so can be edited,
    // but nothing that needs a project can be offered for it.
    std::unique_ptr<ProjectElement> page(new ProjectElement(nullptr, nullptr, QStringLiteral("file")));
    page->setResolvedPath(dir.filePath("index.html"));
    // Returns the names of the enabled tools in list order, with the five characters of "Tool."
    // cut off, so "Tool.CodeEditor" becomes "CodeEditor". Each call also checks that the menu has
    // exactly as many entries, so entries left over from an earlier filling would show up.
    const auto offered = [this] {
        QStringList enabled;
        for (Tool *tool : window->tools)
            if (tool->isEnabled())
                enabled << tool->objectName().mid(5);
        EXPECT_EQ(window->openWithMenu->actions().size(), enabled.size()) << "the menu holds the enabled tools";
        return enabled;
    };
    // The settings are the program's: another test may have named an external editor.
    setSetting("Environment/Project Explorer/External Editor", "");
    const QStringList editors = {"CodeEditor", "BinaryEditor"};
    // One location for each kind of outcome: a source file, a web address, which only a browser
    // can take, a program that exists, and one that does not. The last has the suffix of a
    // disassembling type and still is not offered to the disassembler, as there is no file to
    // read.
    const struct {
        QString location;
        QStringList tools;
    } locations[] = {
        {source, editors + QStringList("SystemWebBrowser")},
        {"https://example.org/manual.html", {"SystemWebBrowser"}},
        {program, QStringList("Disassembler") + editors + QStringList("SystemWebBrowser")},
        {dir.filePath("missing.elf"), editors + QStringList("SystemWebBrowser")},
    };
    for (const auto &c : locations) {
        window->fillOpenWithMenu(Bookmark(c.location, 1, 0, QString(), 1));
        EXPECT_EQ(offered(), c.tools) << c.location.toStdString();
        // The context is either a location or an element. Filling for one clears the other, which
        // is checked here and, the other way round, after the element below.
        EXPECT_EQ(window->contextLocation.url(), c.location);
        EXPECT_EQ(window->contextElement, nullptr);
    }
    window->fillOpenWithMenu(page.get());
    EXPECT_EQ(offered(), editors) << "no browser, preprocessor or disassembly for an element without a project";
    EXPECT_EQ(window->contextElement, page.get());
    EXPECT_TRUE(window->contextLocation.isNull());
    // The cast selects the overload that takes an element.
    window->fillOpenWithMenu(static_cast<ProjectElement *>(nullptr));
    EXPECT_EQ(offered(), QStringList()) << "filling again replaces the entries";

    // Opened from the menu bar, the menu offers the tools for what is current there.
    window->contextLocation = Bookmark(source, 1, 0, QString(), 1);
    emit window->openWithMenu->aboutToShow();
    EXPECT_EQ(offered(), editors + QStringList("SystemWebBrowser"));
    // The location set above is still there at this point. The element takes precedence, and the
    // location is cleared when the menu is filled.
    window->contextElement = page.get();
    emit window->openWithMenu->aboutToShow();
    EXPECT_EQ(offered(), editors);
    EXPECT_TRUE(window->contextLocation.isNull());
    // The window outlives page, which belongs to this test, so the menu is filled for no element
    // before page is destroyed.
    window->fillOpenWithMenu(static_cast<ProjectElement *>(nullptr));

    setSetting("Environment/Project Explorer/External Editor", "/usr/bin/true");
    window->fillOpenWithMenu(Bookmark(source, 1, 0, QString(), 1));
    // Once an external editor is named, its tool takes its place by list order, between the binary
    // editor and the browser, and is not added at the end.
    EXPECT_EQ(offered(), QStringList({"CodeEditor", "BinaryEditor", "ExternalEditor", "SystemWebBrowser"}));
    window->fillOpenWithMenu(static_cast<ProjectElement *>(nullptr));
    setSetting("Environment/Project Explorer/External Editor", "");
}

TEST_F(ToolsTest, TheEditorToolsOpenWhatWasClickedAndTheDisassemblerBringsAnOpenOneForward)
{
    showWindow();
    Tool *code = window->tools.value(1);
    Tool *binary = window->tools.value(2);
    Tool *disassembler = window->tools.value(0);
    ASSERT_TRUE(code && binary && disassembler);
    const QString source = write("edited.c", "int edited;\n");
    const QString image = write("image.bin", "\x01\x02");
    const QString program = write("app.elf", "\x7f" "ELF");
    window->fileTypes().add(QStringLiteral("elf"),
                            new FileType(QStringLiteral("Executable"), true, FileType::Disassemble,
                                         FileType::Disassemble, 0, window.get(), nullptr, 0, QString()));

    code->setBookmark(Bookmark(source, 1, 0, QString(), 1));
    code->execute();
    EXPECT_NE(dynamic_cast<CodeEdit *>(window->findEdit(Path(source))), nullptr);
    binary->setBookmark(Bookmark(image, 1, 0, QString(), 1));
    binary->execute();
    Edit *binaryEdit = window->findEdit(Path(image));
    ASSERT_NE(binaryEdit, nullptr);
    // A cast that yields null shows that the editor found is of another class than CodeEdit.
    EXPECT_EQ(dynamic_cast<CodeEdit *>(binaryEdit), nullptr) << "the binary editor, not the code editor";
    // A file element opens by its path.
    std::unique_ptr<ProjectElement> file(new ProjectElement(nullptr, nullptr, QStringLiteral("file")));
    file->setResolvedPath(write("element.c", "int element;\n"));
    // A tool works on what it was last given, so the element replaces whatever an earlier
    // setBookmark() left.
    code->setElement(file.get(), QStringLiteral("Debug"));
    ASSERT_TRUE(code->isEnabled());
    code->execute();
    EXPECT_NE(window->findEdit(Path(dir.filePath("element.c"))), nullptr);

    // The program already shown is brought forward, not opened a second time.
    code->setBookmark(Bookmark(program, 1, 0, QString(), 1));
    code->execute();
    const int open = window->edits().size();
    // The source is brought to the front first. Otherwise the program's editor would already be
    // the current one, and the final check would hold even if the disassembler did nothing. The
    // change of focus may need the event loop, so both checks wait for it.
    window->focusEdit(window->findEdit(Path(source)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentEdit(false) == window->findEdit(Path(source)); }));
    disassembler->setBookmark(Bookmark(program, 1, 0, QString(), 1));
    ASSERT_TRUE(disassembler->isEnabled());
    disassembler->execute();
    EXPECT_EQ(window->edits().size(), open);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->currentEdit(false) == window->findEdit(Path(program)); }));
}

// A disassembling type that keeps what it was asked to open.
struct RecordingDisassemblyType : FileType {
    RecordingDisassemblyType()
        : FileType(QStringLiteral("Object"), true, FileType::Disassemble, FileType::Disassemble, 0, nullptr, nullptr, 0,
                   QString())
    {
    }
    // Takes the place of a real disassembly: it notes path and element and opens nothing. Both
    // lists grow by one on each call, so entries with the same index belong to the same call.
    void *disassemble(const Path &path, XMLElement *element) override
    {
        opened << path.toString();
        elements << element;
        return nullptr;
    }
    QStringList opened;
    QList<XMLElement *> elements;
};

TEST_F(ToolsTest, TheDisassemblerLetsTheFileTypeOpenWhatNoEditorShows)
{
    // Made before the solution is opened, and asked further down for the active project that a
    // clicked file is opened for.
    auto *explorer = new ProjectWindow(window.get());
    // The smallest solution that serves: one configuration, one project, one file. The source
    // main.c is never written to disk, because only the place of its output matters here.
    window->openSolution(write("dis.duz", "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Dis\" target=\"0\" version=\"2\">"
                                          "<configuration Name=\"Debug\"/><project Name=\"App\">"
                                          "<file file_name=\"main.c\"/></project></solution>\n"),
                         false);
    StandardProjectSystem *system = window->projectSystem();
    ASSERT_TRUE(system && system->solution);
    ProjectElement *file = StandardProjectSystem::findFileByName(system->solution, QStringLiteral("main.c"));
    ASSERT_TRUE(file);
    // The element's output file, as its build would leave it.
    const QString object = system->outputFilePath(file, QStringLiteral("Debug"), true);
    ASSERT_FALSE(object.isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(object).absolutePath()));
    QFile built(object);
    ASSERT_TRUE(built.open(QIODevice::WriteOnly));
    built.write("\x7f" "ELF");
    built.close();
    // Registered under whatever suffix the output turns out to have, so the test does not depend
    // on a particular one. The pointer is kept to read the recorded calls, so the type must live
    // until the last check.
    auto *type = new RecordingDisassemblyType;
    window->fileTypes().add(FileTypes::suffixKey(Path(object)), type);
    Tool *disassembler = window->tools.value(0);
    disassembler->setElement(file, QStringLiteral("Debug"));
    ASSERT_TRUE(disassembler->isEnabled());
    disassembler->execute();
    EXPECT_EQ(type->opened, QStringList(Path(object).toString()));
    EXPECT_EQ(type->elements, QList<XMLElement *>({file})) << "the element goes with its output";

    // The second file gets the same suffix, so the recording type handles it as well. The
    // converted name is a temporary that lasts until the whole statement ends, long enough for
    // write() to use its characters.
    const QString other = write(("other." + QFileInfo(object).suffix()).toLatin1().constData(), "\x7f" "ELF");
    disassembler->setBookmark(Bookmark(other, 1, 0, QString(), 1));
    ASSERT_TRUE(disassembler->isEnabled());
    disassembler->execute();
    EXPECT_EQ(type->opened.value(1), Path(other).toString()) << "a clicked file opens by its path";
    // Checked for null first: value() also returns null when no second call was recorded, and two
    // nulls would compare equal below.
    ASSERT_NE(explorer->activeProjectElement(), nullptr);
    EXPECT_EQ(type->elements.value(1), explorer->activeProjectElement()) << "and for the active project";
    window->closeSolution();
}

TEST_F(ToolsTest, TheBrowserAndExternalEditorToolsHandTheClickedPlaceOn)
{
    // One stand-in program for both: it writes the words it gets, one a line.
    const QString said = dir.filePath("said.txt");
    // The script writes to a .part file and then renames it. The waiting side looks only for the
    // final name, so it never finds a file that is still being written.
    const QString program = write("stand-in.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + said.toUtf8() +
                                                     ".part\" && mv \"" + said.toUtf8() + ".part\" \"" +
                                                     said.toUtf8() + "\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setSetting("Environment/External Web Browser", program);
    setSetting("Environment/Project Explorer/External Editor", program);
    // Waits for the script's file in steps of 20 ms, for about 5 seconds at most, and returns an
    // empty string if it does not come. The file is removed after reading, so the next call waits
    // for the next program and does not see the old answer. trimmed() takes off the line feed
    // after the last word.
    const auto heard = [&] {
        QFile in(said);
        for (int waited = 0; !in.exists() && waited < 5000; waited += 20)
            QTest::qWait(20);
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromUtf8(in.readAll()).trimmed();
        in.remove();
        return text;
    };
    Tool *browser = window->tools.value(4);
    Tool *editor = window->tools.value(3);
    ASSERT_TRUE(browser && editor);
    ASSERT_EQ(browser->objectName(), "Tool.SystemWebBrowser");
    ASSERT_EQ(editor->objectName(), "Tool.ExternalEditor");
    browser->setBookmark(Bookmark("https://example.org/manual.html", 1, 0, QString(), 1));
    browser->execute();
    EXPECT_EQ(heard(), "https://example.org/manual.html");
    // The blank in the name is deliberate. In the address form it may be encoded, so it must be
    // decoded again, and the path must arrive as one word: split at the blank, it would be written
    // as two lines and not match.
    const QString source = write("edit me.c", "int x;\n");
    editor->setBookmark(Bookmark(QUrl::fromLocalFile(source).toString(), 1, 0, QString(), 1));
    editor->execute();
    EXPECT_EQ(heard(), source) << "the address turned into its path";
    setSetting("Environment/External Web Browser", QString());
    setSetting("Environment/Project Explorer/External Editor", "");
}

TEST_F(ToolsTest, TheFormatterIsOfferedForCAndCppSourcesAndHeadersAndOpensTheFileItFormats)
{
    const char *const names[] = {"main.c", "app.cpp", "lib.h", "start.s", "notes.txt"};
    QByteArray files;
    for (const char *name : names) {
        write(name, "int  x ;\n");
        files += QByteArray("<file file_name=\"") + name + "\"/>";
    }
    // The formatter and the language server are the installation's.
    const InstallationInUse installation;
    window->openSolution(write("fmt.duz", "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Fmt\" target=\"0\" version=\"2\">"
                                          "<configuration Name=\"Debug\"/><project Name=\"App\">" + files +
                                              "</project></solution>\n"),
                         false);
    StandardProjectSystem *system = window->projectSystem();
    ASSERT_TRUE(system && system->solution);
    auto *formatter = qobject_cast<CodeFormatterTool *>(window->tools.value(8));
    ASSERT_TRUE(formatter);
    // Whatever asks during the test is named in the failure.
    QStringList asked;
    // A modal dialog would hold up the test until someone answered it. This closes one that
    // appears and notes its class and title, so the last check can say what it was.
    ModalSteps anyQuestion({[&asked](QWidget *shown) {
        asked << shown->metaObject()->className() + QString("|") + shown->windowTitle();
        shown->close();
    }});
    // Runs parallel to names: C, C++ and header files are offered the formatter, the assembler
    // source and the text file are not.
    const bool offered[] = {true, true, true, false, false};
    for (int i = 0; i < int(std::size(names)); ++i) {
        ProjectElement *file = StandardProjectSystem::findFileByName(system->solution, QString::fromLatin1(names[i]));
        ASSERT_TRUE(file) << names[i];
        formatter->setElement(file, QStringLiteral("Debug"));
        EXPECT_EQ(formatter->isEnabled(), offered[i]) << names[i];
    }
    // The loop left the tool on notes.txt, for which it is disabled, so it is pointed back at
    // main.c.
    formatter->setElement(StandardProjectSystem::findFileByName(system->solution, QStringLiteral("main.c")),
                          QStringLiteral("Debug"));
    EXPECT_TRUE(QFileInfo::exists(CorvelWindow::clangFormatStylePath()))
        << "a new user's window writes the style file the formatter is pointed at";
    // With the folder's style (none, so LLVM's), and once the language server that this fixture
    // cannot start has given up, by the editor's own formatter.
    setSetting("Text Editor/Use .clang-format File", "Yes");
    // Opened before the formatter runs, so that its pointer can be compared afterwards: the tool
    // has to use this editor and not open another.
    CodeEdit *formatted = window->openTextFile(Path(dir.filePath("main.c")), 1);
    ASSERT_NE(formatted, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([formatted] {
        const LanguageServerDocument *served = formatted->languageServerDocument();
        return !served || !served->serverRunning();
    }));
    formatter->execute();
    EXPECT_EQ(window->findEdit(Path(dir.filePath("main.c"))), formatted);
    // It runs beside the event loop; its result replaces the editor's text.
    const bool done = QTest::qWaitFor([formatted] { return formatted->text() == "int x;\n"; });
    EXPECT_TRUE(done) << formatted->text().toStdString();
    // The formatted text has not been written to disk. Marking it as saved keeps the closing of
    // the solution from asking about unsaved changes.
    formatted->markSaved();
    window->closeSolution();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(' ').toStdString();
}

TEST_F(ToolsTest, FormatterErrorsGoToTheCodeFormattersPageOnceItHasOne)
{
    EXPECT_EQ(window->codeFormatterLog(), nullptr);
    // Reported while the formatter has no page yet. The call must cope with that, and its text
    // must not turn up later: the list at the end holds the second message alone.
    CodeEditHost::current().addBuildLogError(QStringLiteral("before any format run"));
    auto *formatter = qobject_cast<CodeFormatterTool *>(window->tools.value(8));
    ASSERT_TRUE(formatter);
    // Creates the page without running the formatter, so the log holds only what this test
    // reports.
    formatter->prepareOutput();
    BuildLog *log = window->codeFormatterLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log, formatter->outputLog());
    CodeEditHost::current().addBuildLogError(QStringLiteral("clang-format: invalid style"));
    EXPECT_EQ(logTexts(log->root()), QStringList("clang-format: invalid style"));
}

// The file a tool writes opens in a new untitled editor; the next run reloads that editor.
TEST_F(ToolsTest, AnExternalToolsOutputFileOpensInAnEditorAndTheNextRunReloadsIt)
{
    const QString input = write("data.txt", "first\n");
    QObject owner;
    // The command merely copies its input to its output, so the text in the editor tells which
    // state of data.txt the run has seen.
    auto *tool = new ExternalTool(QPixmap(), &owner, "Tool.Copy", "Copying", "cp $(InputPath) $(OutputPath)", "",
                                  "$(InputBaseName).out");
    tool->setBookmark(Bookmark(input, 1, 0, QString(), 1));
    const int before = window->codeEdits().size();
    // The new editor is looked for right after the call, without waiting, so execute() has to have
    // finished the command and opened the output by the time it returns.
    tool->execute();
    ASSERT_EQ(window->codeEdits().size(), before + 1);
    CodeEdit *shown = window->codeEdits().last();
    EXPECT_EQ(shown->text(), "first\n");

    write("data.txt", "second\n");
    tool->execute();
    EXPECT_EQ(window->codeEdits().size(), before + 1) << "no second editor";
    // The pointer is the one from the first run, so this shows that the same editor was loaded
    // again, beyond the number of editors staying the same.
    EXPECT_EQ(shown->text(), "second\n");
}

TEST_F(ToolsTest, TheSyntaxCheckersAndThePreprocessorRunOnAProjectFile)
{
    copyExampleTo(dir.path());
    window.reset();
    // First without the installation's toolchain, whose commands then cannot start.
    for (const bool toolchain : {false, true}) {
        // Declared ahead of the window, and so destroyed after it at the end of each pass. The
        // installation is thus in place for the window's whole life, and the first pass leaves it
        // empty.
        std::optional<InstallationInUse> installation;
        if (toolchain)
            installation.emplace();
        ARMHalvaneWindow arm(&macros, QString(), true);
        arm.displayUpdatesEnabled = true;
        arm.openSolution(dir.filePath(QStringLiteral("hello.duz")), true);
        StandardProjectSystem *system = arm.projectSystem();
        ASSERT_TRUE(system && system->solution);
        ProjectElement *file = StandardProjectSystem::findFileByName(system->solution, QStringLiteral("main.c"));
        ASSERT_TRUE(file);
        auto *checker = qobject_cast<InternalBuildTool *>(arm.tools.value(7));
        ASSERT_TRUE(checker);
        arm.runSyntaxCheckers(file);
        ASSERT_TRUE(checker->outputLog());
        // The log is read straight after the run, without waiting. The depth-first order puts the
        // group's heading first and the closing line last, with the files between.
        const QStringList texts = logTexts(checker->outputLog()->root());
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), "Checking Syntax");
        EXPECT_TRUE(texts.contains("Checking Syntax main.c")) << texts.join('\n').toStdString();
        EXPECT_EQ(texts.last(), "Finished Checking Syntax");
        // Over a project, each checked file moves the run's group on by one.
        ProjectElement *project = StandardProjectSystem::projectOf(file);
        ASSERT_TRUE(project);
        arm.runSyntaxCheckers(project);
        // The project's run is the first entry under the root, where the single file's run was
        // before, so a new run starts the page afresh.
        BuildLogItem *run = checker->outputLog()->root()->child(0);
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->messageText().startsWith("Checking Syntax '")) << run->messageText().toStdString();
        // This holds in both passes. A file whose checker cannot even be started still counts as a
        // finished step, so the progress reaches its total without a toolchain too.
        EXPECT_EQ(run->totalSteps, 2);
        EXPECT_EQ(run->doneSteps, 2) << "main.c and counter.cpp";

        // The preprocessor's output of the same file opens in a code editor; a failed step opens nothing.
        Tool *preprocessor = arm.tools.value(5);
        // The same file as a bookmark and as an element: only the element makes the tool
        // available, so the kind of target decides and not the file.
        preprocessor->setBookmark(Bookmark(file->fileName(QStringLiteral("Debug")), 1, 0, QString(), 1));
        EXPECT_FALSE(preprocessor->isEnabled()) << "never for a file opened from disk";
        preprocessor->setElement(file, arm.buildConfiguration());
        ASSERT_TRUE(preprocessor->isEnabled());
        preprocessor->activate();
        // The window is new in each pass and the steps before open no editor, so what is found
        // here comes from the preprocessor.
        QStringList opened;
        for (CodeEdit *edit : arm.codeEdits())
            opened << edit->filePath().fileName();
        const QString buildLog = logTexts(arm.buildLog->root()).join('\n');
        EXPECT_EQ(opened.size(), toolchain ? 1 : 0) << buildLog.toStdString();
        // The build log is the process's one: this run's step is its last.
        EXPECT_EQ(buildLog.section("Preprocessing main.c", -1).contains("Error starting process"), !toolchain)
            << buildLog.toStdString();
        if (!toolchain)
            continue;
        // The editor shows a file named after the source but not the source itself, which would
        // also have satisfied a count of one.
        EXPECT_TRUE(opened.value(0).startsWith("main")) << opened.join(' ').toStdString();
        EXPECT_NE(opened.value(0), "main.c");
        CodeEdit *output = arm.codeEdits().value(0);
        ASSERT_TRUE(output);
        // A second run over a changed source reloads the open output rather than opening another.
        const QString source = system->getAbsoluteFilePath(file, arm.buildConfiguration());
        // An added declaration passes through the preprocessor unchanged, so finding it in the
        // output proves that the second run read the new text. The same QFile is opened again
        // further down to add the failing line.
        QFile changed(source);
        ASSERT_TRUE(changed.open(QIODevice::Append));
        changed.write("int added_by_the_test;\n");
        changed.close();
        // As the menu that offers it again: an opened editor retargets the tools.
        preprocessor->setElement(file, arm.buildConfiguration());
        preprocessor->activate();
        EXPECT_EQ(arm.codeEdits().size(), 1);
        EXPECT_TRUE(output->text().contains("added_by_the_test"));

        // The defines take the same output file, so its editor now shows the toolchain's macros.
        Tool *defines = arm.tools.value(6);
        defines->setElement(file, arm.buildConfiguration());
        ASSERT_TRUE(defines->isEnabled());
        defines->activate();
        EXPECT_EQ(arm.codeEdits().size(), 1);
        // The blank after the name is part of the search, so longer macro names that merely begin
        // with __ARM_ARCH do not count.
        EXPECT_TRUE(output->text().contains("#define __ARM_ARCH ")) << output->text().left(400).toStdString();
        EXPECT_FALSE(output->text().contains("added_by_the_test")) << "macros, not the preprocessed text";

        // A step that fails leaves no partial output, and the editor keeps what it showed.
        ASSERT_TRUE(changed.open(QIODevice::Append));
        // An include that cannot be found makes the preprocessor fail. The source stays otherwise
        // usable, so the failure comes from the step itself and not from a program that does not
        // start.
        changed.write("#include \"no_such_header.h\"\n");
        changed.close();
        preprocessor->setElement(file, arm.buildConfiguration());
        preprocessor->activate();
        // The editor still carries the path of the output, although the file there is gone after
        // the failed step. Its text is still the macro list from the run before.
        EXPECT_FALSE(QFileInfo::exists(output->filePath().toString()));
        EXPECT_TRUE(output->text().contains("#define __ARM_ARCH "));
        // Steps are added at the end of the shared log, so the newest is the root's last child.
        const BuildLogItem *failedStep = arm.buildLog->root()->child(arm.buildLog->root()->childCount() - 1);
        ASSERT_TRUE(failedStep);
        EXPECT_EQ(failedStep->messageText(), "Preprocessing main.c");
        // The pieces are joined without a separator, so the header's name is found even where the
        // log divides a line into several pieces.
        QString written;
        for (const auto &line : arm.buildLog->textLines())
            written += line.text;
        EXPECT_TRUE(written.contains("no_such_header.h")) << "the failure is in the build log";
    }
}

} // namespace
