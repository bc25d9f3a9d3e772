// The breakpoints window without a debug session: rows set from editors and commands, groups,
// the look-ups the editors use, line edits, moving between rows and the end of a session.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include "ChildElement.h"

#include <debugwindows/BreakpointPropertyValue.h>
#include <debugwindows/BreakpointWindow.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <debugwindows/ExpressionBreakpointDialog.h>
#include <hostdebug/HostDebugger.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <debugwindows/SourceCodeBreakpointDialog.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3Header.h>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/actions/Actions.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>
#include <project/diagnostics/Bookmark.h>
#include <widget/CodeEdit.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDomDocument>
#include <QMenu>
#include <QMetaMethod>
#include <QInputDialog>
#include <QTimer>
#include <QToolButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <ModalSteps.h>
#include <ToolRun.h>

// Exercises the breakpoints window inside a main window that runs no debug session, from its rows
// and groups to its menus, property sheet, dialogs and saved session element. Many commands work
// on the selected or current row, so tests select first and call second; setBreakpoint leaves its
// new row selected. State 0 is no breakpoint, 1 enabled, 2 disabled and 3 not placed. Dialogs and
// menus block their caller, so the answers are queued beforehand through ModalSteps or a timer.
// Exception rows live in groups of their own and follow other rules.
class BreakpointWindowTest : public MainWindowTest
{
protected:
    BreakpointWindow *breakpoints() { return window->breakpointWindow; }
    CorvelListView *list() { return breakpoints()->listView(); }
    // Relies on setBreakpoint selecting the row it makes. The cast is unchecked, so call it only
    // with arguments that do create a row; otherwise the selection could be a group or nothing.
    BreakpointListItem *add(const Path &file, int line, const QString &expression = QString())
    {
        breakpoints()->setBreakpoint(file, line, expression);
        return static_cast<BreakpointListItem *>(list()->selectedItem());
    }
    // The lines of the file's rows, ascending.
    QList<int> linesOf(const Path &file)
    {
        QList<int> lines;
        for (BreakpointListItem *row : breakpoints()->breakpointRows())
            if (row->location == file)
                lines << row->line;
        // Sorted here so that the checks do not depend on how the list arranges its rows.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    static QStringList rowTexts(CorvelListView *list)
    {
        QStringList texts;
        for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
            texts << row->text(0);
        return texts;
    }
    // These files need not exist, as a row merely stores the path. The folder /work is also the
    // base that the session tests save relative to.
    const Path main{"/work/app/main.c"};
    const Path util{"/work/app/util.c"};
};

TEST_F(BreakpointWindowTest, ToggledBreakpointsGoIntoTheHiddenDefaultGroupWhichShowsOnlyWhileItHasRows)
{
    // The one window of the process, which the main window and the editors reach.
    EXPECT_EQ(processBreakpointWindow, breakpoints());
    // A new window: nothing to show but the overlay, one headerless column, groups without handles.
    EXPECT_EQ(list()->overlayText(), "No breakpoints");
    EXPECT_EQ(list()->columns(), 1);
    EXPECT_TRUE(list()->header()->isHidden());
    EXPECT_FALSE(list()->rootIsDecorated());
    EXPECT_TRUE(list()->allColumnsShowFocus());
    EXPECT_EQ(list()->resizeMode(), Q3ListView::LastColumn);
    EXPECT_EQ(breakpoints()->objectName(), "$ide_breakpoint_window") << "the help page F1 opens";
    EXPECT_EQ(breakpoints()->dockWindowName(), "BreakpointsWindow");
    EXPECT_EQ(breakpoints()->defaultDockSite("Debug"), "DockRightMiddle");
    BreakpointGroupItem *group = breakpoints()->findGroup("Breakpoints");
    ASSERT_NE(group, nullptr) << "the default group is made with the window";
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(breakpoints()->currentActiveGroup(), group);
    QSignalSpy changed(breakpoints(), &BreakpointWindow::sourceBreakpointStateChanged);
    // State 2 asks for a disabled breakpoint. The spy is already listening, so the single signal
    // counted further down also shows that this call sent none.
    breakpoints()->setBreakpoint(main, 4, 2);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty()) << "disabling a line without a breakpoint makes none";

    // A toggle goes from nothing to enabled, and the second one below from enabled to nothing; it
    // never stops at disabled.
    breakpoints()->toggleBreakpoint(main, 4);
    EXPECT_EQ(breakpoints()->findGroup("Breakpoints"), group);
    EXPECT_EQ(breakpoints()->currentActiveGroup(), group);
    EXPECT_TRUE(group->isBold());
    ASSERT_EQ(group->childCount(), 1);
    auto *row = static_cast<BreakpointListItem *>(group->firstChild());
    EXPECT_EQ(row->text(0), "main.c, line 4");
    EXPECT_EQ(row->state(), 1);
    EXPECT_TRUE(row->isSelected());
    EXPECT_TRUE(group->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<Path>(), main);
    EXPECT_EQ(changed[0][1].toInt(), 4);

    breakpoints()->toggleBreakpoint(main, 4);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty());
    EXPECT_FALSE(group->isVisible()) << "its last row went";
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BreakpointWindowTest, GroupsAreUniqueByNameAndTheActiveGroupTakesNewRows)
{
    BreakpointGroupItem *motors = breakpoints()->createGroup("Motors");
    // Asking for an existing name returns the same group, so callers need not look it up first.
    // The next check shows that names are compared with case.
    EXPECT_EQ(breakpoints()->createGroup("Motors"), motors);
    EXPECT_EQ(breakpoints()->findGroup("motors"), nullptr);
    // activeGroup() falls back to the default group and so gives one to put rows in, while
    // currentActiveGroup() can be null.
    BreakpointGroupItem *standard = breakpoints()->activeGroup();
    EXPECT_EQ(standard->name(), "Breakpoints");
    breakpoints()->setActiveGroup(motors);
    EXPECT_TRUE(motors->isBold());
    EXPECT_FALSE(standard->isBold());
    EXPECT_EQ(add(main, 7)->group(), "Motors");

    // Without an argument setActiveGroup takes the list's current item, not its selection, hence
    // setCurrentItem.
    list()->setCurrentItem(standard);
    breakpoints()->setActiveGroup();
    EXPECT_EQ(breakpoints()->currentActiveGroup(), standard);
    list()->setCurrentItem(motors->firstChild());
    breakpoints()->setActiveGroup();
    EXPECT_EQ(breakpoints()->currentActiveGroup(), standard) << "a breakpoint row is no group";
}

