// Debug source locations in the ARM window: where a source path the debugger names is found
// locally (file map, absolute path, solution folder, root rules, search paths, the user), the
// debugger's name of a local file, the execution point and the focus, data tips, and the
// search-path dialog.
#include "DebugWindowFixture.h"

#include <debug/DebugSearchPathDialog.h>
#include <debug/PathMapEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/q3/Q3ListViewItem.h>
#include <settings/SimplePropertyValue.h>

#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QLineEdit>
#include <QTimer>

#include <functional>

#include <FileDialogAnswer.h>

class DebugSourcesTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        arm->askLocateSource = [this](const QString &caption, const QString &) {
            prompts << caption;
            return chosen;
        };
        arm->askIgnoreSource = [this](const QString &) { return ignore; };
    }
    QString file(const QString &relative, const QByteArray &text = "x\n")
    {
        const QString path = folder.path() + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        writeWholeFile(path, text);
        return path;
    }

    QTemporaryDir folder;
    QStringList prompts;
    QString chosen;
    bool ignore = false;
};

// Hands the search-path dialog, once it shows, to the answer, which closes it.
void answerSearchPathDialog(std::function<void(DebugSearchPathDialog *)> answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<DebugSearchPathDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            answer(dialog);
        }
    });
    poll->start(10);
}

TEST_F(DebugSourcesTest, SearchPathAndFileMapTexts)
{
    arm->setDebugSearchPath({""});
    EXPECT_TRUE(arm->debugSearchPath().isEmpty());
    arm->setDebugSearchPath({"", ""});
    EXPECT_EQ(arm->debugSearchPath(), (QStringList{"", ""}));
    arm->setDebugSearchFileMap({"/b/s/a.c", "/l/s/a.c", "/odd.c"});
    EXPECT_EQ(arm->debugSearchFileMap(), (QStringList{"/b/s/a.c", "/l/s/a.c"}));
    // Scripts and the session reach both lists through the window's slots of these names.
    QStringList path, map;
    ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), "debugSearchPath", Q_RETURN_ARG(QStringList, path)));
    ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), "debugSearchFileMap", Q_RETURN_ARG(QStringList, map)));
    EXPECT_EQ(path, (QStringList{"", ""}));
    EXPECT_EQ(map, (QStringList{"/b/s/a.c", "/l/s/a.c"}));
}

