// The main window as construction leaves it: its published pointer, hidden layout, status-bar
// fields, tool-bar widgets registered by name and the commands that start disabled.
#include "MainWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <hostdebug/GCCHostCorvelWindowDebugger.h>
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/DiagnosticParser.h>
#include <settings/BackupFiles.h>
#include <settings/FileType.h>

#include <mainwindow/MainWindowGlobals.h>

#include <gui/actions/Actions.h>
#include <script/hosts/BinaryFileESClass.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/FileDialog.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/splitter/CorvelSplitter.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/q3/Q3Action.h>
#include <settings/SimplePropertyValue.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QToolButton>
#include <editor/parsers/CodeEditCParser.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <editor/widget/CodeEdit.h>
#include <editor/syntax/SyntaxCheckers.h>

#include <WindowScreenshot.h>

TEST_F(MainWindowTest, ConstructionPublishesTheWindowWithItsInitialState)
{
    // The global pointer must hold the very window the fixture owns, so this compares addresses.
    EXPECT_EQ(corvelWindow, window.get());
    EXPECT_EQ(window->objectName(), "Main Window");
    EXPECT_STREQ(window->className(), "Corvel");
    EXPECT_EQ(window->mode, 4);
    EXPECT_EQ(window->exitFullScreenMenuId, 0x12345678);
    EXPECT_EQ(window->projectSystem(), nullptr);
    EXPECT_TRUE(window->solutionFileName.isEmpty());
    EXPECT_TRUE(window->normalGeometry.isNull());
    EXPECT_FALSE(window->displayUpdatesEnabled);
    EXPECT_FALSE(window->skipLocateSourcePrompt->boolValue());
    for (CorvelBuilder *builder : window->threadBuilders)
        EXPECT_EQ(builder, nullptr);
    EXPECT_FALSE(window->isCustomizable());
    ASSERT_NE(window->binaryFileScriptClass, nullptr);
    EXPECT_STREQ(window->binaryFileScriptClass->className(), "BinaryFile");

    // Destroying the window has to clear the global pointer as well. Otherwise code that tests
    // corvelWindow for null would go on to use a deleted object.
    window.reset();
    EXPECT_EQ(corvelWindow, nullptr);
}

TEST_F(MainWindowTest, TheStoredBackupDepthAppliesFromTheStart)
{
    // The fixture's window goes first, and the depth is then forced to 0. The 3 read back can
    // therefore come only from the construction of the next window, which has to apply the stored
    // setting.
    window.reset();
    setSetting("Text Editor/Backup File Depth", "3");
    setBackupFileDepth(0);
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    EXPECT_EQ(backupFileDepth(), 3);
    // The depth is reached through free functions and outlives the window, so both the setting and
    // the value in force are put back to 0 for the tests that follow.
    setSetting("Text Editor/Backup File Depth", "0");
    setBackupFileDepth(0);
}

TEST_F(MainWindowTest, SplittersStartHiddenInTheirTree)
{
    for (const char *name : {"Main Splitter", "Left Splitter", "Central Splitter", "Right Splitter", "Edit Splitter",
                             "Bottom Splitter"}) {
        // findChild searches the whole tree below the window by object name and type, so a renamed
        // splitter comes back as null and the assertion names it.
        auto *splitter = window->findChild<CorvelSplitter *>(QLatin1String(name));
        ASSERT_NE(splitter, nullptr) << name;
        EXPECT_TRUE(splitter->isHidden()) << name;
    }
    // The nesting decides the layout: the edit and bottom splitters share the central one, which
    // is vertical and so stacks them, while the edit splitter places its own children side by
    // side.
    EXPECT_EQ(window->editSplitter->parent(), window->centralSplitter);
    EXPECT_EQ(window->bottomSplitter->parent(), window->centralSplitter);
    EXPECT_EQ(window->centralSplitter->parentWidget()->objectName(), "Main Splitter");
    EXPECT_EQ(window->centralSplitter->orientation(), Qt::Vertical);
    EXPECT_EQ(window->editSplitter->orientation(), Qt::Horizontal);
}