TEST_F(BreakpointWindowTest, EditsMoveTheRowsOfTheFileAtOrAfterTheLineAndDeleteThoseOnDeletedLines)
{
    for (int line : {9, 10, 12, 13})
        add(main, line);
    add(util, 12);
    QSignalSpy changed(breakpoints(), &BreakpointWindow::sourceBreakpointStateChanged);
    breakpoints()->editorLinesChanged(main, 10, -3);
    EXPECT_EQ(linesOf(main), (QList<int>{9, 10})) << "10 and 12 went with their lines, 13 moved to 10, 9 stays";
    EXPECT_EQ(linesOf(util), QList<int>{12});
    EXPECT_EQ(changed.count(), 2) << "the editors hear of each deleted row";
    EXPECT_NE(breakpoints()->findBreakpointByText("main.c, line 10"), nullptr) << "the text follows the line";
    EXPECT_EQ(breakpoints()->findBreakpointByText("main.c, line 13"), nullptr);

    // The main window relays an editor's line count changes.
    emit window->fileLinesChanged(main, 10, 2);
    EXPECT_EQ(linesOf(main), (QList<int>{9, 12})) << "a row at the line moves down with it";
    breakpoints()->linesInserted(main, 5, 2);
    EXPECT_EQ(linesOf(main), (QList<int>{11, 14}));
    EXPECT_EQ(changed.count(), 2) << "moved rows keep their state";
}

TEST_F(BreakpointWindowTest, AnExpressionBreakpointIsFoundByItsTextAndMadeOnlyWhenEnabled)
{
    // With an empty path and line -1 the expression alone identifies the breakpoint. The last
    // argument is the wanted state.
    breakpoints()->setBreakpoint(Path(), -1, "counter", 2);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty()) << "disabling what is not there makes nothing";
    breakpoints()->setBreakpoint(Path(), -1, "counter", 1);
    ASSERT_EQ(breakpoints()->breakpointRows().size(), 1);
    BreakpointListItem *row = breakpoints()->breakpointRows().first();
    EXPECT_EQ(row->text(0), "counter");
    EXPECT_EQ(row->expression, "counter");
    EXPECT_TRUE(row->isSelected());
    breakpoints()->setBreakpoint(Path(), -1, "counter", 2);
    EXPECT_EQ(breakpoints()->breakpointRows(), QList<BreakpointListItem *>{row}) << "the same row";
    EXPECT_EQ(row->state(), 2);
    // State 0 removes the row, so one call covers making, changing and deleting.
    breakpoints()->setBreakpoint(Path(), -1, "counter", 0);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty());
}

TEST_F(BreakpointWindowTest, NewGroupsAreAskedForAndDeletingOneIsConfirmed)
{
    // Builds one dialog answer. The inner lambda copies text and confirm, because it runs after
    // this outer call has returned.
    const auto name = [](const QString &text, bool confirm) {
        return [=](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "New Breakpoint Group");
            EXPECT_EQ(dialog->labelText(), "Group name:");
            EXPECT_TRUE(dialog->textValue().isEmpty());
            dialog->setTextValue(text);
            confirm ? dialog->accept() : dialog->reject();
        };
    };
    // The answers are used in order: the first call below is cancelled, the second accepted with
    // the same name.
    ModalSteps groups({name("Motors", false), name("Motors", true)});
    breakpoints()->newBreakpointGroup();
    EXPECT_EQ(breakpoints()->findGroup("Motors"), nullptr) << "a cancel makes no group";
    breakpoints()->newBreakpointGroup();
    ASSERT_EQ(groups.done, 2);
    BreakpointGroupItem *motors = breakpoints()->findGroup("Motors");
    ASSERT_NE(motors, nullptr);
    EXPECT_EQ(breakpoints()->currentActiveGroup(), motors);
    EXPECT_TRUE(motors->isSelected());
    add(main, 3);
    add(main, 4);

    // The question is handed out through a pointer, as the inner lambda holds copies and could not
    // change the caller's string otherwise.
    const auto answer = [](const char *button, QString *asked) {
        return [=](QWidget *modal) {
            auto *box = qobject_cast<CorvelMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            *asked = box->text();
            // Button texts carry an & for the shortcut key, which is removed before comparing.
            // After the click the box is finished, so the search ends at once.
            for (QAbstractButton *each : box->findChildren<QAbstractButton *>())
                if (QString(each->text()).remove('&') == button) {
                    each->click();
                    return;
                }
        };
    };
    QString asked;
    list()->setSelected(motors, true);
    ModalSteps keep({answer("No", &asked)});
    breakpoints()->deleteBreakpointGroup();
    ASSERT_EQ(keep.done, 1);
    EXPECT_EQ(asked, "Delete breakpoint group 'Motors'?");
    EXPECT_EQ(motors->childCount(), 2) << "No keeps the group and its rows";
    ModalSteps remove({answer("Yes", &asked)});
    breakpoints()->deleteBreakpointGroup();
    ASSERT_EQ(remove.done, 1);
    EXPECT_EQ(breakpoints()->findGroup("Motors"), nullptr);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty());
    // Deleting the active group leaves none active; the default group steps in when activeGroup()
    // is next asked.
    EXPECT_EQ(breakpoints()->currentActiveGroup(), nullptr);
    EXPECT_EQ(breakpoints()->activeGroup()->name(), "Breakpoints") << "the next new row goes to the default group";
}