TEST_F(DebugSourcesTest, TheOrderInWhichASourceFileIsLookedFor)
{
    const QString absolute = file("elsewhere/a.c");
    // An absolute path that exists is taken as it is, before the search paths.
    arm->setDebugSearchPath({folder.path() + "/search"});
    file("search/a.c");
    EXPECT_EQ(arm->findSourceFile(Path(absolute), true), Path(absolute));
    // A relative path is tried in the solution's folder before the search paths.
    file("search/app/main.c");
    EXPECT_EQ(arm->findSourceFile(Path("app/main.c"), true), Path(sourceFolder() + "app/main.c"));
    // In a search folder the whole relative path comes before the bare file name.
    file("search/sub/x.c");
    file("search/x.c");
    EXPECT_EQ(arm->findSourceFile(Path("sub/x.c"), true), Path(folder.path() + "/search/sub/x.c"));
    EXPECT_EQ(arm->findSourceFile(Path("gone/x.c"), true), Path(folder.path() + "/search/x.c"));
    // The global search path comes after the session's.
    arm->setDebugSearchPath({});
    setSetting("Environment/Debugger/Source Path", folder.path() + "/search");
    EXPECT_EQ(arm->findSourceFile(Path("sub/x.c"), true), Path(folder.path() + "/search/sub/x.c"));
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(DebugSourcesTest, PairsRootRulesAndTheIgnoredFiles)
{
    const QString local = file("home/app/main.c");
    file("home/lib/x.c");
    arm->setDebugSearchFileMap({"/build/src/app/main.c", local});
    EXPECT_EQ(arm->findSourceFile(Path("/build/src/app/main.c"), true), Path(local));
    // Matching roots carry the pair's folders over to the other files, which join the map.
    EXPECT_EQ(arm->findSourceFile(Path("/build/src/lib/x.c"), true), Path(folder.path() + "/home/lib/x.c"));
    EXPECT_TRUE(arm->debugSearchFileMap().contains("/build/src/lib/x.c"));
    arm->searchPathFlag = false;
    EXPECT_FALSE(arm->findSourceFile(Path("/build/src/lib/y.c"), false).exists());
    // A file the user chose to ignore answers empty at once, without searching or asking.
    arm->setDebugSearchFileMap({"/build/ignored.c", ""});
    EXPECT_TRUE(arm->findSourceFile(Path("/build/ignored.c"), true).isEmpty());
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(DebugSourcesTest, AFileThatCannotBeFoundIsOfferedToTheUser)
{
    const QString local = file("mine/src/lost.c");
    chosen = local;
    EXPECT_EQ(arm->findSourceFile(Path("/far/src/lost.c"), true), Path(local));
    EXPECT_EQ(prompts, QStringList{"Locate /far/src/lost.c"});
    // The answer is remembered, with the rule it gives.
    EXPECT_EQ(arm->findSourceFile(Path("/far/src/lost.c"), true), Path(local));
    EXPECT_EQ(prompts.size(), 1);

    // Cancelled and then ignored: later requests answer empty without asking.
    chosen.clear();
    ignore = true;
    EXPECT_FALSE(arm->findSourceFile(Path("/nowhere/a.c"), true).exists());
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_TRUE(arm->findSourceFile(Path("/nowhere/a.c"), true).isEmpty());
    EXPECT_EQ(prompts.size(), 2);

    // Without asking once prompts are suppressed; the file is searched again next time.
    arm->skipLocateSourcePrompt->setValue(true);
    EXPECT_FALSE(arm->findSourceFile(Path("/nowhere/b.c"), true).exists());
    EXPECT_FALSE(arm->findSourceFile(Path("/nowhere/b.c"), true).exists());
    EXPECT_EQ(prompts.size(), 2);
    arm->skipLocateSourcePrompt->setValue(false);

    // A request made while the prompt is open gets no prompt of its own.
    arm->askLocateSource = [this](const QString &caption, const QString &) {
        prompts << caption;
        arm->findSourceFile(Path("/nowhere/inner.c"), true);
        return QString();
    };
    ignore = false;
    arm->findSourceFile(Path("/nowhere/outer.c"), true);
    EXPECT_EQ(prompts.size(), 3);
}

TEST_F(DebugSourcesTest, TheDebuggersNameOfALocalFile)
{
    EXPECT_EQ(arm->mapDebugFilePath(Path("disassembly")), qMakePair(QString(), Path()));
    // Without a session the file map is searched by its local paths.
    arm->setDebugSearchFileMap({"/build/a.c", "/home/a.c"});
    EXPECT_EQ(arm->mapDebugFilePath(Path("/home/a.c")).second, Path("/build/a.c"));
    arm->clearSourceCaches();

    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const Path main(sourceFolder() + "app/main.c");
    const QPair<QString, Path> mapped = arm->mapDebugFilePath(main);
    EXPECT_TRUE(mapped.first.endsWith("Hello.elf")) << mapped.first.toStdString();
    EXPECT_EQ(mapped.second, main);
    // A source that several programs use is taken for the program located last.
    arm->sourcePathSubstitutions.insert(main, qMakePair(QString("Other.elf"), main));
    arm->lastLocatedFile = "Last.elf";
    EXPECT_EQ(arm->mapDebugFilePath(main).first, "Last.elf");
}

TEST_F(DebugSourcesTest, LocatingThePCKeepsTheFocusAndAFrameTakesIt)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const DebuggerLocation at = here();
    auto *other = new QLineEdit(arm.get());
    other->show();
    other->setFocus();
    QApplication::processEvents();
    arm->locateToPC(at.pc);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(editorOf("app/main.c")->locatedLine(), at.line - 1);
    EXPECT_TRUE(arm->autoFocus);
    EXPECT_TRUE(arm->displayEnabled());

    // Show Next Statement rebuilds the frames that locating the address replaced by one.
    arm->debugShowNextClicked();
    other->setFocus();
    arm->locateEditor(arm->debugger()->frame(0));
    EXPECT_EQ(QApplication::focusWidget(), editorOf("app/main.c"));
    EXPECT_EQ(arm->lastLocatedFile, at.programFile);

    // An editor with unsaved changes is not marked: its lines may not be the program's.
    CodeEdit *main = editorOf("app/main.c");
    main->insertTextAtCaret("// changed\n");
    ASSERT_TRUE(main->isModified());
    arm->locateEditor(arm->debugger()->frame(0));
    EXPECT_EQ(main->locatedLine(), -1);
}

TEST_F(DebugSourcesTest, DataTipsWhileStopped)
{
    setSetting("Environment/Debugger/Show Data Tips", "Yes");
    setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
    CodeEdit *main = arm->openTextFile(Path(sourceFolder() + "app/main.c"));
    ASSERT_NE(main, nullptr);
    arm->dataTipRequested(main, 11, "6*7");
    EXPECT_TRUE(main->tipText.isEmpty()) << "not debugging";
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    arm->dataTipRequested(main, 11, "6*7");
    EXPECT_EQ(main->tipText, "  6*7 = 42  ");
    main->tipText.clear();
    arm->dataTipRequested(main, 11, "6*");
    EXPECT_TRUE(main->tipText.isEmpty()) << "an expression that does not parse gets no tip";
    setSetting("Environment/Debugger/Extended Tooltip Display Mode/Hexadecimal", "Yes");
    arm->dataTipRequested(main, 11, "6*7");
    EXPECT_TRUE(main->tipText.startsWith("<center><b>&nbsp;&nbsp;&nbsp;<u>6*7</u>")) << main->tipText.toStdString();
    EXPECT_TRUE(main->tipText.contains("<tr><td align=\"right\"><b>Hexadecimal:&nbsp;</b></td><td>"));
    main->tipText.clear();
    setSetting("Environment/Debugger/Show Data Tips", "No");
    arm->dataTipRequested(main, 11, "6*7");
    EXPECT_TRUE(main->tipText.isEmpty());
}

TEST_F(DebugSourcesTest, AProgramWhoseSourcesMovedIsFollowedToTheirNewFolder)
{
    // Built in one folder, then its sources move to another; the program still names the first.
    const QString built = folder.path() + "/old", moved = folder.path() + "/new";
    copyExampleTo(built);
    const ToolResult result = runTool("tembrel", {built + "/hello.duz", "-config", "Debug"}, folder.path());
    ASSERT_TRUE(QFile::exists(built + "/app/Hello Debug/Hello.elf")) << (result.out + result.err).toStdString();
    for (const char *source : {"app/main.c", "app/counter.cpp", "format/format.c", "format/format.h"}) {
        QDir().mkpath(QFileInfo(moved + "/" + source).path());
        ASSERT_TRUE(QFile::rename(built + "/" + source, moved + "/" + source)) << source;
    }
    QFile::remove(CorvelWindow::sessionFileName(built + "/hello.duz"));
    arm->openSolution(built + "/hello.duz", true);
    arm->setActiveProject("Hello");
    arm->updateDebugActions();
    chosen = moved + "/app/main.c";
    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << arm->corvelStatusBar->currentMessage().toStdString();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].endsWith("/old/app/main.c")) << prompts[0].toStdString();
    CodeEdit *editor = nullptr;
    for (CodeEdit *each : arm->codeEdits())
        if (each->filePath() == Path(chosen))
            editor = each;
    ASSERT_TRUE(editor) << "the editor opens the moved file";
    EXPECT_EQ(editor->locatedLine(), here().line - 1);
    // The answer maps the old folder to the new one: the other sources follow without asking.
    answerSearchPathDialog([&](DebugSearchPathDialog *dialog) {
        QStringList rows;
        for (Q3ListViewItem *item = dialog->pathMapEdit()->firstChild(); item; item = item->nextSibling())
            rows << item->text(0) + " " + item->text(2);
        EXPECT_TRUE(rows.contains(built + " " + moved)) << rows.join('\n').toStdString();
        dialog->accept();
    });
    arm->debugEditSearchPaths();
    EXPECT_EQ(arm->findSourceFile(Path(built + "/format/format.c"), true), Path(moved + "/format/format.c"));
    EXPECT_EQ(prompts.size(), 1);
    saveWindowScreenshot(arm.get());
}

