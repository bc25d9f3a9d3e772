// The memory windows in a session of the example on the simulator: the start-up's windows, reading
// a variable, typing a byte into it and reading it back, locating a variable, saving and loading
// a range in two file formats, the per-program settings in the session, and the frame buffer
// window's picture of the same bytes.
#include <debug/tests/window/DebugWindowFixture.h>
#include "RecordingAnswer.h"

#include <debugwindows/FrameBufferView.h>
#include <debugwindows/FrameBufferWindow.h>
#include <debugwindows/MemoryTargetAccess.h>
#include <debugwindows/MemoryStateList.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <startup/MemoryWindowsStartup.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <project/StandardProjectSystem.h>

#include <QApplication>
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <QtPrinters.h>

// Every test starts with the windows made by the start-up functions but no target connected; a
// test that needs bytes calls stopInCallee() first. The tests then compare two independent routes
// to the same memory: what a window shows, and what value() gets from the debugger for the same
// expression.
class MemoryWindowSessionTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so control comes back
        // here. Without this check the lines below would go on with a session that was not set up.
        if (HasFatalFailure())
            return;
        setSetting("Environment/Memory Window/Confirm Size", "Yes");
        createMemoryUsageWindow(arm.get());
        createMemoryWindows(arm.get());
        createFrameBufferWindow(arm.get());
        memory = arm->memoryWindows[0];
        memory->resize(800, 300);
        memory->show();
    }

    // Evaluates in the current frame without going through a window, so the same name can mean
    // something else after a different stop. A failed evaluation is recorded as a non-fatal
    // failure and the test carries on with whatever number came back.
    uint64_t value(const QString &expression)
    {
        bool ok = false;
        const uint64_t v = MemoryTargetAccess::evaluateInteger(arm->debugger(), arm->currentFrame(), expression, ok);
        EXPECT_TRUE(ok) << expression.toStdString();
        return v;
    }
    // Shows the four bytes of n.
    void showArgument()
    {
        // Setting the texts reads nothing; addressUpdated() is what evaluates both fields and
        // fills the view. With one-byte entries a size of 4 gives four units.
        memory->setAddressText("&n");
        memory->setSizeText("4");
        memory->addressUpdated();
    }
    // Answers the next file dialog with the name while the action runs.
    void withFileName(const QString &name, const std::function<void()> &action)
    {
        // The answer must be in place before the action runs, because the action does not return
        // until its dialog has closed. The assertion inside the lambda leaves just the lambda, so
        // the count of finished steps afterwards is what shows that a dialog came up at all.
        ModalSteps steps({[&](QWidget *w) {
            auto *chooser = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(chooser, nullptr);
            enterFileName(chooser, name);
            // QFileDialog declares accept() protected, so it is reached by name through the slot
            // it overrides.
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        action();
        EXPECT_EQ(steps.done, 1);
    }

    // An entry of a submenu of the window's context menu, once the menu has been opened over the
    // window (which enables what the target allows).
    QAction *menuEntry(const char *submenu, const char *text)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), memory->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(memory, &event);
        // The menu is needed for its actions alone; callers trigger the returned action directly,
        // so the popup is put away at once.
        memory->contextMenu()->close();
        // Labels are compared with their ampersands, so callers pass "Sa&ve As" and not "Save As".
        // A disabled entry counts as missing, which makes each lookup also a check that the
        // target's state allows the command.
        for (QAction *entry : memory->contextMenu()->actions())
            if (entry->menu() && entry->text() == QLatin1String(submenu))
                for (QAction *action : entry->menu()->actions())
                    if (action->text() == QLatin1String(text) && action->isEnabled())
                        return action;
        ADD_FAILURE() << "no enabled entry " << text << " in " << submenu;
        // ADD_FAILURE does not leave the function, and callers chain trigger() onto the result. An
        // inert action lets them finish with the failure recorded instead of dereferencing null.
        static QAction none;
        return &none;
    }

    MemoryWindow *memory = nullptr;
};