TEST_F(BreakpointWindowTest, LookupsAnswerTheStateTraceFlagAndTipOfALine)
{
    BreakpointListItem *row = add(main, 5);
    row->reason = "No code for breakpoint";
    BreakpointListItem *trace = add(main, 8);
    trace->action = "Trace Start";
    breakpoints()->setItemState(trace, 2);
    // Starts as true to show that the look-up clears the flag itself, even for a line without a
    // breakpoint.
    bool flag = true;
    EXPECT_EQ(breakpoints()->lineBreakpointState(main, 6, flag), 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(breakpoints()->lineBreakpointState(main, 5, flag), 1);
    EXPECT_FALSE(flag);
    // The flag comes from the action "Trace Start" and is independent of the state, which is
    // disabled here.
    EXPECT_EQ(breakpoints()->lineBreakpointState(main, 8, flag), 2);
    EXPECT_TRUE(flag);
    // When nothing is found the tip must be left as it was, so the caller's text survives.
    QString tip = "kept";
    EXPECT_FALSE(breakpoints()->marginTip(main, 6, tip));
    EXPECT_EQ(tip, "kept");
    EXPECT_TRUE(breakpoints()->marginTip(main, 5, tip));
    EXPECT_EQ(tip, "No code for breakpoint") << "without a placed breakpoint the tip is the reason";
    EXPECT_EQ(breakpoints()->findBreakpointAtAddress(0x8000), nullptr) << "no debug session";

    breakpoints()->selectBreakpointAt(main, 5);
    EXPECT_TRUE(row->isSelected());
    breakpoints()->selectBreakpointAt(main, 6);
    EXPECT_TRUE(row->isSelected()) << "no breakpoint there: nothing changes";
}

TEST_F(BreakpointWindowTest, CommandsChangeTheStatesOfAllRowsOfTheSelectedGroupOrTheSelectedRow)
{
    BreakpointListItem *first = add(main, 1);
    BreakpointListItem *address = add(Path(), -1, "0x8000");
    BreakpointGroupItem *motors = breakpoints()->createGroup("Motors");
    breakpoints()->setActiveGroup(motors);
    BreakpointListItem *other = add(util, 3);
    // Reads the rows anew on each call, in the order main.c line, address, util.c line.
    const auto states = [&] { return QList<int>{first->state(), address->state(), other->state()}; };

    breakpoints()->disableAllBreakpoints();
    EXPECT_EQ(states(), (QList<int>{2, 2, 2}));
    list()->setSelected(motors, true);
    breakpoints()->enableBreakpointGroup();
    // Just the last number changes, because the selected group Motors holds only the util.c row.
    EXPECT_EQ(states(), (QList<int>{2, 2, 1}));
    breakpoints()->enableAllBreakpoints();
    // After everything was enabled this picks out the row whose expression is an address, giving
    // 1, 2, 1.
    breakpoints()->disableAddressBreakpoints();
    EXPECT_EQ(states(), (QList<int>{1, 2, 1}));
    list()->setSelected(other, true);
    breakpoints()->toggleBreakpointEnable();
    EXPECT_EQ(other->state(), 2);
    // The util.c row is still selected, so it is the one deleted, although it is disabled.
    breakpoints()->deleteBreakpoint();
    EXPECT_EQ(motors->childCount(), 0);
    EXPECT_TRUE(motors->isVisible()) << "only the default group hides";

    breakpoints()->deleteAllBreakpoints();
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty());
}

TEST_F(BreakpointWindowTest, NextAndPreviousWrapAroundTheRows)
{
    BreakpointListItem *a = add(main, 1);
    BreakpointListItem *b = add(main, 2);
    BreakpointGroupItem *group = breakpoints()->findGroup("Breakpoints");
    // add() left its row selected, which would otherwise be the starting point of the step.
    list()->clearSelection();
    breakpoints()->nextBreakpoint();
    EXPECT_EQ(list()->selectedItem(), group) << "nothing selected: the first top-level row";
    list()->setSelected(a, true);
    // Taken from the list before moving, so the check follows the order the list really has.
    const Q3ListViewItem *after = a->nextSibling();
    breakpoints()->nextBreakpoint();
    EXPECT_EQ(list()->selectedItem(), after);
    breakpoints()->nextBreakpoint();
    EXPECT_EQ(list()->selectedItem(), group) << "after the last sibling: the first top-level row";
    list()->clearSelection();
    // Backwards with no selection starts at the list's last item, which is a breakpoint row inside
    // the open group and not the top-level row.
    breakpoints()->previousBreakpoint();
    EXPECT_EQ(list()->selectedItem(), list()->lastItem());
    EXPECT_TRUE(list()->lastItem() == a || list()->lastItem() == b);
}

// Going to a row's source makes that file's editor the current one, also when another editor was
// opened after it, and puts the caret on the row's line.
TEST_F(BreakpointWindowTest, GoToSourceMakesTheRowsEditorCurrentAtItsLine)
{
    showWindow();
    QTemporaryDir folder;
    const Path first(writeTestFile(folder, "first.c", "int a;\nint b;\nint c;\nint d;\n"));
    const Path second(writeTestFile(folder, "second.c", "int x;\n"));
    CodeEdit *firstEdit = window->openTextFile(first);
    CodeEdit *secondEdit = window->openTextFile(second);
    ASSERT_TRUE(firstEdit && secondEdit);
    // Makes sure the other editor is in front; without that the check after goToSource would prove
    // nothing.
    ASSERT_EQ(window->currentCodeEdit(1), secondEdit);
    // The new row is selected, and goToSource works on the selection.
    add(first, 3);
    breakpoints()->goToSource();
    EXPECT_EQ(window->currentCodeEdit(1), firstEdit);
    EXPECT_EQ(firstEdit->historyBookmark().line(), 3);
}

TEST_F(BreakpointWindowTest, TheEndOfASessionDeletesAddressBreakpointsOnlyWhenTheSettingSaysSo)
{
    const struct {
        const char *setting;
        int rows;
    } cases[] = {{"Leave", 2}, {"Disable On Build Before Debug", 2}, {"Delete On Debug Stop", 1}};
    for (const auto &c : cases) {
        // The same window serves all cases, so the rows of the previous one have to go first.
        breakpoints()->clearAll();
        add(main, 3);
        add(Path(), -1, "0x8000");
        setSetting("Environment/Debugger/Disassembly Breakpoints", c.setting);
        // Only the third setting removes the address row, leaving 1 of 2. The source row must
        // survive under each of the settings.
        window->debuggerStopped();
        EXPECT_EQ(breakpoints()->breakpointRows().size(), c.rows) << c.setting;
        EXPECT_NE(breakpoints()->findBreakpoint(main, 3), nullptr) << c.setting;
    }
    // Closing removes the groups as well, the default one included, so no group is active
    // afterwards.
    window->clearBreakpointsOnClose();
    EXPECT_EQ(list()->childCount(), 0);
    EXPECT_EQ(breakpoints()->currentActiveGroup(), nullptr);
}

// The session's breakpoints end after the window has left the debug mode and perspective: the
// switch back still sees the address breakpoint that the end then deletes.
TEST_F(BreakpointWindowTest, TheSessionsBreakpointsEndAfterTheSwitchBackToTheStandardPerspective)
{
    breakpoints()->clearAll();
    add(Path(), -1, "0x8000");
    setSetting("Environment/Debugger/Disassembly Breakpoints", "Delete On Debug Stop");
    window->displayUpdatesEnabled = true;
    window->setPerspective("Debug");
    // Stays -1 if the perspective combo box never reports a change, which tells that case from
    // zero rows.
    int rowsAtSwitch = -1;
    // The overload is spelled out because Qt 5 also has currentIndexChanged with a string. The row
    // count is taken at the moment of the switch, before debuggerStopped has gone on to the
    // breakpoints.
    QObject::connect(window->activePerspectiveCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), window.get(),
                     [&] { rowsAtSwitch = breakpoints()->breakpointRows().size(); });
    window->debuggerStopped();
    EXPECT_EQ(window->currentPerspective(), "Standard");
    // One row was still there during the switch and none after the call, which pins down the order
    // of the two steps.
    EXPECT_EQ(rowsAtSwitch, 1);
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty());
}