TEST_F(MainWindowTest, StatusBarFieldsFollowTheirSettings)
{
    // The setting is stored before a second window is made, because the fixture's window already
    // exists by now. In the assignment below, the new window is fully constructed before the old
    // one is destroyed, so the two overlap for a moment.
    setSetting("Environment/General/Status Bar/Show Time", "No");
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    // The window has to be shown before the checks below: isVisible() is false for a child of a
    // hidden window, and the x() positions mean something only once the bar has been laid out.
    showWindow();
    EXPECT_EQ(window->statusBar(), window->corvelStatusBar);
    EXPECT_EQ(window->corvelStatusBar->objectName(), "CorvelStatusBar");
    EXPECT_EQ(window->insertOverwriteLabel->text(), "INS");
    EXPECT_TRUE(window->readOnlyLabel->text().isEmpty());
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_TRUE(window->buildStatusLabel->text(cell).isEmpty()) << "no counts before a build: " << cell;
    EXPECT_FALSE(window->buildStatusLabel->icon(0).isNull()) << "the build icon alone";
    // The label shows INS, but its width is taken from " OVR " with a space on either side, so the
    // width does not depend on which of the two texts is showing.
    EXPECT_EQ(window->insertOverwriteLabel->width(), window->fontMetrics().horizontalAdvance(" OVR "));
    // The width is 17 times that of the digit 0 in the window's font; with a digit 7 pixels wide,
    // that is 119 pixels.
    EXPECT_EQ(window->caretPositionLabel->width(), 17 * window->fontMetrics().horizontalAdvance('0'));
    // isHidden() tells whether the widget itself is hidden, whatever its parents do, so these
    // checks cannot pass merely because the window is not on screen.
    EXPECT_TRUE(window->secondStatusLabel->isHidden());
    EXPECT_TRUE(window->progressBar->isHidden());
    EXPECT_TRUE(window->timeLabel->isHidden()) << "Show Time is off";
    EXPECT_TRUE(window->targetDeviceLabel->isVisible());
    EXPECT_TRUE(window->insertOverwriteLabel->isVisible());
    // Left to right as the bar lays them out.
    QList<QWidget *> order{window->targetDeviceLabel, window->buildStatusLabel, window->insertOverwriteLabel,
                           window->readOnlyLabel, window->caretPositionLabel};
    // Each field is compared with its left neighbour, so the loop starts at 1. The comparison is
    // strict: two fields at the same x fail it.
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->x(), order[i]->x()) << i;
    auto *toggle = qobject_cast<Q3Action *>(ideActions->actionByName("ToggleStatusBar"));
    ASSERT_NE(toggle, nullptr);
    // The action reflects the whole bar, which is still shown here; hiding the time field alone
    // must not switch it off.
    EXPECT_TRUE(toggle->isOn());
    saveWindowScreenshot(window.get());

    // The second half hides the bar itself. The setting is again read at construction, so another
    // window is needed, and the action must agree with the hidden bar.
    setSetting("Environment/Status Bar", "No");
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    showWindow();
    EXPECT_TRUE(window->corvelStatusBar->isHidden());
    EXPECT_FALSE(qobject_cast<Q3Action *>(ideActions->actionByName("ToggleStatusBar"))->isOn());
}

TEST_F(MainWindowTest, TheFileDialogOffersTheIdeFileFiltersWithTheFirstPreselected)
{
    QStringList offered;
    // Patterns and description are joined into one string, such as "*.*=All Files (*.*)", so a
    // single lookup checks that they belong together. Further filters and their order do not
    // matter to this check.
    for (const FileFilter &filter : window->fileDialog->filters())
        offered << filter.patterns + QLatin1Char('=') + filter.description;
    for (const char *filter : {"*.c;*.h=C Files (*.c;*.h)", "*.asm;*.s;*.inc=Assembly Source Files (*.asm;*.s;*.inc)",
                               "*.*=All Files (*.*)"})
        EXPECT_TRUE(offered.contains(QLatin1String(filter))) << filter;
    EXPECT_EQ(window->fileDialogDefaultFilter(), "*.c") << "the first entry, C Source Files";
}