// Runs without a target: names, titles and session entries have to be right as soon as the windows
// are made. Array indexes count from 0 and names from 1, so index 0 is "Memory1Window", titled
// "Memory 1" and kept in the session under "Memory1".
TEST_F(MemoryWindowSessionTest, TheStartUpMakesTheMemoryWindowsWithTheirSessions)
{
    for (int i = 0; i < 4; ++i) {
        MemoryWindow *window = arm->memoryWindows[i];
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->dockWindowName(), QString("Memory%1Window").arg(i + 1));
        EXPECT_EQ(window->objectName(), "$ide_memory_window");
        EXPECT_EQ(window->windowTitle(), QString("Memory %1").arg(i + 1));
        // The map holds SessionObject pointers, so the window is converted to that base before
        // comparing; a base subobject need not share the address of the whole object.
        EXPECT_EQ(arm->sessionObjects.value(QString("Memory%1").arg(i + 1)), static_cast<SessionObject *>(window));
    }
    // No window has handled a stop yet, so locate requests start out going to the first one.
    EXPECT_EQ(arm->currentMemoryWindow, arm->memoryWindows[0]);
    ASSERT_NE(arm->frameBufferWindow, nullptr);
    EXPECT_EQ(arm->frameBufferWindow->dockWindowName(), "FrameBufferWindow");
    EXPECT_EQ(arm->sessionObjects.value("FrameBuffer"), static_cast<SessionObject *>(arm->frameBufferWindow.data()));
    ASSERT_NE(arm->memoryUsageWindow, nullptr);
    EXPECT_EQ(arm->memoryUsageWindow->objectName(), "$ide_memory_usage_window");
    EXPECT_EQ(arm->memoryUsageWindow->windowTitle(), "Memory Usage");
}

// One long session whose steps build on each other: the typed byte, the unit width set by locate
// and the last accepted range all carry over into later checks, so the order of the blocks
// matters.
TEST_F(MemoryWindowSessionTest, AByteTypedIntoTheViewIsWrittenAndReadBack)
{
    EXPECT_EQ(memory->view()->message(), "Target not connected");
    ASSERT_TRUE(stopInCallee());
    showArgument();
    MemoryWindowView *view = memory->view();
    ASSERT_EQ(view->unitCount(), 4);
    EXPECT_EQ(memory->startAddress(), value("&n"));
    EXPECT_EQ(view->displayAddress(0), value("&n"));
    EXPECT_EQ(view->displayEntry(0).value, 10u) << "n is 10, little-endian";
    EXPECT_EQ(view->displayEntry(1).value, 0u);
    // The cursor goes to the second hex digit of the first byte, so the key replaces the low digit
    // alone: 0A becomes 0B. On the first digit the same key would have given BA.
    view->moveCursor(0, 1);
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(view->displayEntry(0).value, 0x0Bu);
    // The view could show 0B from its own copy; asking the debugger proves that the byte reached
    // the target.
    EXPECT_EQ(value("n"), 11u) << "the target holds the typed byte";
    saveWindowScreenshot(memory);

    // Locating the variable shows its bytes in units of its size.
    setSetting("Environment/Memory Window/Locate Sets Entry Width", "Yes");
    setSetting("Environment/Memory Window/Locate Sets Size", "Yes");
    // The type gives the unit width and the name gives both expressions. For a four-byte unsigned
    // int the range sizeof(n) is 4 bytes, which at width 4 is a single unit holding 11.
    memory->locate("n", "unsigned int", QString());
    EXPECT_EQ(memory->addressText(), "&n");
    EXPECT_EQ(memory->sizeText(), "sizeof(n)");
    EXPECT_EQ(memory->dataSize(), 4);
    ASSERT_EQ(view->unitCount(), 1);
    EXPECT_EQ(view->displayEntry(0).value, 11u);

    // The window that handles a stop becomes the one locate requests go to.
    MemoryWindow *second = arm->memoryWindows[1];
    second->show();
    second->invalidate();
    // The update is not expected to be complete when invalidate() returns, so the test waits for
    // it before looking at which window is current.
    ASSERT_TRUE(waitUntil([&] { return second->isUpToDate(); }));
    EXPECT_EQ(arm->currentMemoryWindow, second);

    // An address outside every memory range is refused with a box; the range stays.
    QString refusal;
    {
        // Collects the title and the text of each label, separated by bars, so the check below
        // does not depend on which label carries the message.
        ModalSteps steps({[&](QWidget *box) {
            refusal = box->findChild<QLabel *>() ? box->windowTitle() : QString();
            for (QLabel *label : box->findChildren<QLabel *>())
                refusal += '|' + label->text();
            QMetaObject::invokeMethod(box, "accept");
        }});
        memory->setAddressText("0x10000000");
        memory->addressUpdated();
        EXPECT_EQ(steps.done, 1);
    }
    EXPECT_TRUE(refusal.contains("Address 0x0000000010000000 not in a valid memory range")) << refusal.toStdString();
    // The address field still holds the refused text at this point; the range keeps the last
    // address that was accepted.
    EXPECT_EQ(memory->startAddress(), value("&n"));

    // Address 0 is the start of FLASH in the board's memory map: the vector table, whose first
    // word is the initial stack pointer in RAM at 0x2000xxxx.
    {
        // No box is expected here. The step is kept ready so that an unexpected one would be
        // closed and counted rather than block the test.
        ModalSteps steps({[](QWidget *box) { QMetaObject::invokeMethod(box, "accept"); }});
        memory->setAddressText("0");
        memory->setSizeText("4");
        memory->addressUpdated();
        EXPECT_EQ(steps.done, 0) << "no refusal";
    }
    EXPECT_EQ(memory->startAddress(), 0u);
    ASSERT_EQ(memory->dataSize(), 4) << "the units the locate above set";
    ASSERT_EQ(view->unitCount(), 1);
    EXPECT_EQ(view->displayAddress(0), 0u);
    // The entry is read as a little-endian word, so its top byte is the fourth byte in memory: a
    // stack pointer such as 0x20008000 shifted right by 24 gives 0x20.
    EXPECT_EQ(view->displayEntry(0).value >> 24, 0x20u);

    // Once the session has ended, an evaluation has to empty the view; the bytes of the former
    // target must not stay on display.
    arm->debugStopClicked();
    memory->evaluate();
    EXPECT_EQ(view->unitCount(), 0) << "no target, no data";
}