TEST_F(BreakpointWindowTest, EditorMarginTogglesAndReadsTheWindowsBreakpoints)
{
    QTemporaryDir folder;
    const QString file = folder.path() + "/main.c";
    writeWholeFile(file, "int main(void)\n{\n    return 0;\n}\n");
    CodeEdit *edit = window->locateTextEditor(Path(file), 1, 3);
    ASSERT_NE(edit, nullptr);
    edit->toggleBreakpoint();
    BreakpointListItem *row = breakpoints()->findBreakpoint(Path(file), 3);
    ASSERT_NE(row, nullptr) << "the caret line, counted from 1";
    bool flag = false;
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 1);
    edit->toggleBreakpointEnable();
    EXPECT_EQ(row->state(), 2);
    // The mark has to be read again after the change; a cached 1 would show the breakpoint as
    // still enabled.
    EXPECT_EQ(edit->breakpointState(2, edit->lines.line(2), flag), 2) << "the editor drops its cached mark";
    edit->deleteBreakpoint();
    EXPECT_EQ(breakpoints()->findBreakpoint(Path(file), 3), nullptr);
}

TEST_F(BreakpointWindowTest, WithoutADebuggerTheDialogsOfferNoHardwareUnitsAndTheCheckBoxEnablesTheChoices)
{
    SourceCodeBreakpointDialog source(window.get(), window.get());
    ExpressionBreakpointDialog expression(window.get(), false, window.get());
    for (BreakpointDialog *dialog : std::initializer_list<BreakpointDialog *>{&source, &expression}) {
        EXPECT_FALSE(dialog->actionCombo->isEnabled());
        EXPECT_FALSE(dialog->hardwareCheck->isChecked());
        // The made-up entry shows that actionChanged empties the combo box before filling it. With
        // no debugger there is nothing to fill in, so the count is 0.
        dialog->hardwareCombo->addItem("stale");
        dialog->actionChanged("Stop");
        EXPECT_EQ(dialog->hardwareCombo->count(), 0);
        // Ticking the box enables both combo boxes, even though the hardware list is empty.
        dialog->hardwareCheck->setChecked(true);
        EXPECT_TRUE(dialog->actionCombo->isEnabled());
        EXPECT_TRUE(dialog->hardwareCombo->isEnabled());
        // Both dialogs answer to the same slots, in the same order.
        const QMetaObject *meta = dialog->metaObject();
        QStringList names;
        // Starts at the base dialog's first own method and runs to the end of the concrete class,
        // so slots of both levels are seen but QDialog's are not. A slot declared again in a
        // subclass would appear twice.
        for (int i = BreakpointDialog::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Slot)
                names << QString::fromLatin1(meta->method(i).methodSignature());
        EXPECT_EQ(names, (QStringList{"actionChanged(QString)", "selectionChanged(Q3ListViewItem*)", "filter()",
                                      "toggled(bool)"}));
    }
}

TEST_F(BreakpointWindowTest, TheSessionElementKeepsGroupsTheActiveGroupAndTheRows)
{
    // The window is registered under this name, which is also the tag of the elements built below.
    EXPECT_EQ(window->sessionObjects.value("Breakpoints"), breakpoints());
    QDomDocument document;
    QDomElement empty = document.createElement("Breakpoints");
    breakpoints()->saveSession(document, empty, "/work");
    // A window without rows still saves its default group and an Exceptions element.
    EXPECT_EQ(empty.attribute("groups"), "Breakpoints");
    EXPECT_EQ(empty.attribute("active_group"), "Breakpoints");
    EXPECT_EQ(empty.childNodes().count(), 1);
    EXPECT_EQ(empty.firstChildElement().tagName(), "Exceptions");

    BreakpointListItem *disabled = add(main, 12);
    breakpoints()->setItemState(disabled, 2);
    breakpoints()->setActiveGroup(breakpoints()->createGroup("Motors"));
    BreakpointListItem *watch = add(Path(), -1, "counter == 5");
    watch->trigger = "Write";
    watch->stopAll = true;
    add(Path(), -1, "0x8000");
    QDomElement saved = document.createElement("Breakpoints");
    breakpoints()->saveSession(document, saved, "/work");
    EXPECT_EQ(saved.attribute("groups"), "Breakpoints;Motors");
    EXPECT_EQ(saved.attribute("active_group"), "Motors");
    // The path is stored relative to the folder passed in: /work/app/main.c becomes app/main.c,
    // and restoring with /work makes it absolute again.
    EXPECT_EQ(saved.firstChildElement().attribute("filename"), "app/main.c");
    // Rows of other states or of an exception group are not read back.
    for (const char *state : {"1", "5"})
        appendChildElement(saved, "BreakpointListItem", {{"state", state}, {"group", "Motors"}});
    appendChildElement(saved, "BreakpointListItem", {{"state", "2"}, {"group", "V7M Exceptions"}});
    // Spare is missing from the saved groups attribute; reading a row that names it creates the
    // group.
    appendChildElement(saved, "BreakpointListItem",
                       {{"state", "2"}, {"group", "Spare"}, {"expression", "limit"}, {"trigger", "Default"},
                        {"line", "-1"}});
    appendChildElement(saved, "BreakpointListItem", {{"state", "4"}, {"group", "Spare"}, {"expression", "ready"}});
    appendChildElement(saved, "Unknown");
    // The enabled exceptions of each group are kept by title; the first list read stands.
    for (const char *set : {"SVC;;HardFault", "Reset"})
        appendChildElement(appendChildElement(saved, "Exceptions"), "Group",
                           {{"group", "V7M Exceptions"}, {"set", set}});

    // Empties the window first, so that whatever is found afterwards was read from the element.
    breakpoints()->clearAll();
    breakpoints()->restoreSession(document, saved, "/work");
    QStringList rows;
    for (BreakpointListItem *row : breakpoints()->breakpointRows())
        rows << row->group() + ": " + row->text(0) + " " + QString::number(row->state());
    // Within Motors the address comes before "counter == 5" although it was added later, so the
    // rows are not in the order of their creation.
    EXPECT_EQ(rows, (QStringList{"Breakpoints: main.c, line 12 2", "Motors: 0x8000 1", "Motors: counter == 5 1",
                                 "Spare: limit 1", "Spare: ready 3"}))
        << "an unplaced row stays unplaced until a debug session places it";
    EXPECT_EQ(breakpoints()->exceptionSets().value("V7M Exceptions"), (QStringList{"SVC", "HardFault"}));
    EXPECT_EQ(breakpoints()->currentActiveGroup(), breakpoints()->findGroup("Motors"));
    EXPECT_EQ(breakpoints()->findBreakpoint(main, 12), breakpoints()->breakpointRows()[0]) << "the file is absolute again";
    BreakpointListItem *restored = breakpoints()->findBreakpointByText("counter == 5");
    EXPECT_EQ(restored->trigger, "Write");
    EXPECT_TRUE(restored->stopAll);
    EXPECT_TRUE(restored->location.isEmpty());
    EXPECT_EQ(restored->line, -1);
    BreakpointListItem *old = breakpoints()->findBreakpointByText("limit");
    EXPECT_TRUE(old->trigger.isEmpty()) << "\"Default\" is the empty trigger";
    EXPECT_FALSE(old->stopAll);

    // The next solution's session names its own caught exceptions.
    breakpoints()->clearAll();
    QDomElement next = document.createElement("Breakpoints");
    appendChildElement(appendChildElement(next, "Exceptions"), "Group", {{"group", "V7M Exceptions"}, {"set", "NMI"}});
    breakpoints()->restoreSession(document, next, "/work");
    EXPECT_EQ(breakpoints()->exceptionSets().value("V7M Exceptions"), QStringList{"NMI"});
}