TEST_F(MainWindowTest, ToolBarWidgetsAreRegisteredUnderTheirGuiNames)
{
    // Comparing pointers shows that the name leads to the window's own widget and not to another
    // one of the same kind.
    EXPECT_EQ(GUIBuilder::findObject("BuildActiveProjectComboBox"), window->activeProjectCombo);
    EXPECT_EQ(GUIBuilder::findObject("BuildConfigurationComboBox"), window->buildConfigurationCombo);
    EXPECT_EQ(GUIBuilder::findObject("ActivePerspectiveComboBox"), window->activePerspectiveCombo);
    EXPECT_EQ(GUIBuilder::findObject("SearchCorvel"), window->searchCorvelCombo);
    // The cast to QObject gives both sides of the comparison the same pointer type.
    EXPECT_EQ(GUIBuilder::findObject("FindLineEdit"), static_cast<QObject *>(window->findLineEdit));
    EXPECT_EQ(GUIBuilder::findObject("EditUndoMultiple"), window->undoMultipleButton);
    EXPECT_EQ(GUIBuilder::findObject("OpenWithMenu"), static_cast<QObject *>(window->openWithMenu));
    EXPECT_EQ(GUIBuilder::findObject("UndoMenu"), nullptr) << "the undo menu belongs to its button only";
    // With no project system yet, the first entry is a placeholder text.
    EXPECT_EQ(window->buildConfigurationCombo->itemText(0), "No Configurations");
    EXPECT_TRUE(window->activeProjectCombo->isHidden());
    EXPECT_EQ(window->activeProjectCombo->width(), 150);
    EXPECT_TRUE(window->searchCorvelCombo->isEditable());
    EXPECT_EQ(window->undoMultipleButton->menu(), static_cast<QMenu *>(window->undoMenu));
    // In this mode the button's arrow opens the menu, while a click on the rest of the button
    // triggers the button's own action.
    EXPECT_EQ(window->undoMultipleButton->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_NE(window->findFilesDialog, nullptr) << "the find-in-files dialog exists from the start";
}

// Adds nothing to the fixture; it gives the icon test a suite name of its own, by which it can be
// selected separately.
class MainWindowIconsTest : public MainWindowTest
{
};

TEST_F(MainWindowIconsTest, EachPerspectiveOfTheBoxShowsThePerspectiveIcon)
{
    // An empty box would let the loop below pass without checking anything, so the count is
    // asserted first.
    ASSERT_GT(window->activePerspectiveCombo->count(), 0);
    for (int i = 0; i < window->activePerspectiveCombo->count(); ++i)
        EXPECT_FALSE(window->activePerspectiveCombo->itemIcon(i).isNull())
            << window->activePerspectiveCombo->itemText(i).toStdString();
}

TEST_F(MainWindowTest, TheConfigurationBoxTipGivesWayToANameTooWideForIt)
{
    CorvelComboBox *box = window->buildConfigurationCombo;
    // Asks the box for its tip as hovering would. sendEvent delivers the event before it returns,
    // so the text can be read straight away; it is copied before the tip is hidden. The event
    // carries the same point twice, in the box's coordinates and in those of the screen.
    auto tip = [box] {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &event);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    };
    EXPECT_EQ(tip(), "Selects the configuration used to build projects.");
    // Eighty capital Ws are meant to exceed the width of the box, whatever the font.
    const QString wide(80, QLatin1Char('W'));
    box->addItem(wide);
    // The added entry is the last one, so its index is count() - 1: with two entries, index 1. It
    // has to be current, because the tip stands in for the name the box is showing.
    box->setCurrentIndex(box->count() - 1);
    EXPECT_EQ(tip(), wide);
}