TEST_F(DebugSourcesTest, SymbolsOfAFileAreLoadedAtTheAddressGivenAndUnloaded)
{
    const QString extra = folder.path() + "/extra.elf";
    ASSERT_TRUE(QFile::copy(sourceFolder() + "app/Hello Debug/Hello.elf", extra));
    // Answers the file dialog with the file and then, when asked, the address box with the text.
    auto answer = [this, extra](const QString &address) {
        auto *poll = new QTimer(arm.get());
        QObject::connect(poll, &QTimer::timeout, [poll, extra, address] {
            QWidget *shown = QApplication::activeModalWidget();
            if (auto *files = qobject_cast<QFileDialog *>(shown)) {
                enterFileName(files, extra);
                static_cast<QDialog *>(files)->accept();
            } else if (auto *input = qobject_cast<QInputDialog *>(shown)) {
                EXPECT_EQ(input->labelText(), "Enter Load Address");
                input->setTextValue(address);
                input->accept();
                poll->deleteLater();
            }
        });
        poll->start(10);
        return poll;
    };
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    auto loaded = [this, &extra] { return arm->debugger()->loadedFiles().contains(extra); };

    QPointer<QTimer> poll = answer("6*");
    arm->debugLoadSymbols();
    EXPECT_FALSE(loaded()) << "an address that does not parse loads nothing";
    EXPECT_FALSE(arm->corvelStatusBar->currentMessage().isEmpty()) << "the parser's message is shown";

    poll = answer("0x100");
    arm->debugLoadSymbols();
    EXPECT_TRUE(loaded());
    poll = answer(QString());
    arm->debugUnLoadSymbols();
    EXPECT_FALSE(loaded());
    delete poll;
}

// Auto step stops at every line; a source that is not on this machine (a library's) is shown in the
// disassembly without a question each time, and is asked for again once stepping ends.
TEST_F(DebugSourcesTest, AutoSteppingIntoCodeWithoutItsSourceAsksNothing)
{
    const Path missing("/build/newlib-abc/newlib/libc/stdio/puts.c");
    arm->autoStep = true;
    EXPECT_FALSE(arm->findSourceFile(missing, true).exists());
    arm->autoStep = false;
    EXPECT_EQ(prompts, QStringList());
    arm->findSourceFile(missing, true);
    EXPECT_EQ(prompts.size(), 1) << "nothing was recorded for the file meanwhile";
}