// Drives the fields with real key presses, because the window treats a size the user has edited
// differently from one that is merely standing in the field. The fixture turns the size question
// on in SetUp.
TEST_F(MemoryWindowSessionTest, ALargeSizeTypedIntoTheSizeFieldIsConfirmedBeforeItIsRead)
{
    ASSERT_TRUE(stopInCallee());
    showArgument();
    ASSERT_EQ(memory->view()->unitCount(), 4);
    auto *address = memory->findChild<CorvelLineEdit *>("memory-address-line-edit:flat");
    auto *size = memory->findChild<CorvelLineEdit *>("memory-size-line-edit:flat");
    ASSERT_NE(size, nullptr);
    QStringList questions;
    size->clear();
    QTest::keyClicks(size, "5000");
    {
        // Answering No must leave both the old range and the typed text alone: the view keeps its
        // four bytes while the field still says 5000.
        ModalSteps steps({recordingAnswer(questions, "No")});
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(steps.done, 1);
    }
    EXPECT_TRUE(questions.join(' ').contains("You have requested a display of 5000 bytes in Memory 1.")) << questions.join('|').toStdString();
    EXPECT_EQ(memory->view()->unitCount(), 4) << "declined, the range stays";
    {
        ModalSteps steps({recordingAnswer(questions, "No")});
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(steps.done, 0) << "Return alone evaluates only after an edit";
    }
    {
        ModalSteps steps({recordingAnswer(questions, "Yes")});
        // Return in the address field evaluates the size too, although the size was not edited
        // again. The 5000 left over from the refusal therefore brings the question back, and Yes
        // finally applies it.
        QTest::keyClick(address, Qt::Key_Return);
        EXPECT_EQ(steps.done, 1) << "the declined size is asked about again";
    }
    EXPECT_EQ(memory->rangeSize(), 5000u);
    // The entries are still one byte wide, so 5000 bytes make 5000 units.
    EXPECT_EQ(memory->view()->unitCount(), 5000);
}

TEST_F(MemoryWindowSessionTest, TheEditorLocatesTheWordAtItsCaretInTheCurrentMemoryWindow)
{
    ASSERT_TRUE(stopInCallee());
    CodeEdit *source = editorOf("format/format.c");
    ASSERT_NE(source, nullptr);
    const int line = lineOf("format/format.c", "unsigned sum = 0;");
    // The position counts lines from zero, hence the subtraction. With a four-column indent "sum"
    // covers columns 13 to 15, so column 14 puts the caret inside the word.
    source->setCaretPosition(CodeEditBufferPosition(line - 1, 14));
    source->locateMemory();
    // No other window has handled a stop in this test, so the request goes to the first memory
    // window.
    EXPECT_EQ(arm->currentMemoryWindow, memory);
    EXPECT_EQ(memory->addressText(), "&sum");
    EXPECT_EQ(memory->sizeText(), "sizeof(sum)");
    EXPECT_EQ(memory->startAddress(), value("&sum"));
    EXPECT_TRUE(memory->isVisible());
}

