// What the editors ask of the main window: dropped files open beside the editor, a Ctrl+click on
// a symbol sends the window's definition request, and the context menu follows the window's
// debugger and solution.
#include "MainWindowFixture.h"

#include <base/core/Path.h>
#include <editor/buffer/CodeEditLineAnnotation.h>
#include <editor/input/CodeEditHost.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/clipboard/ClipboardToolButton.h>
#include <gui/groups/FileAction.h>
#include <gui/groups/ShellHost.h>
#include <gui/groups/WindowGroup.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

class EditorHostTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showWindow();
        edit = window->openTextFile(Path(writeTestFile(work, "a.c", "int f(void);\nint g = f();\n")));
        ASSERT_NE(edit, nullptr);
        // Lets the pending layout and show events run, since the tests turn text positions into
        // pixels.
        QApplication::processEvents();
    }
    // The middle of the character cell at a position, in the first view's coordinates.
    QPoint at(int line, int column)
    {
        // Adding one after the cut to a whole number puts x just inside the cell, never in the one
        // before it. The row is taken relative to the top line, so the point stays right when the
        // view is scrolled.
        const CodeEditViewPosition v = edit->bufferToViewPosition({line, column});
        return {int(edit->viewPositionX(v, nullptr)) + 1, edit->rowOffset(v.row, edit->topLine()) + edit->lineHeight / 2};
    }
    // A file that cannot be opened gives an empty result, so a caller can poll for one that
    // another process has yet to create.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Flattens the menu: a submenu's entries follow the entry that opens it, at any depth, so a
    // single contains() also covers nested entries.
    static QStringList texts(const QMenu *menu)
    {
        QStringList list;
        for (QAction *action : menu->actions()) {
            list << action->text();
            if (action->menu())
                list << texts(action->menu());
        }
        return list;
    }

    QTemporaryDir work;
    CodeEdit *edit = nullptr;
};

} // namespace

TEST_F(EditorHostTest, TheWindowIsTheEditorsHostWhileItLives)
{
    EXPECT_NE(dynamic_cast<CodeEditHost *>(&CodeEditHost::current()), nullptr);
    EXPECT_TRUE(CodeEditHost::current().usesCParser(*edit));
    EXPECT_FALSE(CodeEditHost::current().hasCurrentDebugger()) << "the host window debugs nothing";
    EXPECT_TRUE(CodeEditHost::current().projectNames().isEmpty()) << "no solution is open";
    // The address is kept for comparison and is not followed after the window is gone.
    CodeEditHost *host = &CodeEditHost::current();
    window.reset();
    EXPECT_NE(&CodeEditHost::current(), host) << "a closed window answers no editor";
}

TEST_F(EditorHostTest, CopiedAndCutTextsEnterTheClipboardRing)
{
    clipboardRingWindow = new ClipboardRingWindow(window.get(), "$ide_clipboard_ring");
    edit->setCaretPosition({0, 0});
    edit->copyLines();
    edit->setCaretPosition({1, 0});
    edit->cutLines();
    QStringList entries;
    for (const ClipboardToolButton *button : clipboardRingWindow->fragmentButtons())
        entries << button->entryText();
    // With no selection, copy and cut take the caret's whole line with its line end. The buttons
    // list the older text first, while the current fragment is the latest one.
    EXPECT_EQ(entries, QStringList({"int f(void);\n", "int g = f();\n"}));
    EXPECT_EQ(clipboardRingWindow->currentFragmentText(), "int g = f();\n");
}