TEST_F(BreakpointWindowTest, TheSlotsKeepTheirOrderInTheMetaObject)
{
    const QMetaObject &meta = BreakpointWindow::staticMetaObject;
    QStringList names;
    // Starting at methodOffset leaves out inherited methods, and the type check leaves out
    // signals. A name can repeat, because overloads, and slots with default arguments, have
    // entries of their own in Qt's meta-object.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).name());
    EXPECT_EQ(names, (QStringList{"setBreakpoint", "setBreakpoint", "setBreakpoint", "newSourceCodeBreakpoint",
                                  "newFunctionBreakpoint", "newDataBreakpoint", "setBreakpoint", "editBreakpoint",
                                  "toggleBreakpoint", "contextMenuRequested", "goToSource", "doubleClicked",
                                  "toggleBreakpointEnable", "deleteBreakpoint", "disableAllBreakpoints",
                                  "enableAllBreakpoints", "deleteAllBreakpoints", "disableBreakpointGroup",
                                  "enableBreakpointGroup", "nextBreakpoint", "previousBreakpoint",
                                  "newBreakpointGroup", "breakpointProperties", "deleteBreakpointGroup",
                                  "setActiveGroup", "setActiveGroup", "createGroup", "editorLinesChanged", "del",
                                  "activeGroup", "defaultGroup", "editBreakpoint", "setIgnoreCount",
                                  "resetIgnoreCount"}));
}

namespace {
// The entries of the menu that opens next: a shared command by its name, an own entry by its text.
QStringList menuEntries(const std::function<void()> &open)
{
    // Commands the window shares with the main menus. They are reported by these names, so the
    // expected lists do not depend on their texts.
    static const char *const shared[] = {
        "BreakpointDelete", "BreakpointDeleteAll", "BreakpointDisableAll", "BreakpointEnableAll",
        "BreakpointToggleEnable", "BreakpointNewSourceCodeBreakpoint", "BreakpointNewFunctionBreakpoint",
        "BreakpointNewDataBreakpoint", "BreakpointNewGroup", "BreakpointDeleteGroup", "BreakpointDisableGroup",
        "BreakpointEnableGroup", "BreakpointProperties", "EditDelete"};
    QStringList entries;
    // Has to be started before open(), which does not return while the menu is up. The locals
    // captured by reference stay valid, as the menu is closed in here and entries is returned
    // after that.
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No menu came up: the list stays empty and the caller's comparison fails.
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
            for (const char *name : shared) {
                // The command is recognised by its action object and not its text. The cast gives
                // null for a name that is not registered as a Q3Action, hence the check.
                auto *command = qobject_cast<Q3Action *>(ideActions->actionByName(name));
                if (command && command->menuAction() == action)
                    entry = name;
            }
            entries << entry;
        }
        // Lets the blocked open() return; without it the test would hang.
        menu->close();
    });
    open();
    return entries;
}
} // namespace

TEST_F(BreakpointWindowTest, TheToolStripHoldsTheNewBreakpointMenuAndTheSharedCommandsInOrder)
{
    // The window's own go-to-source button is named after its icon.
    const QList<QToolButton *> all = breakpoints()->dockToolbar()->findChildren<QToolButton *>();
    // Counts every button below the strip, so one added without being listed in the names is
    // noticed.
    EXPECT_EQ(all.size(), 9);
    QStringList buttons;
    for (QToolButton *button : all)
        buttons << button->objectName();
    EXPECT_EQ(buttons, QStringList({"newbreakpoint", "ToolButton-BreakpointToggleEnable", "ToolButton-BreakpointDelete",
                                    "ToolButton-breakpoint-go-to-source", "ToolButton-BreakpointDeleteAll",
                                    "ToolButton-BreakpointDisableAll", "ToolButton-BreakpointEnableAll",
                                    "ToolButton-BreakpointNewGroup", "ToolButton-BreakpointProperties"}));
    auto *newButton = breakpoints()->dockToolbar()->findChild<QToolButton *>("newbreakpoint");
    ASSERT_TRUE(newButton && newButton->menu());
    EXPECT_EQ(newButton->menu()->actions().size(), 3);
    // With InstantPopup a press opens the menu at once; the button has no action of its own.
    EXPECT_EQ(newButton->popupMode(), QToolButton::InstantPopup);
}