TEST_F(MainWindowTest, EditingCommandsStartDisabledAndWindowListActionsAreNumbered)
{
    for (const char *name : {"JavaScriptStopScript", "EditUndo", "EditRedo", "EditUndoAll", "EditRedoAll",
                             "MacroPauseRecording", "MacroStopRecording", "MacroCancelRecording"}) {
        auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->isEnabled()) << name;
    }
    // Playing is the one macro command checked here that starts enabled; pausing, stopping and
    // cancelling are in the disabled list above.
    auto *play = qobject_cast<Q3Action *>(ideActions->actionByName("MacroPlayRecording"));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_FALSE(window->undoMultipleButton->isEnabled());
    EXPECT_FALSE(window->redoMultipleButton->isEnabled());

    for (int i = 0; i < WindowListActionCount; ++i) {
        // The names count from 1 and the tags from 0: the first action is "(ShowWindow1)" with tag
        // 0. Code that turns a name into an index has to subtract one.
        EXPECT_EQ(windowListActions[i]->objectName(), QStringLiteral("(ShowWindow%1)").arg(i + 1));
        EXPECT_EQ(windowListActions[i]->tag(), i);
        EXPECT_TRUE(windowListActions[i]->isToggleAction());
        // The actions exist from the start but stay invisible while there is no editor window to
        // list.
        EXPECT_FALSE(windowListActions[i]->isVisible());
    }
    EXPECT_FALSE(noOpenEditorsAction->isEnabled());
    EXPECT_EQ(noOpenEditorsAction->objectName(), "WindowNoOpenEditors");
    auto *hardTab = qobject_cast<Q3Action *>(ideActions->actionByName("EditInsertHardTab"));
    ASSERT_NE(hardTab, nullptr);
    // A sequence of two chords: Ctrl+Q, then Tab on its own.
    EXPECT_EQ(hardTab->accel(), QKeySequence(Qt::CTRL | Qt::Key_Q, Qt::Key_Tab));
}

TEST_F(MainWindowTest, SourcePathSubstitutionMatchesByNameAndPath)
{
    // The key is the path handed back, while the value holds the name and path to be matched, so
    // the lookup runs from value to key. The entry for b.c is inserted first, so getting a.c for
    // an empty name shows that key order decides and not the order of insertion.
    window->sourcePathSubstitutions.insert(Path("/src/b.c"), {"gdb", Path("/build/x.c")});
    window->sourcePathSubstitutions.insert(Path("/src/a.c"), {"other", Path("/build/x.c")});
    Path out;
    // Both entries match /build/x.c, so the name alone tells them apart: "gdb" gives /src/b.c. The
    // path with "/./" in it must match like the plain one, and an unknown name must fail even
    // though the path is known.
    struct Case {
        const char *name;
        const char *file;
        bool found;
        const char *result;
    } cases[] = {
        {"", "/build/x.c", true, "/src/a.c"},  // any name: the first in key order
        {"gdb", "/build/x.c", true, "/src/b.c"},
        {"gdb", "/build/./x.c", true, "/src/b.c"},
        {"nobody", "/build/x.c", false, ""},
        {"", "/build/y.c", false, ""},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that a path left by the previous one cannot satisfy the check
        // below.
        out = Path();
        EXPECT_EQ(window->substituteSourcePath(c.name, Path(c.file), out), c.found) << c.name << c.file;
        if (c.found) {
            EXPECT_EQ(out.toString(), c.result) << c.name;
        }
    }
}