TEST_F(EditorHostTest, DroppedFilesOpenInTheEditorsGroup)
{
    const QString header = writeTestFile(work, "b.h", "int f(void);\n");
    QMimeData files;
    // One local file and one web address: two editors at the end, the first and the header's, show
    // that the web address was passed over.
    files.setUrls({QUrl::fromLocalFile(header), QUrl("https://example.org/c.c")});
    const QPoint inside = edit->view(0)->mapTo(edit, at(0, 0));
    // The enter event goes first, as in a real drag, so that the editor can accept the files
    // before the drop arrives.
    QDragEnterEvent enter(inside, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(inside, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
    CodeEdit *opened = window->findCodeEdit(Path(header), 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(window->windowGroupOf(opened), window->windowGroupOf(edit));
    EXPECT_EQ(window->codeEdits().size(), 2) << "only local files open";
    EXPECT_EQ(edit->bufferText(), "int f(void);\nint g = f();\n") << "a file drop inserts no text";
}

TEST_F(EditorHostTest, FilesDroppedOnAGroupAndFileActionsOpenInTheWindow)
{
    WindowGroup *group = window->windowGroupOf(edit);
    ASSERT_NE(group, nullptr);
    const QString header = writeTestFile(work, "b.h", "int f(void);\n");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(header)});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(group, &enter);
    QDropEvent drop(QPoint(2, 2), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(group, &drop);
    EXPECT_TRUE(drop.isAccepted());
    CodeEdit *opened = window->findCodeEdit(Path(header), 0);
    ASSERT_NE(opened, nullptr) << "a dropped file opens in a text editor";
    EXPECT_EQ(window->windowGroupOf(opened), group);

    const QString source = writeTestFile(work, "c.c", "int c;\n");
    // The two ways of opening, by file type here and by an explicit choice of the text editor
    // below, must both end in an editor of this window.
    FileAction(window.get(), QFileInfo(source), "open").open();
    EXPECT_NE(window->findCodeEdit(Path(source), 0), nullptr) << "opened with its file type's handler";
    const QString notes = writeTestFile(work, "notes.txt", "x\n");
    FileAction(window.get(), QFileInfo(notes), "text").openWithTextEditor();
    EXPECT_NE(window->findCodeEdit(Path(notes), 0), nullptr);
}

TEST_F(EditorHostTest, CtrlClickOnASymbolSendsTheWindowsDefinitionRequest)
{
    const QString input = work.filePath("server-input");
    auto *server = new LanguageServer::Server("/bin/sh", {"-c", QString("exec cat > '%1'").arg(input)});
    window->languageServers.insert(1, server);
    ASSERT_TRUE(server->initialize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->processState() == QProcess::Running; }, 10000));
    // The link is placed by hand because this server sends nothing back. It covers the one
    // character f at column 8, where the click lands.
    edit->lines.line(1)->addAnnotation(new CodeEditLineParserLinkAnnotation(8, 1, QUrl("symbol:f")));
    // Zeroed first, so that a positive value afterwards belongs to this click.
    window->pendingDefinitionRequest = 0;
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::ControlModifier, at(1, 8));
    EXPECT_GT(window->pendingDefinitionRequest, 0);
    QByteArray text;
    // The request travels through another process, so the file is polled for up to ten seconds.
    // The last content read stays in text for the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (text = fileBytes(input)).contains("textDocument/definition"); }, 10000));
    EXPECT_TRUE(text.contains("\"line\":1")) << text.constData();
    EXPECT_TRUE(text.contains("\"character\":8")) << text.constData();
    EXPECT_TRUE(text.contains("a.c")) << text.constData();
}

TEST_F(EditorHostTest, TheContextMenuHasNoDebugOrProjectEntriesWithoutASessionOrSolution)
{
    edit->setCaretPosition({1, 8});
    // The caller owns the menu it gets, and the pointer deletes it when the test ends.
    const std::unique_ptr<QMenu> menu(edit->createContextMenu());
    const QStringList list = texts(menu.get());
    EXPECT_FALSE(list.contains("Edit Breakpoint...")) << "no debugger";
    EXPECT_FALSE(list.contains("Go To Disassembly")) << "not debugging";
    EXPECT_FALSE(list.contains("&Add File to Project")) << "no solution";
}