TEST_F(BreakpointWindowTest, TheContextMenuOffersTheCommandsOfTheClickedRow)
{
    BreakpointListItem *plain = add(main, 4);
    BreakpointListItem *counted = add(util, 9);
    // Set directly on the row. A nonzero counter is what brings "Reset Ignore Count" into its
    // menu.
    counted->counter = 2;
    BreakpointListItem *expression = add(Path(), -1, "0x8000");
    BreakpointGroupItem *exceptions = breakpoints()->createGroup("V7M Exceptions");
    // The flag, not the name, makes this an exception group; a group made by createGroup is
    // otherwise an ordinary one.
    exceptions->exceptionGroup = true;
    // The group is the item's parent and owns it, so the test does not delete it.
    auto *fault = new BreakpointListItem(exceptions, nullptr);
    fault->type = false;
    fault->expression = "HardFault";
    const QStringList newCommands{"BreakpointNewSourceCodeBreakpoint", "BreakpointNewFunctionBreakpoint",
                                  "BreakpointNewDataBreakpoint"};
    const QStringList rowStart{"BreakpointToggleEnable", "-", "EditDelete", "-"};
    const QStringList rowEnd{"BreakpointNewGroup", "-", "BreakpointDeleteAll", "BreakpointEnableAll",
                             "BreakpointDisableAll", "-", "Edit Breakpoint", "Set Ignore Count"};
    // Pairs a clicked row with its full menu, separators included. "Go To Source Code" appears for
    // rows with a file and line but not for the address, and an exception row offers nothing but
    // the enable toggle.
    const struct
    {
        Q3ListViewItem *row;
        QStringList entries;
    } cases[] = {
        {nullptr, QStringList{"BreakpointNewGroup", "-"} + newCommands},
        {breakpoints()->defaultGroup(), QStringList{"BreakpointEnableGroup", "BreakpointDisableGroup", "-",
                                                    "Set as &Active Group", "-", "BreakpointNewGroup",
                                                    "BreakpointDeleteGroup", "-"} + newCommands},
        {exceptions, {"BreakpointEnableGroup", "BreakpointDisableGroup"}},
        {fault, {"BreakpointToggleEnable"}},
        {plain, rowStart + QStringList{"Go To Source Code", "-"} + rowEnd + QStringList{"-", "Pr&operties"}},
        {counted, rowStart + QStringList{"Go To Source Code", "-"} + rowEnd +
                      QStringList{"Reset Ignore Count", "-", "Pr&operties"}},
        {expression, rowStart + rowEnd + QStringList{"-", "Pr&operties"}},
    };
    for (const auto &c : cases) {
        const QStringList entries =
            menuEntries([&] { breakpoints()->contextMenuRequested(c.row, QPoint(100, 100), 0); });
        EXPECT_EQ(entries, c.entries) << (c.row ? c.row->text(0).toStdString() : "nothing");
    }

    // Without a debugger the dialog has nothing to offer: the entry is there but off.
    QAction *edit = nullptr;
    // Enabled state can be read only while the menu is up, so that check sits in the timer.
    // Outside, edit is merely compared with null, because the action may have gone with its menu.
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                if (action->text() == "Edit Breakpoint")
                    edit = action;
            }
            if (edit) {
                EXPECT_FALSE(edit->isEnabled());
            }
            menu->close();
        }
    });
    breakpoints()->contextMenuRequested(plain, QPoint(100, 100), 0);
    EXPECT_NE(edit, nullptr);
}

TEST_F(BreakpointWindowTest, AnExceptionRowTogglesOnDoubleClickAndIsNeverDeleted)
{
    BreakpointGroupItem *exceptions = breakpoints()->createGroup("V7M Exceptions");
    exceptions->exceptionGroup = true;
    auto *fault = new BreakpointListItem(exceptions, nullptr);
    fault->type = false;
    fault->expression = "HardFault";
    list()->setSelected(fault, true);
    // For an exception row the double click switches between enabled and disabled: 1 to 2, then
    // back to 1.
    breakpoints()->doubleClicked();
    EXPECT_EQ(fault->state(), 2);
    breakpoints()->doubleClicked();
    EXPECT_EQ(fault->state(), 1);
    breakpoints()->deleteBreakpoint();
    EXPECT_EQ(fault->parent(), exceptions) << "delete refuses exception rows";

    // Their group is no user group: the session keeps only which exceptions were caught.
    QDomDocument document;
    QDomElement element = document.createElement("Breakpoints");
    breakpoints()->saveSession(document, element, "/work");
    EXPECT_FALSE(element.attribute("groups").contains("Exceptions"));
    const QDomElement group = element.firstChildElement("Exceptions").firstChildElement("Group");
    EXPECT_EQ(group.attribute("group"), "V7M Exceptions");
    // The second double click left HardFault enabled, which is why it is in the saved set.
    EXPECT_EQ(group.attribute("set"), "HardFault");
    breakpoints()->clearAll();
    breakpoints()->restoreSession(document, element, "/work");
    // The set is remembered by group title although clearAll removed the group and its row.
    EXPECT_EQ(breakpoints()->exceptionSets().value("V7M Exceptions"), QStringList{"HardFault"});
}

namespace {
// A stopped session whose target caught an exception of the named group.
class CaughtExceptionWindow : public GCCHostCorvelWindow
{
public:
    // Stands in for the session's debugger. It returns the exception's name and hands its group's
    // title out through the reference; an empty name means the stop was no exception.
    struct Caught : HostDebugger {
        Caught() : HostDebugger(nullptr) {}
        QString stopExceptionName(QString &title) const override
        {
            title = group;
            return name;
        }
        QString group, name;
    };
    CaughtExceptionWindow(SystemMacros *macros, const QString &templates) : GCCHostCorvelWindow(macros, templates)
    {
        // Makes the window count as being in a stopped session; the test later sets 0 to end it.
        mode = 3;
    }
    // Points into this window, so the pointer is good for the window's lifetime and must not be
    // deleted.
    SymbolicDebuggerInterface *debugger() override { return &session; }
    Caught session;
};
} // namespace

TEST_F(BreakpointWindowTest, AStopByACaughtExceptionMarksTheRowOfItsOwnGroup)
{
    // Destroys the fixture's window before the next one is built. In a single reset(new ...) both
    // would exist for a moment, while the process-wide breakpoint window pointer has room for one.
    window.reset();
    auto *stopped = new CaughtExceptionWindow(&macros, QString());
    // The fixture's pointer owns the window from here on; stopped is kept for access to the
    // session and mode.
    window.reset(stopped);
    const auto exceptionRow = [this](const QString &group, const QString &name) {
        BreakpointGroupItem *exceptions = breakpoints()->createGroup(group);
        exceptions->exceptionGroup = true;
        auto *row = new BreakpointListItem(exceptions, nullptr);
        row->type = false;
        row->expression = name;
        // Closed on purpose, so that the stop has to open the group to show the marked row.
        exceptions->setOpen(false);
        return row;
    };
    // Made first, so that a search by the exception's name alone would find this wrong row.
    BreakpointListItem *other = exceptionRow("V6M Exceptions", "HardFault");
    BreakpointListItem *fault = exceptionRow("V7M Exceptions", "HardFault");
    stopped->session.group = "V7M Exceptions";
    stopped->session.name = "HardFault";
    window->updateDebugState();
    EXPECT_TRUE(fault->hit);
    EXPECT_FALSE(other->hit) << "an equal name in another group";
    EXPECT_TRUE(fault->isSelected());
    EXPECT_TRUE(fault->parent()->isOpen()) << "its group opened to show it";

    // A stop with no exception, and any call after the session ended, only clear the marks.
    stopped->session.name.clear();
    window->updateDebugState();
    EXPECT_FALSE(fault->hit);
    stopped->session.name = "HardFault";
    window->updateDebugState();
    ASSERT_TRUE(fault->hit);
    // The debugger still reports HardFault, but with mode 0 it must not be marked again.
    stopped->mode = 0;
    window->updateDebugState();
    EXPECT_FALSE(fault->hit);
}

