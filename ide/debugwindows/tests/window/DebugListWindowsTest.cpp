// The debugger's list windows: the message or progress shown in place of an empty list, the
// registers copied as text, and the autos window marked out of date by the main window.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <debugwindows/AutosWindow.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/ExecutionCountWindow.h>
#include <debugwindows/RegistersWindow.h>

#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <QClipboard>
#include <QSignalSpy>

#include <FileDialogAnswer.h>

TEST(DebugListWindows, EmptyListsShowTheMessageAsABadge)
{
    CallsWindow calls(nullptr);
    ExecutionCountWindow counts(nullptr);
    // Both windows are driven through their common base, which shows that the message works alike
    // in each.
    DisplayWindow *windows[] = {&calls, &counts};
    for (DisplayWindow *window : windows) {
        window->showMessage("Not running");
        EXPECT_EQ(window->listView()->overlayText(), "Not running") << window->objectName().toStdString();
        EXPECT_EQ(window->listView()->overlayStyle(), 3873);
        EXPECT_EQ(window->listView()->overlayProgress(), -1);
    }
    // Follows a message on the same list: starting progress must also take back the message's
    // style. 0.5 has an exact binary form, so comparing the float with a double holds.
    counts.showProgress("Counting", 0.5f);
    EXPECT_EQ(counts.listView()->overlayStyle(), 0);
    EXPECT_EQ(counts.listView()->overlayProgress(), 0.5);
}

TEST(DebugListWindows, RegistersAreCopiedAsText)
{
    RegistersWindow registers("Registers &1", QIcon(), "Registers1Window", nullptr, "$ide_register_window", {});
    // The value sits in a child row, so the copy has to go below the top level. The tree owns both
    // rows.
    auto *group = new QTreeWidgetItem(registers.tree(), QStringList{"Core"});
    new QTreeWidgetItem(group, QStringList{"pc", "0x08000124"});
    // Emptied first, so that text left from elsewhere cannot satisfy the checks.
    QApplication::clipboard()->clear();
    registers.copyToClipboard();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains("Core")) << text.toStdString();
    EXPECT_TRUE(text.contains("0x08000124")) << text.toStdString();
}

TEST_F(MainWindowTest, EveryDebugStateChangeMarksTheAutosWindowOutOfDate)
{
    auto *autos = new AutosWindow("&Autos", QIcon(), "AutosWindow", window.get(), "$ide_autos_window");
    window->autosWindow = autos;
    EXPECT_TRUE(autos->isUpToDate());
    window->updateDebugState();
    EXPECT_FALSE(autos->isUpToDate());
    delete autos;
    // The window was deleted directly, without telling the main window. This call would use freed
    // memory if autosWindow still held the old address.
    window->updateDebugState();  // a closed window is not reached
}