TEST_F(MainWindowTest, HostVariantAnswers)
{
    // The host variant counts as connected without any connecting step.
    EXPECT_TRUE(window->isTargetConnected());
    EXPECT_TRUE(window->supportsProjectSystemKind(15));
    EXPECT_FALSE(window->supportsProjectSystemKind(8));
    // A refused kind returns false and leaves the pointer null, so a failed creation has no
    // half-made project system to remove.
    EXPECT_FALSE(window->createProjectSystem(8));
    EXPECT_EQ(window->projectSystem(), nullptr);
    EXPECT_TRUE(window->createProjectSystem(15));
    EXPECT_NE(window->projectSystem(), nullptr);
    // Deleting must also reset the pointer, since projectSystem() is what callers test for null.
    window->deleteProjectSystem();
    EXPECT_EQ(window->projectSystem(), nullptr);
    // The host GCC's diagnostics, without its context lines.
    DiagnosticParser *parser = window->createDiagnosticParser();
    ASSERT_NE(parser, nullptr);
    // The line announces the function an error is in and is no diagnostic itself, so the parser
    // has to skip it.
    EXPECT_TRUE(parser->ignoreLine("main.c: In function 'main':"));
    Bookmark said;
    EXPECT_TRUE(parser->parse("/tmp/main.c:7:5: error: 'x' undeclared", said, true));
    // Of ":7:5:" the first number is the line and the second the column.
    EXPECT_EQ(said.line(), 7);
    // The parser came from the window's create method and goes back through the matching delete
    // method, not through a plain delete.
    window->deleteDiagnosticParser(parser);
    // The host's object files and libraries, and 64-bit addresses; a file without a suffix stays a
    // C++ header, as the standard ones are.
    const struct {
        const char *file;
        const char *type;
    } types[] = {{"main.o", "Object File"}, {"libm.a", "Library File"}, {"vector", "C include file"}};
    for (const auto &t : types) {
        FileType *type = window->fileTypes().findFileType(Path(QLatin1String(t.file)), false);
        ASSERT_NE(type, nullptr) << t.file;
        EXPECT_EQ(type->name(), QLatin1String(t.type));
    }
    // Sixteen hexadecimal digits of four bits each make up a 64-bit address.
    EXPECT_EQ(addressDigits(), 16);
}

// Both directories are wrapped in Path before the comparison, so they are compared as paths and
// not as raw text.
TEST_F(MainWindowTest, TheHostWindowDefinesTheSuitesMacrosInItsTable)
{
    // The fixture's table is a fresh one the window was made with.
    EXPECT_EQ(Path(macros.value(QStringLiteral("CorvelDir"))), Path(QTx::installDirectory()));
    EXPECT_EQ(macros.value(QStringLiteral("CorvelExeName")), QStringLiteral("halvane"));
}

// The ARM window too defines the suite's macros as it is made, now with the settings' global macros.
TEST_F(MainWindowTest, TheARMWindowDefinesTheSuitesMacrosWithTheGlobalMacrosOfTheSettings)
{
    // The host window is destroyed first, so that the ARM window is the only main window while it
    // lives.
    window.reset();
    setSetting("Environment/Macros/Global Macros", QStringLiteral("BOARD_DIR=/boards/a"));
    // The table is declared outside the inner block and so outlives the window, which is given a
    // pointer to it.
    SystemMacros table;
    {
        ARMHalvaneWindow arm(&table, QString(), true);
        // BOARD_DIR=/boards/a splits at the equals sign into the name and its value. It was stored
        // before construction, so the window must have loaded it while being made.
        EXPECT_EQ(table.value(QStringLiteral("BOARD_DIR")), QStringLiteral("/boards/a"));
        EXPECT_EQ(table.systemMacro(QStringLiteral("CorvelExeName")), QStringLiteral("halvane"));
    }
    // The setting outlasts the window, so it is emptied again to keep BOARD_DIR out of later
    // tests.
    setSetting("Environment/Macros/Global Macros", QString());
}

TEST_F(MainWindowTest, TheHostsOneDebuggerIsCurrentOutsideASessionWhileTheWindowsSeeNone)
{
    // Two questions have different answers here: gdbDebugger() and currentDebugger() give the
    // debugger object even when idle, whereas debugger() stays null until there is a session.
    // Testing the wrong one would make an idle window look busy.
    SymbolicDebuggerInterface *gdb = window->gdbDebugger();
    ASSERT_NE(gdb, nullptr);
    EXPECT_EQ(window->currentDebugger(), gdb);
    EXPECT_EQ(window->firstDebugger(), gdb);
    // The null here ends a walk that starts with firstDebugger(), so a loop over the debuggers
    // visits this one once.
    EXPECT_EQ(window->nextDebugger(), nullptr);
    // The same debugger comes back even for a null project and a configuration name that nothing
    // here has set up.
    EXPECT_EQ(window->findDebugger(nullptr, QStringLiteral("Release")), gdb) << "whatever program is asked for";
    // The windows' own test for debugging still reads "not debugging".
    EXPECT_EQ(window->debugger(), nullptr);
    // A poll tick without a session reads nothing and stops the timer.
    auto *timer = window->findChild<QTimer *>(QStringLiteral("halvane-debug-timer"));
    ASSERT_NE(timer, nullptr);
    // Started by hand, since no session does it here. The loop waits at most 20 times 5 ms, about
    // 100 ms, and leaves as soon as the timer has stopped. qWait runs the event loop, without
    // which the timeout would not be delivered.
    timer->start(1);
    for (int i = 0; i < 20 && timer->isActive(); ++i)
        QTest::qWait(5);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(window->debugSessionState(), 0);
}