TEST_F(BreakpointWindowTest, ThePropertySheetShowsTheFieldsAndWritesAcceptedEditsIntoTheRow)
{
    BreakpointListItem *row = add(main, 12);
    std::unique_ptr<PropertyValueList> values = breakpoints()->breakpointPropertyValues(row);
    // The pointers belong to the list in values and end with it. Nothing may use this map once
    // values is assigned anew further down.
    QMap<QString, PropertyValue *> byName;
    QStringList names;
    for (PropertyValue *value : *values) {
        names << value->propertyClass()->name();
        byName[names.last()] = value;
    }
    EXPECT_EQ(names, QStringList({"filename", "linenumber", "count", "useHW", "hardware", "expression", "trigger",
                                  "action", "permanent", "stopAll"}))
        << "nothing current without a debug session, and no reason yet";
    EXPECT_EQ(byName["linenumber"]->value(), "12");
    EXPECT_EQ(byName["useHW"]->value(), "No");
    EXPECT_TRUE(byName["permanent"]->isReadOnly());
    EXPECT_FALSE(byName["count"]->isReadOnly());
    EXPECT_EQ(breakpoints()->propertyClass("trigger")->storedEnumeration(), QStringList{"Default"});

    // A write goes straight through to the row, with no separate step to accept the sheet.
    byName["count"]->setPropertyValue("7");
    byName["linenumber"]->setPropertyValue("14");
    byName["trigger"]->setPropertyValue("Default");
    byName["stopAll"]->setPropertyValue("Yes");
    byName["permanent"]->setPropertyValue("Yes");
    EXPECT_EQ(row->counter, 7);
    EXPECT_EQ(row->line, 14);
    EXPECT_TRUE(row->trigger.isEmpty()) << "Default is stored as empty";
    EXPECT_TRUE(row->stopAll);
    EXPECT_FALSE(row->permanent) << "the sheet writes no permanent flag";
    EXPECT_EQ(byName["count"]->clone(), nullptr) << "a copy would write into the row behind the sheet";

    // Read-only keeps editors off a field; a write through the value still reaches the row.
    BreakpointPropertyValue fixedLine(row, breakpoints()->propertyClass("linenumber"), "14", true);
    fixedLine.setPropertyValue("21");
    EXPECT_EQ(row->line, 21);
    EXPECT_EQ(fixedLine.value(), "21");

    row->reason = "No code for breakpoint";
    // Replaces the list and frees the earlier values. The reason property appears now because the
    // row has a reason, and it comes last.
    values = breakpoints()->breakpointPropertyValues(row);
    EXPECT_EQ(values->last()->propertyClass()->name(), "currentreason");
    EXPECT_EQ(values->last()->value(), "No code for breakpoint");
    auto *fault = new BreakpointListItem(breakpoints()->createGroup("V7M Exceptions"), nullptr);
    // This alone makes the sheet empty: the group was created without setting its exception flag.
    fault->type = false;
    EXPECT_TRUE(breakpoints()->breakpointPropertyValues(fault)->isEmpty());
}
namespace {
// A breakpoint dialog over a fixed list, counting how often it asks for it.
class FixedListDialog : public BreakpointDialog
{
public:
    FixedListDialog() : BreakpointDialog(nullptr, "Break here", nullptr, "Fixed List Dialog")
    {
        // Runs in the constructor body, after edit and names got their null defaults, so the
        // widgets stored here are not overwritten again.
        addFilteredList(addRow(5), "&Name", edit, names, true);
    }
    QStringList entries() const override
    {
        // Counted in a const method, hence the mutable member.
        ++asked;
        return {"main.c", "src/main.c", "Main.c", "mainframe.c", "util.c"};
    }
    void selectionChanged(Q3ListViewItem *row) override { takeChoice(edit, row); }
    QLineEdit *edit = nullptr;
    CorvelListView *names = nullptr;
    mutable int asked = 0;
};
} // namespace