TEST_F(MainWindowTest, TheDisplayIsSavedAsLinesAfterTheReplacementQuestion)
{
    RegistersWindow registers("Registers &1", QIcon(), "Registers1Window", window.get(), "$ide_register_window",
                              {});
    new QTreeWidgetItem(registers.tree(), QStringList{"pc", "0x08000124"});
    QTemporaryDir dir;
    const QString saved = dir.filePath("display.txt");
    // The file dialog is answered with the name; the question about an existing file is refused
    // once the dialog has gone, which under load takes a while.
    const auto answer = [](const QString &name) {
        closeWhenShown([name](QWidget *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), "Save Display As");
            if (name.isEmpty())
                return;
            // Read before accepting, since saving to a new name creates the file.
            const bool exists = QFileInfo::exists(name);
            enterFileName(chooser, name);
            // accept() is protected in QFileDialog, so it is invoked by name.
            QMetaObject::invokeMethod(chooser, "accept");
            if (!exists)
                return;
            // The question opens only after this callback has returned and the chooser has closed,
            // so a timer has to look for it.
            auto *poll = new QTimer;
            pendingWatches().append(poll);
            QObject::connect(poll, &QTimer::timeout, [poll, ticks = 0]() mutable {
                // Ticks count only while the chooser is still the modal widget: 500 of them at 10
                // ms are about five seconds. With no modal widget it simply waits on.
                QWidget *question = QApplication::activeModalWidget();
                // A dialog that never went is closed in the end, so that the test fails, not hangs.
                if (!question || (qobject_cast<QFileDialog *>(question) && ++ticks < 500))
                    return;
                // Closing the question without choosing counts as refusing.
                question->close();
                poll->stop();
            });
            poll->start(10);
        });
    };

    answer(saved);
    registers.saveToFile();
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(written.readAll());
    written.close();
    // The file holds the exported lines with a line end after the last one too.
    EXPECT_EQ(text, registers.exportLines().join('\n') + '\n');
    EXPECT_TRUE(text.contains("0x08000124")) << text.toStdString();

    writeTestFile(dir, "display.txt", "kept\n");
    answer(saved);
    registers.saveToFile();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "kept\n") << "the replacement was refused";
    written.close();

    // Cancelling must not create a file, so the folder still holds just the earlier one.
    answer(QString());
    registers.saveToFile();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"display.txt"});
}

TEST_F(MainWindowTest, DeletingABreakpointGroupAsksAndTakesItsBreakpointsAlong)
{
    BreakpointWindow breakpoints(window.get());
    CorvelListView *list = breakpoints.listView();
    auto *group = new BreakpointGroupItem(list, nullptr, true);
    group->setName("Motors");
    new BreakpointListItem(group, nullptr);
    // Passing the first breakpoint places this one after it.
    new BreakpointListItem(group, group->firstChild());
    auto *loose = new BreakpointListItem(list, group);
    auto *empty = new BreakpointGroupItem(list, loose, true);
    empty->setName("Spare");
    // Made active so that deleting it also shows that the window lets go of its active group.
    breakpoints.setActiveGroup(group);
    QSignalSpy removed(&breakpoints, &BreakpointWindow::sourceBreakpointStateChanged);
    QSignalSpy refreshed(&breakpoints, &BreakpointWindow::breakpointsChanged);

    // No answer is prepared here: with a breakpoint row selected the command must return without
    // asking.
    list->setSelected(loose, true);
    breakpoints.deleteBreakpointGroup();
    EXPECT_EQ(list->childCount(), 4) << "a breakpoint row is no group; the window's own hidden group stays";

    QString asked;
    list->setSelected(group, true);
    // Prepared before the call, because the question holds up deleteBreakpointGroup() until it is
    // answered.
    answer("&No", &asked);
    breakpoints.deleteBreakpointGroup();
    EXPECT_EQ(asked, "Delete breakpoint group 'Motors'?|");
    EXPECT_EQ(group->childCount(), 2);
    EXPECT_EQ(removed.count(), 0);

    answer("&Yes", &asked);
    breakpoints.deleteBreakpointGroup();
    // The refusal emitted nothing, so both signals come from this deletion, one for each
    // breakpoint, while the list is refreshed just once.
    EXPECT_EQ(removed.count(), 2) << "each breakpoint, before it goes";
    EXPECT_EQ(refreshed.count(), 1);
    // Four rows less the group: its breakpoints were its children and go with it. `group` must not
    // be used after this.
    EXPECT_EQ(list->childCount(), 3);
    EXPECT_EQ(breakpoints.currentActiveGroup(), nullptr);

    // Cleared so that the text of the earlier question cannot pass for a new one.
    asked.clear();
    list->setSelected(empty, true);
    answer("&Yes", &asked);
    breakpoints.deleteBreakpointGroup();
    EXPECT_EQ(asked, "Delete breakpoint group 'Spare'?|") << "an empty group still asks";
    // The loose breakpoint and the window's hidden group remain.
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->firstChild(), loose);
}