TEST_F(EditorHostTest, TheMarginMenuIsTheWindowsDefinitionWithItsFirstEntryActiveAndNoKeysShown)
{
    GUIBuilder builder(nullptr);
    ASSERT_TRUE(builder.loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
    // A margin to click in: the icon gutter.
    setSetting("Text Editor/Icon Gutter", "Yes");
    edit->updateFromSetting();
    // The click below is at x = 2, so a narrower margin would put it in the text area.
    ASSERT_GT(edit->leftMargin(), 2);
    QStringList shown;
    bool firstActive = false, keysShown = false;
    // The menu runs its own event loop inside sendEvent, so it has to be inspected by a timer
    // started beforehand. The findings go into local variables and are checked once the menu has
    // closed.
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            keysShown |= !action->shortcut().isEmpty();
        }
        firstActive = menu->activeAction() && menu->activeAction() == menu->actions().value(0);
        menu->close();
    });
    // A fallback: if the first timer finds no menu because it opens late, this one closes it, and
    // the test fails on the empty list instead of hanging.
    QTimer::singleShot(3000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    const QPoint inMargin(2, at(0, 0).y());
    // The point is in the view's coordinates, but the event goes to the editor, so it is mapped
    // once to the editor and once to the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit->view(0)->mapTo(edit, inMargin),
                            edit->view(0)->mapToGlobal(inMargin));
    QApplication::sendEvent(edit, &event);
    // The separator counts as an entry: three entries, the separator at index 3, then three more.
    ASSERT_EQ(shown.size(), 7) << shown.join('|').toStdString();
    EXPECT_EQ(shown.indexOf("-"), 3) << "breakpoints and bookmarks, then the folds";
    EXPECT_TRUE(firstActive);
    EXPECT_FALSE(keysShown);
    EXPECT_EQ(edit->openContextMenu(), nullptr) << "the margin menu is not the text-area menu";
}

TEST_F(EditorHostTest, EditorsSeeTheDepthOfTheWindowsCountedWaits)
{
    ASSERT_TRUE(CodeEdit::operationDepth);
    // Starts at -1, so that a call that never ran is told apart from a depth of 0.
    int depth = -1;
    bool processing = false;
    // Queued, so the call runs when the counted wait below dispatches events and sees the depth
    // from inside it. Called directly, it would see the depth before the wait.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            depth = CodeEdit::operationDepth();
            processing = window->isProcessingEvents();
        },
        Qt::QueuedConnection);
    window->processEventsCounted();
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(processing);
    // The count must come back down, or editors would go on believing that an operation is under
    // way.
    EXPECT_EQ(CodeEdit::operationDepth(), 0);
    EXPECT_FALSE(window->isProcessingEvents());
}

TEST_F(EditorHostTest, AChosenTemplateLandsAtTheCurrentEditorsCaretAsOneUndoStep)
{
    const QString before = edit->text();
    edit->setFocus();
    edit->setSelection({{1, 0}, {1, 3}});
    // Moving the caret after selecting "int" matters: the expected text still has that word, so
    // the template is inserted before it and does not replace it.
    edit->setCaretPosition({1, 0});
    ShellHost::current()->insertTemplate("go(|);\n");
    EXPECT_TRUE(edit->text().contains("go();\nint g = f();")) << edit->text().toStdString();
    // The bar marks the caret and is not inserted. "go(" is three characters long, so from column
    // 0 the caret ends at column 3.
    EXPECT_EQ(edit->caretPosition(), (CodeEditBufferPosition{1, 3})) << "the caret where the bar was";
    edit->undo();
    EXPECT_EQ(edit->text(), before);
}

// The window groups' context strips ask whether the IDE debugs: the host window always has its
// target connected, so its editors get the debug strip before anything runs.
TEST_F(EditorHostTest, AConnectedTargetCountsAsDebuggingBeforeItRuns)
{
    const int mode = window->mode;
    // With the mode at 0, a true answer below has to come from the connected target. The old mode
    // is put back at the end, before the fixture closes the window.
    window->mode = 0;
    ASSERT_TRUE(window->isTargetConnected());
    EXPECT_TRUE(ShellHost::current()->isDebugging());
    window->mode = mode;
}
