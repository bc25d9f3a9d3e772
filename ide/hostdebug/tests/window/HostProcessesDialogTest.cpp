// The host processes dialog over the machine's /proc, and attaching to a waiting program through it:
// the debugger stops the program, and after the session the program goes on.
#include <hostdebug/HostProcessesDialog.h>
#include <hostdebug/tests/AttachedProgramChecks.h>
#include <hostdebug/tests/HostProgramFixture.h>

#include <WindowScreenshot.h>

#include <base/core/HException.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// The row that lists the process, or -1.
int rowOf(QTableWidget *table, const QString &id)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == id)
            return row;
    return -1;
}

int shownRows(QTableWidget *table)
{
    int shown = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        shown += table->isRowHidden(row) ? 0 : 1;
    return shown;
}

const QByteArray waiter = R"(#include <stdio.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(void)
{
#ifdef PR_SET_PTRACER
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
#endif
    for (unsigned long tick = 0;; ++tick) {
        printf("tick %lu\n", tick); // @tick
        fflush(stdout);
        usleep(10000);
    }
}
)";

class HostProcessesDialogTest : public HostProgramFixture
{
protected:
    void TearDown() override
    {
        debugger.endDebugSession();
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
        }
    }
    // Starts the waiting program under a name of the test's own (tests may run side by side) and
    // returns its process id.
    QString startChild(const QString &name, const QByteArray &source = waiter)
    {
        const QString program = build(name + QStringLiteral(".c"), source, {QStringLiteral("-O0")});
        EXPECT_FALSE(program.isEmpty());
        child.start(program, QStringList());
        EXPECT_TRUE(child.waitForStarted(10000));
        EXPECT_TRUE(child.waitForReadyRead(10000));
        return QString::number(child.processId());
    }

    RecordingDebugger debugger;
    QProcess child;
};

TEST_F(HostProcessesDialogTest, ListsFiltersAndChoosesProcesses)
{
    const QString id = startChild(QStringLiteral("lister"));
    HostProcessesDialog dialog(nullptr);
    QTableWidget *table = dialog.table();
    EXPECT_GE(dialog.minimumWidth(), 566);
    EXPECT_EQ(dialog.minimumHeight(), 350);
    ASSERT_GT(table->rowCount(), 1);
    // Only numeric entries of /proc are processes, each named by its status file.
    EXPECT_EQ(rowOf(table, QStringLiteral("self")), -1);
    const int own = rowOf(table, QString::number(getpid()));
    ASSERT_GE(own, 0);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Process"));
    EXPECT_FALSE(table->item(own, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog.attachButtonWidget()->isEnabled()) << "row 0 is selected";

    // An upper-case part of the name finds it; the selection moves to the first row shown.
    dialog.setFilterText(QStringLiteral("ISTER.O"));
    EXPECT_EQ(shownRows(table), 1);
    const int row = rowOf(table, id);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(table->isRowHidden(row));
    EXPECT_EQ(table->currentRow(), row);
    EXPECT_TRUE(dialog.attachButtonWidget()->isEnabled());
    dialog.show();
    saveWindowScreenshot(&dialog);

    // Nothing shown, nothing to attach to; a refresh lists all again and filters again.
    dialog.setFilterText(QStringLiteral("no process has this name"));
    EXPECT_EQ(shownRows(table), 0);
    EXPECT_FALSE(dialog.attachButtonWidget()->isEnabled());
    dialog.setFilterText(QStringLiteral("lister"));
    dialog.refreshClicked();
    EXPECT_EQ(shownRows(table), 1);
    EXPECT_FALSE(table->isRowHidden(rowOf(table, id)));

    // A double click on the name attaches to the row's process.
    dialog.tableDoubleClicked(rowOf(table, id), 1);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.processId(), id);
}

TEST_F(HostProcessesDialogTest, AttachStopsTheProgramAndLeavesItRunningAfterwards)
{
    const QString id = startChild(QStringLiteral("waiter"));
    debugger.startSession(options(path(QStringLiteral("waiter.out"))), true);
    // The user picks the program in the dialog the attach opens, preset to the program's name.
    QString title, filtered;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<HostProcessesDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        filtered = QString::number(shownRows(dialog->table()));
        dialog->table()->selectRow(rowOf(dialog->table(), id));
        QTest::mouseClick(dialog->attachButtonWidget(), Qt::LeftButton);
    });
    try {
        debugger.attach();
    } catch (const HException &error) {
        FAIL() << error.message;
    }
    EXPECT_EQ(title, QStringLiteral("Attach"));
    EXPECT_EQ(filtered, QStringLiteral("1"));
    // The end of the session detaches: the program writes on.
    expectAttachStopsInMainAndLeavesTheProgramRunning(debugger, child);
}

// A process may empty its own name; its status file still names it, so it is listed.
TEST_F(HostProcessesDialogTest, ListsAProcessWithAnEmptyName)
{
    const QString id = startChild(QStringLiteral("nameless"), R"(#include <stdio.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(void)
{
    prctl(PR_SET_NAME, "", 0, 0, 0);
    puts("ready");
    fflush(stdout);
    sleep(60);
}
)");
    HostProcessesDialog dialog(nullptr);
    const int row = rowOf(dialog.table(), id);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog.table()->item(row, 1)->text(), QString());
}

TEST_F(HostProcessesDialogTest, CancellingTheDialogSendsNothing)
{
    debugger.startSession(options(QStringLiteral("/bin/true")), true);
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            static_cast<QDialog *>(dialog)->reject();
    });
    EXPECT_THROW(debugger.attach(), HException);
    EXPECT_TRUE(debugger.sessionRunning());
    EXPECT_THROW(debugger.attachToProcess(QStringLiteral("1 --thread-group i2")), HException)
        << "a process is a number";
}

} // namespace