TEST_F(MainWindowTest, EditorParsersAreRegisteredBySuffixAndFileName)
{
    // Pairs a suffix with the registered name of its language. The ampersand is part of that name
    // and marks the menu's shortcut letter, so a lookup without it would not use the same text.
    struct Case {
        const char *suffix, *language;
    } cases[] = {
        {"java", "&Java"}, {"JSE", "JavaScri&pt"}, {"svd", "&XML"}, {"olnProject", "&XML"}, {"html", "&HTML"},
        {"bsdl", "&VHDL"}, {"cpp", "&C/C++"}, {"h", "&C/C++"}, {"hh", "&C/C++"}, {"ipp", "&C/C++"},
        {"cppm", "&C/C++"}, {"ixx", "&C/C++"}, {"icf", "Link script"}, {"fs", "&Forth"},
        {"md", "Markdown"}, {"S", "&Assembly Language"}, {"cmake", "CMake File"},
        {"overlay", "Device Tree"}, {"py", "Python"}, {"json", "JSON"},
    };
    for (const Case &c : cases) {
        CodeEditParser *parser = parserForSuffix(c.suffix);
        ASSERT_NE(parser, nullptr) << c.suffix;
        // Both lookups must return the same object, so several suffixes such as cpp, h and ixx
        // share one C/C++ parser.
        EXPECT_EQ(parser, parserForName(c.language)) << c.suffix;
    }
    // The suffix txt alone has no parser, which is why CMakeLists.txt below can get its parser
    // only through its full name.
    EXPECT_EQ(parserForSuffix("txt"), nullptr);
    EXPECT_EQ(parserForFileName("CMakeLists.txt"), parserForName("CMake File")) << "a build file's fixed name";
    auto *c = dynamic_cast<CodeEditCParser *>(parserForSuffix("c"));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->markFunctions) << "a call in a source file keeps the text colour";
    // The target window adds the JTAG script languages of its own.
    QStringList names = languageNames();
    // The two names are taken out of a local copy, and removing an absent one does nothing, so the
    // count of 19 holds whether or not a target window has registered them in this process.
    names.removeAll("&SVF");
    names.removeAll("STAP&L");
    EXPECT_EQ(names.size(), 19);
    EXPECT_EQ(languageParsers().size(), languageNames().size()) << "one parser per language";

    // Opened in the window, a file with a fixed name takes that parser whatever its suffix says.
    const QString dir = QDir::tempPath() + "/quenmark-parsers-" + QString::number(QCoreApplication::applicationPid());
    // The process number in the directory name keeps test programs running at the same time out of
    // each other's files.
    QDir().mkpath(dir);
    for (const char *name : {"CMakeLists.txt", "notes.txt"}) {
        QFile out(dir + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Both files get the same content, so a difference in parser can come only from the name.
        // Each is closed at the end of its pass, which writes the text out before the window opens
        // it.
        out.write("project(demo)\n");
    }
    CodeEdit *lists = window->openTextFile(Path(dir + "/CMakeLists.txt"));
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->parser(), parserForName("CMake File"));
    CodeEdit *notes = window->openTextFile(Path(dir + "/notes.txt"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->parser(), nullptr);
    // The editors are closed before their files are deleted, so none is left open on a file that
    // has gone.
    window->closeAllEditors();
    QDir(dir).removeRecursively();
    EXPECT_NE(checkerForSuffix("html"), nullptr) << "the XML checker is registered with the parsers";
}