TEST_F(MemoryWindowSessionTest, ARangeIsSavedAndLoadedBackThroughTheContextMenuInEveryFormat)
{
    ASSERT_TRUE(stopInCallee());
    showArgument();
    QTemporaryDir folder;
    // A binary file goes to the window's address.
    QFile raw(folder.filePath("answer.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // The explicit length is needed because the data contains zero bytes; a plain C string would
    // end after the first byte. The four bytes are 42 in little-endian order.
    raw.write(QByteArray("\x2A\0\0\0", 4));
    // Closing flushes the data, so the load commands further down find the whole file.
    raw.close();
    static const struct {
        const char *entry, *extension;
    } formats[] = {{"&Binary File", "bin"},
                   {"&Motorola S-Record File", "srec"},
                   {"&Intel Hex File (.hex)", "hex"},
                   {"&TI Hex File (.txt)", "txt"},
                   {"&Hex File (.lst)", "lst"}};
    // Each round saves n as 10, overwrites it with 42 and loads the saved file. The overwrite
    // makes the last step meaningful: without it n would be 10 even if the load did nothing. The
    // round ends with n at 10 again, which the next format relies on.
    for (const auto &format : formats) {
        SCOPED_TRACE(format.entry);
        // A name without a dot gets the format's extension.
        const QString name = folder.filePath(QStringLiteral("dump-") + format.extension);
        withFileName(name, [&] { menuEntry("Sa&ve As", format.entry)->trigger(); });
        // For the first format the name typed is "dump-bin" and the file written is
        // "dump-bin.bin".
        const QString saved = name + '.' + format.extension;
        ASSERT_TRUE(QFile::exists(saved));
        withFileName(raw.fileName(), [&] { menuEntry("&Load From", "&Binary File")->trigger(); });
        EXPECT_EQ(value("n"), 42u);
        EXPECT_EQ(memory->view()->displayEntry(0).value, 42u) << "the window shows what it loaded";
        withFileName(saved, [&] { menuEntry("&Load From", format.entry)->trigger(); });
        EXPECT_EQ(value("n"), 10u) << "the saved bytes come back";
        // The selection has to exist before the menu is opened, since menuEntry() accepts enabled
        // entries only.
        memory->view()->selectAll();
        const QString selection = name + "-selection." + format.extension;
        // This name already contains a dot, so it is used as typed, for example
        // "dump-bin-selection.bin".
        withFileName(selection, [&] { menuEntry("Save Se&lection As", format.entry)->trigger(); });
        EXPECT_TRUE(QFile::exists(selection));
    }
    QFile binary(folder.filePath("dump-bin.bin"));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    // This file was written in the first round while n was still 10, so it holds 0A and three zero
    // bytes.
    EXPECT_EQ(binary.readAll(), QByteArray("\x0A\0\0\0", 4));
    // Selecting all in 32-bit entries saves exactly the entry shown, up to its last byte.
    memory->findChild<QToolButton *>("memory-width-button")->menu()->actions().value(2)->trigger();
    ASSERT_EQ(memory->dataSize(), 4);
    memory->view()->selectAll();
    const QString wide = folder.filePath("wide.bin");
    withFileName(wide, [&] { menuEntry("Save Se&lection As", "&Binary File")->trigger(); });
    EXPECT_EQ(QFileInfo(wide).size(), 4);
    // A memory range has no entry address: the S-records close with S9 0000.
    QFile records(folder.filePath("dump-srec.srec"));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    // The closing record has count 03 and address 0000; its checksum is the ones' complement of
    // their sum, so 03 gives FC.
    EXPECT_TRUE(records.readAll().endsWith("\nS9030000FC\n"));

    // The S-records carry their own address, wherever the window looks.
    withFileName(raw.fileName(), [&] { menuEntry("&Load From", "&Binary File")->trigger(); });
    // The window now looks 16 bytes past n, and n holds 42 from the load just done. If the
    // S-record load used the window's address, n would stay 42 instead of going back to 10.
    memory->setAddressText("0x" + QString::number(value("&n") + 16, 16));
    memory->addressUpdated();
    withFileName(folder.filePath("dump-srec.srec"), [&] { menuEntry("&Load From", "&Motorola S-Record File")->trigger(); });
    EXPECT_EQ(value("n"), 10u);

    // A file the reader rejects is reported in a box and leaves the target as it was.
    QFile broken(folder.filePath("broken.hex"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("garbage\n");
    broken.close();
    QStringList boxes;
    {
        // One user works through both windows: the file chooser, then the box.
        ModalSteps steps({[&](QWidget *w) {
                              auto *chooser = qobject_cast<QFileDialog *>(w);
                              ASSERT_NE(chooser, nullptr);
                              enterFileName(chooser, broken.fileName());
                              QMetaObject::invokeMethod(chooser, "accept");
                          },
                          recordingAnswer(boxes, "OK")});
        // The error box appears before trigger() returns, so both answers have to be queued up
        // front; withFileName() provides for one dialog only.
        menuEntry("&Load From", "&Intel Hex File (.hex)")->trigger();
        EXPECT_EQ(steps.done, 2);
    }
    EXPECT_TRUE(boxes.join(' ').contains("Load failed")) << boxes.join('|').toStdString();
    EXPECT_EQ(value("n"), 10u);
}

TEST_F(MemoryWindowSessionTest, EachProgramKeepsItsSettingsInTheSession)
{
    ASSERT_TRUE(stopInCallee());
    showArgument();
    // These two settings differ from a fresh window's, so finding them in the other window later
    // shows that they came through the session element.
    memory->sizeInBytesSelected(2);
    memory->setViewType(MemoryWindowView::UnsignedDecimal);
    ASSERT_EQ(memory->states().all().size(), 1u) << "the debug start made the program's record";
    const QString program = memory->states().all()[0]->name;
    EXPECT_EQ(program, arm->projectSystem()->debugProjectName(arm->debugSessionProjectElement(), arm->debugSessionConfiguration()));

    QDomDocument document;
    QDomElement element = document.createElement("Memory1");
    // Saving takes the controls as they are now, including the width and view type changed after
    // the debug start had made the record.
    memory->saveSession(document, element, QString());
    const QDomElement record = element.firstChildElement("MemoryWindow");
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record.attribute("name"), program);
    EXPECT_EQ(record.attribute("addressText"), "&n");
    EXPECT_EQ(record.attribute("sizeText"), "4");
    EXPECT_EQ(record.attribute("dataSize"), "2");
    // The view type is stored as a number; 2 stands for UnsignedDecimal.
    EXPECT_EQ(record.attribute("viewType"), "2");

    // Another window restores it and reads the same bytes at the next stop.
    MemoryWindow *other = arm->memoryWindows[2];
    other->resize(800, 300);
    other->show();
    // The window has records of its own by now, so they are dropped before the saved ones are read
    // in.
    other->clearSession();
    other->restoreSession(document, element, QString());
    EXPECT_EQ(other->addressText(), "&n");
    EXPECT_EQ(other->dataSize(), 2);
    EXPECT_EQ(other->view()->viewType(), MemoryWindowView::UnsignedDecimal);
    // Restoring brings back the controls, not the bytes, so the range has to be evaluated. Its 4
    // bytes at width 2 make two units, 10 and 0.
    other->evaluate();
    ASSERT_EQ(other->view()->unitCount(), 2);
    EXPECT_EQ(other->view()->displayEntry(0).value, 10u);
    // Two right-aligned fields of five characters with a space between them make the 11 characters
    // compared here; five digits are enough for the largest 16-bit value, 65535.
    EXPECT_EQ(other->view()->rowText(0).mid(10, 11), "   10     0");
}

// The frame buffer keeps one record of its controls per debugged program: a program without one
// takes the controls as they stand, and going back puts the first program's controls back.
TEST_F(MemoryWindowSessionTest, TheFrameBufferKeepsItsControlsPerProgram)
{
    // switched() is called directly with a second project, so the records can be tested without
    // debugging another program; the target stays stopped where it was.
    FrameBufferWindow *frames = arm->frameBufferWindow;
    ASSERT_TRUE(stopInCallee());
    ProjectElement *program = arm->debugSessionProjectElement();
    const QString configuration = arm->debugSessionConfiguration();
    ASSERT_EQ(frames->states().all().size(), 1u) << "the debug start made the program's record";
    frames->setAddressText("&n");
    frames->widthField()->setText("2");
    frames->heightField()->setText("3");
    frames->formatChanged(5);

    ProjectElement *library = arm->projectSystem()->findProject("ValueFormat");
    ASSERT_NE(library, nullptr);
    frames->switched(library, configuration);
    ASSERT_EQ(frames->states().all().size(), 2u);
    EXPECT_EQ(frames->states().all()[0]->name, "Hello_" + configuration) << "the debug project name, expanded";
    EXPECT_EQ(frames->states().all()[1]->name, "ValueFormat_" + configuration);
    EXPECT_EQ(frames->addressText(), "&n") << "the new record takes the controls as they stand";
    frames->setAddressText("&n + 1");
    frames->widthField()->setText("7");
    // Setting the field's text does not change the image width; the evaluation turns the text into
    // the number 7.
    frames->evaluate();
    ASSERT_EQ(frames->imageWidth(), 7) << frames->view()->message().toStdString();
    frames->switched(program, configuration);
    EXPECT_EQ(frames->addressText(), "&n");
    // No evaluation is called for after the switch, yet the number is 2 again: going back restores
    // the evaluated width as well as the field's text.
    EXPECT_EQ(frames->imageWidth(), 2);
    EXPECT_EQ(frames->widthField()->text(), "2");
    EXPECT_EQ(frames->format(), 5);

    QDomDocument document;
    QDomElement element = document.createElement("FrameBuffer");
    frames->saveSession(document, element, QString());
    // Both records are written, not just the current one. The library's comes second, with the
    // format 5 it took over from the first program.
    ASSERT_EQ(element.childNodes().count(), 2);
    const QDomElement libraryRecord = element.lastChildElement("FrameBufferWindow");
    EXPECT_EQ(libraryRecord.attribute("addressText"), "&n + 1");
    EXPECT_EQ(libraryRecord.attribute("width"), "7");
    EXPECT_EQ(libraryRecord.attribute("format"), "5");
}

TEST_F(MemoryWindowSessionTest, EachDebuggedProgramGetsItsOwnSettingsBackWhenTheProgramSwitches)
{
    ASSERT_TRUE(stopInCallee());
    showArgument();
    memory->sizeInBytesSelected(2);
    memory->setViewType(MemoryWindowView::UnsignedDecimal);
    ProjectElement *program = arm->debugSessionProjectElement();
    const QString configuration = arm->debugSessionConfiguration();
    // The same project in another configuration is another program ("Hello_Release").
    const QString other = "Release";
    ASSERT_EQ(debugProgramKey(program, configuration), "Hello_Debug");
    ASSERT_EQ(debugProgramKey(program, other), "Hello_Release");

    // A program seen for the first time keeps what the window shows and reads it at the next stop.
    memory->switched(program, other);
    ASSERT_EQ(memory->states().all().size(), 2u);
    // The new record is appended and becomes current; states().all() keeps the order in which
    // programs were first seen.
    EXPECT_EQ(memory->states().current(), memory->states().all()[1].get());
    EXPECT_EQ(memory->view()->unitCount(), 0) << "the view is cleared";
    EXPECT_EQ(memory->rangeSize(), 0u) << "the size is evaluated again";
    EXPECT_EQ(memory->addressText(), "&n");
    // Gives the second program values that differ from the first in address, size, width, view
    // mode and address order, so a setting that leaked across the switch would show. An empty size
    // text is kept as a value of its own.
    memory->setAddressText("&sum");
    memory->setSizeText("");
    memory->sizeInBytesSelected(4);
    memory->setViewMode(1);
    memory->setAddressOrder(1);

    memory->switched(program, configuration);
    EXPECT_EQ(memory->addressText(), "&n");
    EXPECT_EQ(memory->sizeText(), "4");
    EXPECT_EQ(memory->dataSize(), 2);
    EXPECT_EQ(memory->view()->viewType(), MemoryWindowView::UnsignedDecimal);
    EXPECT_EQ(memory->view()->viewMode(), 0);
    EXPECT_EQ(memory->view()->addressOrder(), 0);
    memory->show();
    // Switching restores the settings without reading memory, so an update is requested here as a
    // stop would do.
    memory->invalidate();
    ASSERT_TRUE(waitUntil([&] { return memory->isUpToDate(); }));
    ASSERT_EQ(memory->view()->unitCount(), 2) << "the next update evaluates the program's range";
    EXPECT_EQ(memory->view()->displayEntry(0).value, 10u);

    // Switching to the program already current changes nothing, not even the view.
    memory->setAddressText("&sum");
    // The edited address would be overwritten if this call loaded the record again; that "&sum"
    // survives shows the switch to the same program does nothing.
    memory->switched(program, configuration);
    EXPECT_EQ(memory->addressText(), "&sum");
    EXPECT_EQ(memory->view()->unitCount(), 2);

    memory->switched(program, other);
    EXPECT_EQ(memory->addressText(), "&sum");
    EXPECT_EQ(memory->sizeText(), "");
    EXPECT_EQ(memory->dataSize(), 4);
    EXPECT_EQ(memory->view()->viewMode(), 1);
    EXPECT_EQ(memory->view()->addressOrder(), 1);
    // Coming back finds the existing record by the program's name, so the count stays at two.
    ASSERT_EQ(memory->states().all().size(), 2u);
}

// Walks through the refusals first, then checks pixels, refresh and saving on a one-pixel picture
// of n. The messages come in the order in which evaluate() meets the problems: connection, then
// address, then width, then height.
TEST_F(MemoryWindowSessionTest, TheFrameBufferShowsTheBytesAsPixels)
{
    FrameBufferWindow *frames = arm->frameBufferWindow;
    frames->resize(600, 300);
    frames->show();
    frames->evaluate();
    EXPECT_EQ(frames->view()->message(), "No target connection");
    ASSERT_TRUE(stopInCallee());
    frames->evaluate();
    EXPECT_EQ(frames->view()->message(), "No address specified");
    frames->setAddressText("&n");
    frames->widthField()->setText("abc");
    frames->evaluate();
    EXPECT_EQ(frames->view()->message(), "Invalid width");
    // A width that cannot be used is kept as -1, so no earlier value is left behind.
    EXPECT_EQ(frames->imageWidth(), -1);
    setSetting("Environment/Frame Buffer Window/Maximum Width", "1920");
    frames->widthField()->setText("1921");
    frames->evaluate();
    EXPECT_EQ(frames->view()->message(), "Maximum width exceeded");
    // Each width or height problem has its message; the address is looked at first, and a value
    // equal to the maximum is taken.
    setSetting("Environment/Frame Buffer Window/Maximum Height", "4");
    // Each row fails on one check after passing those before it. The row with width 1920 reaches
    // the height message because 1920 is still allowed, and the first row reports the missing
    // address although its width is bad as well.
    const struct {
        const char *address, *width, *height, *message;
    } problems[] = {
        {"", "abc", "", "No address specified"}, {"&n", "0", "1", "Invalid width"},
        {"&n", "-5", "1", "Invalid width"},      {"&n", "", "1", "No width specified"},
        {"&n", "1920", "", "No height specified"}, {"&n", "1", "x", "Invalid height"},
        {"&n", "1", "0", "Invalid height"},      {"&n", "1", "5", "Maximum height exceeded"},
        {"&n +", "1", "1", "Invalid address expression"},
    };
    for (const auto &problem : problems) {
        frames->setAddressText(problem.address);
        frames->widthField()->setText(problem.width);
        frames->heightField()->setText(problem.height);
        frames->evaluate();
        EXPECT_EQ(frames->view()->message(), problem.message) << problem.width << "x" << problem.height;
    }
    EXPECT_EQ(frames->imageWidth(), 1);
    // The last row had a usable height of 1, but its broken address expression ended the
    // evaluation before the height was looked at. The -1 is left from the row before, where 5
    // exceeded the maximum of 4.
    EXPECT_EQ(frames->imageHeight(), -1) << "a rejected height is kept as -1";
    frames->setAddressText("&n");
    frames->heightField()->setText("4");
    frames->evaluate();
    EXPECT_EQ(frames->imageHeight(), 4) << "the maximum itself is taken";
    frames->widthField()->setText("1");
    frames->heightField()->setText("1");
    // Choosing a format evaluates by itself, which is why a picture is expected without a call to
    // evaluate().
    frames->formatChanged(1);
    ASSERT_FALSE(frames->view()->pixmap().isNull()) << frames->view()->message().toStdString();
    const uint8_t *kept = frames->bufferData();
    frames->evaluate();
    EXPECT_EQ(frames->bufferData(), kept) << "the same geometry keeps its buffer";
    // An address outside the memory ranges is refused in a box; the picture stays.
    QString refused;
    // Has to be set up before evaluate(), which does not return until the box is closed.
    closeWhenShown([&refused](QWidget *shown) {
        if (auto *box = qobject_cast<CorvelMessageBox *>(shown))
            refused = box->windowTitle() + "|" + box->headerLabel()->text() + "|" + box->text();
    });
    frames->setAddressText("0x70000000");
    frames->evaluate();
    EXPECT_EQ(refused, "Target System|Frame Buffer address error|Address 0x0000000070000000 not in a valid memory range");
    EXPECT_FALSE(frames->view()->pixmap().isNull()) << "the view keeps its picture";
    frames->setAddressText("&n");
    frames->evaluate();
    EXPECT_EQ(frames->bytesPerLine(), 4);
    // The bytes 0A 00 00 00 form the little-endian word 0x0000000A, whose lowest byte is 10.
    EXPECT_EQ(qBlue(frames->image().pixel(0, 0)), 10) << "RGB32 keeps blue in the lowest byte";
    frames->formatChanged(8);
    EXPECT_EQ(qRed(frames->image().pixel(0, 0)), 10) << "BGR32 has red there";
    const QString tip = frames->pixelToolTip(QPoint(0, 0));
    EXPECT_TRUE(tip.contains("#00000a")) << "the colour as memory holds it: " << tip.toStdString();
    EXPECT_TRUE(tip.contains(QString::number(value("&n"), 16))) << tip.toStdString();
    // "Mono MSB" takes the leftmost pixel from bit 7; n's first byte is 0x0a.
    frames->widthField()->setText("8");
    frames->formatChanged(18);
    const QString left = frames->pixelToolTip(QPoint(0, 0)), fifth = frames->pixelToolTip(QPoint(4, 0));
    // 0x0A is 00001010 in binary: the first pixel takes bit 7, which is 0 and black, and the fifth
    // takes bit 3, which is 1 and white.
    EXPECT_TRUE(left.contains("#000000") && left.contains("&nbsp;7</font>")) << left.toStdString();
    EXPECT_TRUE(fifth.contains("#FFFFFF") && fifth.contains("&nbsp;3</font>")) << fifth.toStdString();
    // Over the view the tip is the pixel's; the view's own handling of the event still follows.
    setSetting("Environment/Frame Buffer Window/Display Tooltips", "Yes");
    QHelpEvent help(QEvent::ToolTip, QPoint(0, 0), frames->view()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(frames->view(), &help);
    EXPECT_TRUE(QToolTip::text().contains("&nbsp;7</font>")) << QToolTip::text().toStdString();
    // Events start out accepted, so finding this one ignored shows that the view's default
    // handling ran after the window had shown its tip.
    EXPECT_FALSE(help.isAccepted()) << "the window does not swallow the event";

    // A picture that runs past the end of the flash has bytes the target cannot give: no picture.
    frames->setAddressText("0x3FFFFC");
    frames->widthField()->setText("2");
    frames->formatChanged(1);
    // Two pixels of four bytes need 0x3FFFFC to 0x400003. The start address itself is valid, so no
    // box appears; the read fails, and unlike a refused address this removes the picture.
    EXPECT_EQ(frames->view()->message(), "Can't read memory");
    EXPECT_TRUE(frames->view()->pixmap().isNull());
    frames->setAddressText("&n");
    frames->widthField()->setText("1");
    frames->evaluate();
    ASSERT_FALSE(frames->view()->pixmap().isNull());

    // An update (here the refresh timer's) reads again where the last evaluation pointed, unless
    // "Auto Evaluate" is on: then the address text is evaluated again. The pixel tip names the
    // address read.
    const QString evaluated = QString::number(value("&n"), 16), moved = QString::number(value("&n") + 4, 16);
    frames->setAddressText("0x" + moved);
    // The text already names the new address, but the tip must still show the old one.
    frames->refreshTimeout();
    EXPECT_TRUE(frames->pixelToolTip(QPoint(0, 0)).contains(evaluated));
    frames->autoEvaluateAction()->setOn(true);
    frames->refreshTimeout();
    EXPECT_TRUE(frames->pixelToolTip(QPoint(0, 0)).contains(moved));
    frames->autoEvaluateAction()->setOn(false);
    frames->setAddressText("&n");
    frames->evaluate();

    // "Save As" appends the chosen filter's extension unless the name has exactly that suffix,
    // and the next dialog opens where the last picture went, with that filter.
    QTemporaryDir folder;
    const auto saveAs = [&](const QString &name, QString *openedIn) {
        ModalSteps steps({[&](QWidget *w) {
            auto *chooser = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(chooser, nullptr);
            // The directory and filter are recorded before anything is changed in the dialog,
            // because they are what the previous save left behind.
            if (openedIn)
                *openedIn = chooser->directory().absolutePath() + '|' + chooser->selectedNameFilter();
            chooser->selectNameFilter("BMP Image (*.bmp)");
            enterFileName(chooser, name);
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        frames->saveAs();
        EXPECT_EQ(steps.done, 1);
    };
    saveAs(folder.filePath("shot"), nullptr);
    // A picture that cannot be written says so; here the name is taken by a folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.bmp"));
    QString failure;
    {
        ModalSteps steps({[&](QWidget *w) {
                              auto *chooser = qobject_cast<QFileDialog *>(w);
                              ASSERT_NE(chooser, nullptr);
                              chooser->selectNameFilter("BMP Image (*.bmp)");
                              enterFileName(chooser, folder.filePath("taken"));
                              QMetaObject::invokeMethod(chooser, "accept");
                          },
                          [&](QWidget *w) {
                              if (auto *box = qobject_cast<CorvelMessageBox *>(w))
                                  failure = box->windowTitle() + "|" + box->headerLabel()->text() + "|" + box->text();
                              // Closes whatever window came up, so an unexpected one fails the
                              // comparison below instead of holding up saveAs().
                              w->close();
                          }});
        frames->saveAs();
        EXPECT_EQ(steps.done, 2);
    }
    EXPECT_EQ(failure, "Save As|Save As Failed|Cannot save image to " + folder.filePath("taken.bmp"));
    // The first save was typed as "shot", got its extension from the filter and holds the
    // one-pixel picture.
    EXPECT_EQ(QImage(folder.filePath("shot.bmp")).size(), QSize(1, 1));
    QString opened;
    saveAs(folder.filePath("shot.BMP"), &opened);
    EXPECT_TRUE(QFile::exists(folder.filePath("shot.BMP.bmp"))) << "the suffix comparison is case-sensitive";
    EXPECT_EQ(opened, QDir(folder.path()).absolutePath() + "|BMP Image (*.bmp)");
}
