// The search path dialog and its file map's list: file mappings first, then directory mappings,
// deleted by key, by menu or all at once, on a copy of the session's map that OK alone stores.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debug/DebugSearchPathDialog.h>
#include <debug/PathMapEdit.h>
#include <gui/dialogs/QPathListEdit.h>

#include <QCheckBox>

#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Joins the three columns of each row with single spaces, in the order the list shows them, so one
// string list checks texts and row order together. Only top-level rows are visited.
QStringList rows(PathMapEdit &edit)
{
    QStringList texts;
    for (Q3ListViewItem *row = edit.firstChild(); row; row = row->nextSibling())
        texts << row->text(0) + ' ' + row->text(1) + ' ' + row->text(2);
    return texts;
}

// The texts of the next pop-up menu, which is closed unchosen.
QStringList menuTexts(const std::function<void()> &open)
{
    QStringList texts;
    // Armed before open() runs, because open() is expected to block in the menu's own event loop,
    // where the timer then fires. The lambda writes to the local texts by reference, so open()
    // must not return before the menu is closed.
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *entry : menu->actions())
                texts << entry->text();
            menu->close();
        }
    });
    open();
    return texts;
}

// Opens the pop-up menu and chooses its entry of that text, as a click on it does.
void chooseMenuEntry(const std::function<void()> &open, const QString &text)
{
    QTimer::singleShot(50, [text] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            for (QAction *entry : menu->actions())
                if (entry->text() == text) {
                    // Return triggers the active entry, so the wanted one has to be made active
                    // first.
                    menu->setActiveAction(entry);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
    });
    open();
}
} // namespace

TEST(PathMapEdit, ListsTheMappingsAndDeletesThemOnItsCopy)
{
    DebugSearchFileMap session;
    // The flat list holds pairs of a path and its replacement. /p/q/f.c and /r/q/f.c share the
    // tail /q/f.c, which leaves the directory mapping /p -> /r. The empty replacement of /gone.c
    // marks a missing file and yields no directory mapping.
    session.setFromStringList({"/p/q/f.c", "/r/q/f.c", "/gone.c", ""});
    PathMapEdit edit(session, nullptr, "map");
    EXPECT_TRUE(edit.header()->isHidden());
    EXPECT_EQ(rows(edit), (QStringList{"/gone.c -> [File does not exist]", "/p/q/f.c -> /r/q/f.c", "/p -> /r"}));

    // Separators count as entries of a menu and have an empty text.
    EXPECT_EQ(menuTexts([&] { edit.contextMenuRequested(edit.firstChild(), QPoint(10, 10), 0); }),
              (QStringList{"&Delete Mapping", "", "Delete &All Mappings"}));
    EXPECT_EQ(menuTexts([&] { edit.contextMenuRequested(nullptr, QPoint(10, 10), 0); }),
              QStringList{"Delete &All Mappings"});

    // Directory mappings come last, so this is /p -> /r; the file mapping it came from must
    // survive.
    edit.setCurrentItem(edit.lastItem());
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(rows(edit), (QStringList{"/gone.c -> [File does not exist]", "/p/q/f.c -> /r/q/f.c"}))
        << "Delete on a directory row removes that mapping only";
    chooseMenuEntry([&] { edit.contextMenuRequested(nullptr, QPoint(10, 10), 0); }, "Delete &All Mappings");
    EXPECT_EQ(edit.childCount(), 0);
    EXPECT_TRUE(edit.pathMap().toStringList().isEmpty());
    EXPECT_TRUE(edit.pathMap().directoryMap().isEmpty());
    edit.deleteAllMappings();
    edit.deleteCurrentMapping();  // an empty map and no current row: nothing to do
    // Four strings are the two file pairs set at the start.
    EXPECT_EQ(session.toStringList().size(), 4) << "the session's own map is untouched";
    EXPECT_EQ(session.directoryMap().size(), 1);
}

TEST_F(MainWindowTest, TheSearchPathDialogStoresWhatWasAcceptedAndNothingOnCancel)
{
    window->setDebugSearchFileMap({"/b/s/a.c", "/l/s/a.c", "/b/t/x.c", ""});
    window->setDebugSearchPath({"/kept"});
    // The dialog blocks its caller, so the answer has to be scheduled before it is opened. The
    // timer looks every 10 ms until the dialog is the active modal widget, then fills it in and
    // closes it once.
    const auto answer = [this](bool accept) {
        auto *poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, [poll, accept] {
            auto *dialog = qobject_cast<DebugSearchPathDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            EXPECT_EQ(dialog->windowTitle(), "Debug Search Paths");
            EXPECT_EQ(dialog->sessionSearchPath(), QStringList{"/kept"});
            EXPECT_TRUE(dialog->useMatchingRootDirectories()) << "the flag passed in";
            dialog->sessionPathEdit()->setPaths({"/src/one", "/src/two"});
            dialog->matchingRootsBox()->setChecked(false);
            PathMapEdit *map = dialog->pathMapEdit();
            // The second row is /b/t/x.c, after /b/s/a.c and before the directory mapping, so
            // accepting leaves just the /b/s/a.c pair.
            map->setCurrentItem(map->firstChild()->nextSibling());
            map->deleteCurrentMapping();
            accept ? dialog->accept() : dialog->reject();
            poll->stop();
            // Deletion is deferred because this code runs inside the timer's own signal.
            poll->deleteLater();
        });
        poll->start(10);
    };
    // Cancel goes first: the second run expects to find /kept and the set flag again, which holds
    // only if cancelling stored nothing.
    answer(false);
    window->debugEditSearchPaths();
    EXPECT_EQ(window->debugSearchPath(), QStringList{"/kept"}) << "cancelled";
    EXPECT_EQ(window->debugSearchFileMap().size(), 4);
    EXPECT_TRUE(window->searchPathFlag);

    // Seeds one resolved name, so that the accepted dialog has something to clear.
    window->sourcePathSubstitutions.insert(Path("/a.c"), qMakePair(QString(), Path("/a.c")));
    answer(true);
    window->debugEditSearchPaths();
    EXPECT_EQ(window->debugSearchPath(), (QStringList{"/src/one", "/src/two"}));
    EXPECT_EQ(window->debugSearchFileMap(), (QStringList{"/b/s/a.c", "/l/s/a.c"}));
    EXPECT_FALSE(window->searchPathFlag);
    EXPECT_TRUE(window->sourcePathSubstitutions.isEmpty()) << "the resolved names are looked up again";
}