TEST_F(BreakpointWindowTest, TheDialogListKeepsTheEntriesAWildcardPatternMatchesFromTheirStart)
{
    FixedListDialog dialog;
    EXPECT_EQ(rowTexts(dialog.names), (QStringList{"main.c", "src/main.c", "Main.c", "mainframe.c", "util.c"}))
        << "every entry, in the debugger's order";
    // The match starts at the first character and respects case, so "main" drops src/main.c and
    // Main.c, and the star brings just the first back. Blanks around a pattern are ignored, a
    // blank pattern keeps the whole list, and [mu] accepts either letter at the start.
    const struct {
        const char *pattern;
        QStringList kept;
    } cases[] = {
        {"main", {"main.c", "mainframe.c"}},
        {"*main", {"main.c", "src/main.c", "mainframe.c"}},
        {"  main.c ", {"main.c"}},
        {"m?in.c", {"main.c"}},
        {"[mu]", {"main.c", "mainframe.c", "util.c"}},
        {"   ", {"main.c", "src/main.c", "Main.c", "mainframe.c", "util.c"}},
        {"zz", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        // Taken before the text changes, so the check measures the one refill caused by this
        // pattern, whatever filling the constructor did.
        const int before = dialog.asked;
        dialog.edit->setText(c.pattern);
        EXPECT_EQ(rowTexts(dialog.names), c.kept);
        EXPECT_EQ(dialog.asked, before + 1) << "the list is asked for again";
    }
    EXPECT_EQ(dialog.windowTitle(), "Debugger");
    EXPECT_EQ(dialog.headerLabel()->text(), "Break here");
}

TEST_F(BreakpointWindowTest, TheDialogsCreateWhatTheyWereGivenWithoutCheckingIt)
{
    breakpoints()->setActiveGroup(breakpoints()->createGroup("Motors"));
    // Returns a step that fills in the given texts and accepts. File and line are copied, since
    // the step runs later, when the arguments are gone.
    const auto sourceDialog = [](const QString &file, const QString &line) {
        return [file, line](QWidget *modal) {
            auto *dialog = qobject_cast<SourceCodeBreakpointDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "Source Code Breakpoint Dialog");
            EXPECT_EQ(dialog->windowTitle(), "Debugger");
            EXPECT_EQ(dialog->headerLabel()->text(), "Break at source line");
            EXPECT_NE(dialog->fileList->frameShape(), QFrame::NoFrame);
            EXPECT_EQ(dialog->hardwareCheck->text(), "&Use hardware breakpoint:");
            dialog->fileEdit->setText(file);
            dialog->lineCombo->setEditText(line);
            dialog->accept();
        };
    };
    ModalSteps source({sourceDialog("a.c", "12"), sourceDialog("", "twelve")});
    breakpoints()->newSourceCodeBreakpoint();
    breakpoints()->newSourceCodeBreakpoint();
    ASSERT_EQ(source.done, 2);
    BreakpointListItem *line = breakpoints()->findBreakpointByText("a.c, line 12");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->group(), "Motors");
    EXPECT_EQ(line->state(), 1);
    BreakpointListItem *nowhere = breakpoints()->findBreakpointByText("disassembly");
    ASSERT_NE(nowhere, nullptr) << "an empty file gives a row without one";
    EXPECT_EQ(nowhere->line, 0);

    // One step for both uses of the dialog class; the function flag picks the object name and
    // header to expect.
    const auto expressionDialog = [](bool function, const QString &expression, const QString &trigger) {
        return [=](QWidget *modal) {
            auto *dialog = qobject_cast<ExpressionBreakpointDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), function ? "Function Breakpoint Dialog" : "Expression Breakpoint Dialog");
            EXPECT_EQ(dialog->headerLabel()->text(), function ? "Break at function" : "Break on data breakpoint");
            EXPECT_EQ(dialog->triggerCombo->itemText(0), "Default");
            EXPECT_EQ(dialog->symbolList->columnText(0), "symbol");
            EXPECT_EQ(dialog->symbolList->frameShape(), QFrame::NoFrame);
            EXPECT_TRUE(dialog->triggerCombo->isEnabled());
            EXPECT_EQ(dialog->triggerCombo->count(), 1) << "without a debugger there are no access kinds";
            // The access kind a debugger would offer.
            dialog->triggerCombo->addItem("Write");
            dialog->expressionEdit->setText(expression);
            dialog->triggerCombo->setCurrentText(trigger);
            dialog->accept();
        };
    };
    // Four answers for four calls in the same order: two data breakpoints, then two functions, the
    // first of them with an empty expression.
    ModalSteps expressions({expressionDialog(false, "counter", "Default"), expressionDialog(false, " limit", "Write"),
                            expressionDialog(true, "", "Default"), expressionDialog(true, "main", "Default")});
    breakpoints()->newDataBreakpoint();
    breakpoints()->newDataBreakpoint();
    breakpoints()->newFunctionBreakpoint();
    breakpoints()->newFunctionBreakpoint();
    ASSERT_EQ(expressions.done, 4);
    BreakpointListItem *counter = breakpoints()->findBreakpointByText("counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->trigger.isEmpty()) << "\"Default\" is stored as no trigger";
    EXPECT_FALSE(counter->isFunctionBreakpoint);
    BreakpointListItem *limit = breakpoints()->findBreakpointByText(" limit");
    ASSERT_NE(limit, nullptr) << "the expression as typed";
    EXPECT_EQ(limit->trigger, "Write");
    BreakpointListItem *function = breakpoints()->findBreakpointByText("main");
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->isFunctionBreakpoint);
    EXPECT_EQ(breakpoints()->breakpointRows().size(), 5) << "an empty expression makes nothing";

    // Emptying the expression of a row in its dialog would leave a row that breaks nowhere.
    ModalSteps emptied({[](QWidget *modal) {
        auto *dialog = qobject_cast<ExpressionBreakpointDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->expressionEdit->text(), "counter");
        dialog->expressionEdit->clear();
        dialog->accept();
    }});
    // The dialog is accepted with an empty expression, and the row must keep its old one, in the
    // field as well as in the shown text.
    breakpoints()->editItem(counter);
    ASSERT_EQ(emptied.done, 1);
    EXPECT_EQ(counter->expression, "counter");
    EXPECT_EQ(counter->text(0), "counter");
}

TEST_F(BreakpointWindowTest, EditingAnExpressionBreakpointKeepsThePlaceItWasSetAt)
{
    // The row has both a place and an expression. The expression decides which dialog opens for
    // editing.
    breakpoints()->setBreakpoint(main, 12, QStringLiteral("count"));
    BreakpointListItem *row = breakpoints()->findBreakpointByText("count");
    ASSERT_NE(row, nullptr);
    ModalSteps edit({[](QWidget *modal) {
        auto *dialog = qobject_cast<ExpressionBreakpointDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->expressionEdit->setText("count2");
        dialog->accept();
    }});
    breakpoints()->editItem(row);
    ASSERT_EQ(edit.done, 1);
    // Read through the old pointer: the edit changes the row in place and does not replace it.
    EXPECT_EQ(row->expression, "count2");
    EXPECT_EQ(row->location, main) << "the file and line give the expression its scope";
    EXPECT_EQ(row->line, 12);
    EXPECT_FALSE(row->isFunctionBreakpoint);
}

TEST_F(BreakpointWindowTest, EditBreakpointAtALineEditsItsRowOrOffersANewOneThere)
{
    ModalSteps accept({[](QWidget *modal) {
        auto *dialog = qobject_cast<SourceCodeBreakpointDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lineCombo->currentText(), "20") << "the dialog starts at the line";
        dialog->accept();
    }});
    breakpoints()->editBreakpoint(main, 20);
    ASSERT_EQ(accept.done, 1);
    BreakpointListItem *row = breakpoints()->findBreakpoint(main, 20);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state(), 1);

    ModalSteps move({[](QWidget *modal) {
        auto *dialog = static_cast<SourceCodeBreakpointDialog *>(modal);
        EXPECT_EQ(dialog->lineCombo->currentText(), "20");
        dialog->lineCombo->setCurrentText("22");
        dialog->accept();
    }});
    breakpoints()->editBreakpoint(main, 20);
    ASSERT_EQ(move.done, 1);
    EXPECT_EQ(breakpoints()->findBreakpoint(main, 20), nullptr);
    EXPECT_EQ(breakpoints()->findBreakpoint(main, 22), row) << "the row itself, not a second one";
    EXPECT_EQ(breakpoints()->breakpointRows().size(), 1);
}
