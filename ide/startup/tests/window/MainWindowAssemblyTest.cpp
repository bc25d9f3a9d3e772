/*
 * Builds the IDE's main window in the test process from the installation's GUI definition and a
 * command line, then checks what the start-up made. The fixture owns the macros, settings, parser
 * and start-up state; assemble() parses a command line into that state and hands it to
 * assembleMainWindow, and the later start-up steps (opening files, reopening the last project,
 * updating packages) are called by the tests one by one. One test goes through runMainWindow
 * instead, up to a restart asked for from inside the event loop. Much of what is checked is
 * process-wide, such as the package system, the log mask, the splash and the install directories,
 * so a test that changes such a state puts it back before it ends. Each test has a temporary user
 * folder of its own.
 */
#include "CorvelStartup.h"
#include "HalvaneArgParse.h"
#include "InstalledSettings.h"
#include "MainWindowStartup.h"
#include "StartupMessages.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <arm/HalvaneProjectWindow.h>
#include <output/OutputWindow.h>
#include <diskexplorer/DiskExplorerWindow.h>
#include <debugwindows/DataSampleWindow.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/ThreadsWindow.h>
#include <targets/TargetInterfaceListViewItem.h>
#include <targets/TargetWindow.h>

#include <documents/Edit.h>
#include <editor/widget/CodeEdit.h>
#include <editor/text/LanguageSettings.h>

#include <ProcessLogFile.h>
#include <WindowScreenshot.h>
#include <base/core/InstallDirectories.h>
#include <base/download/tests/TestHttpServer.h>
#include <base/core/Logging.h>
#include <base/core/Path.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/dialogs/Splash.h>
#include <web/HelpBrowser.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpSystem.h>
#include <web/HTMLView.h>
#include <web/tests/window/WebPageActions.h>
#include <web/HelpView.h>
#include <gui/help/HistoryManager.h>
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageSystem.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/clipboard/ClipboardToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/widgets/CorvelSlider.h>
#include <gui/groups/HUD.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3Action.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/actions/Actions.h>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/lists/CorvelListView.h>
#include <gui/windows/WindowsWindow.h>
#include <history/HistoryListView.h>
#include <calcpad/CalcpadWindow.h>
#include <gui/help/DownloadsListView.h>
#include <gui/help/DownloadsListViewItem.h>
#include <gui/help/DownloadsWindow.h>
#include <history/ErrorsWindow.h>
#include <history/BookmarkPictures.h>
#include <history/RSSWindow.h>
#include <startup/MiscWindowsStartup.h>
#include <startup/RegisterWindowsStartup.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/TraceWindow.h>
#include <terminal/TerminalEmulatorWindow.h>
#include <terminal/TerminalWindows.h>
#include <gui/actions/CorvelAction.h>
#include <gui/shell/CorvelDockWindow.h>
#include <history/HistoryMenu.h>
#include <history/HistoryWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/StringProvider.h>

#include <QAction>
#include <QMimeData>
#include <QTest>
#include <QBoxLayout>
#include <QDateTime>
#include <QAbstractButton>
#include <QDir>
#include <QUrl>
#include <QDomDocument>
#include <QFile>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <gui/icons/IconCatalogue.h>
#include <mainwindow/tests/window/ConnectionWarnings.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// One log for the whole test program: a test notes end() before the step it watches and reads
// since() that point, so lines written by earlier tests cannot satisfy its checks.
ProcessLogFile logFile(QStringLiteral("mainwindowassembly"));

// The installation's GUI definition and a command line, as the first half of the start-up leaves them.
class MainWindowAssembly : public ::testing::Test
{
protected:
    // Needed because of the declaration order: members are destroyed last to first, and the window
    // is declared before the settings, so without this body it would be the last to go and outlive
    // the values it holds.
    ~MainWindowAssembly() override
    {
        // Its windows hold the settings' values until they go: the window goes first.
        window.reset();
        // After the window, so that the builder is still there while the window is taken down.
        // Left to the members' destruction it would go only after the settings, which are declared
        // later.
        builder.reset();
    }
    // Runs before each test body and leaves everything but the window ready. A failed ASSERT here
    // keeps the body from running, so a missing installation shows up once, at its cause.
    void SetUp() override
    {
        // The descriptions were already read while the members were built; a member initialiser
        // cannot fail a test, so its result is checked here.
        ASSERT_TRUE(described);
        // Process-wide and set again for each test. The test of the default packages points it to
        // a folder of its own for a while and then sets this same value back.
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        builder = std::make_unique<GUIBuilder>(&macros);
        ASSERT_TRUE(builder->loadGuiFile(QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
        CorvelXml::instance(&macros);
        // The state takes plain addresses of the fixture's members and owns none of them. The
        // parser's address is missing until assemble(), or a test itself, sets it.
        state.macros = &macros;
        state.packageSemaphore = packageSemaphore.get();
        // The package lists come from local sources only: no test reaches a package server.
        settings.builtinValue("Environment/Internet/Check Packages")->setValue(QString("No"));
        // The release list is then read from the user folder only, so the dashboard asks no server.
        settings.builtinValue("Environment/Internet/Check Updates")->setValue(false);
    }
    // Makes the window for one command line and keeps it in the fixture; the returned pointer is
    // only borrowed. A second call in the same test deletes the earlier window, so pointers to
    // that window or to its parts must not be used afterwards.
    CorvelWindow *assemble(const QStringList &words)
    {
        // The words are read in two passes, 0 and then 1. Tests that use a parser of their own
        // make the same two calls in the same order.
        parser.parse(words, 0);
        parser.parse(words, 1);
        state.parser = &parser;
        // The argument is evaluated first: on a second call the new window is complete before
        // reset() deletes the old one, and for a moment both exist. A test that cannot have this
        // calls window.reset() itself beforehand.
        window.reset(assembleMainWindow(state));
        return window.get();
    }

    // A file of the user folder with the text; its path.
    QString writeSource(const QString &name, const QByteArray &text)
    {
        // The name may contain folders, but opening a file does not make them: for
        // "repo/package.lst" the test has to create "repo" first. A failed open is reported
        // without ending the test, and the path is returned all the same.
        const QString path = user.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        // The text may still be buffered here; it is on the disk once the local file object closes
        // at the return, so callers can read the path at once.
        file.write(text);
        return path;
    }

    // "Kit.duq" in the user folder: the package Kit 1.0 with one header, "kit/kit.h".
    void saveKitPackage()
    {
        PackageArchive archive;
        archive.setVersion(2);
        // A fixed time instead of the current one gives the entries the same date in every run.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
        // The archive holds the package's description beside its content. After an installation
        // the tests look for the second entry under its own relative path, as "kit/kit.h" below
        // the packages folder.
        archive.addData("<package name=\"Kit\" version=\"1.0\"/>", time, 0644, "Kit_package.xml", false);
        archive.addData("#define KIT\n", time, 0644, "kit/kit.h", false);
        archive.save(user.filePath("Kit.duq"), 1);
    }

    // Declared first and therefore built first and destroyed last; the fixture's destructor
    // empties it earlier for that reason.
    std::unique_ptr<CorvelWindow> window;
    // Deleted with its contents at the end of the test, so settings, sources, packages and
    // downloads do not reach the next one.
    QTemporaryDir user;
    // Stands before the members that are given its address: the descriptions below are read with
    // it, and the builder and the state point to it.
    SystemMacros macros;
    // describeInstalledSettings makes this object the global string provider, so it has to be
    // there before the settings are built and stay until they are gone.
    StringTableProvider strings;
    std::unique_ptr<GUIBuilder> builder;
    // The reading happens as a side effect of this initialiser. Its place is the point: after the
    // macros and strings it uses, before the settings that look up their choices. Moving the
    // declaration moves the reading.
    const bool described = describeInstalledSettings(strings, macros);
    // Both paths lie in the temporary folder, so the user's own settings are neither read nor
    // written. The object outlives each window of a test, which is how a second assemble() sees
    // what the first one left.
    EnvironmentSettings settings{false, user.path(), user.path() + "/v5", {}};
    // This and the next three members form a chain, each built from the one before: text, stream,
    // record, parser. Their order must stay as it is.
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    HalvaneArgParse parser{record};
    // The state gets the bare pointer in SetUp, while updatePackagesAtStart takes the semaphore by
    // reference from here.
    std::unique_ptr<QSystemSemaphore> packageSemaphore = openPackageSemaphore();
    // Last, so that it goes before the members it points to.
    StartupState state;
};

} // namespace

// Starts the target IDE without "-host" and compares the result with the definition and the
// settings. "-D" is covered in both forms: with a value, where the text is split at the first "="
// so that "NAME=a=b" gives NAME the value "a=b", and without one, where the macro is taken away.
TEST_F(MainWindowAssembly, TheWindowGetsTheDefinitionsMenusAndToolBars)
{
    // Has to be defined before the command line is applied: "-D GONE" then has a value to remove,
    // and the null value checked below is not just that of a name nobody ever set.
    macros.setValue("GONE", "old");
    CorvelWindow *window = assemble({"-D", "NAME=a=b", "-D", "GONE", "-nolsp"});
    EXPECT_EQ(window->variantName(), "");
    EXPECT_TRUE(window->findChildren<HUD *>().isEmpty());
    EXPECT_FALSE(window->languageServerEnabled());
    EXPECT_EQ(macros.value("NAME"), "a=b");
    // Null and not merely empty: an empty string that is not null would fail here, so the macro
    // must really be undefined.
    EXPECT_TRUE(macros.value("GONE").isNull());
    // The editors find their language's settings in the groups.
    EXPECT_NE(languageSettingsForFile("/p/start.s").values[LanguageSettingsRecord::TabSize], nullptr);
    EXPECT_NE(languageSettingsForFile("/p/Main.java").values[LanguageSettingsRecord::OnTypeFormatting], nullptr);
    // Pointers are compared, not values: the language's record refers to the very object in the
    // settings, so a change of the setting shows without building the record again. The files need
    // not exist, as the suffix alone chooses the group, ".s" for assembly and ".java" for Java.
    EXPECT_EQ(languageSettingsForFile("/p/start.s").values[LanguageSettingsRecord::TabSize],
              settings.builtinValue("Text Editor/Indent/Assembly Language/Tab Size"));
    EXPECT_EQ(languageSettingsForFile("/p/Main.java").values[LanguageSettingsRecord::OnTypeFormatting],
              settings.builtinValue("Text Editor/Java/Formatting/On Type Formatting"));

    // Texts are compared without "&", so a moved mnemonic does not matter. Only the first three
    // menus have a fixed place; Help may stand anywhere.
    QStringList menus;
    for (QAction *action : window->menuBar()->actions())
        menus << action->text().remove('&').trimmed();
    EXPECT_EQ(menus.mid(0, 3), QStringList({"File", "Edit", "Search"}));
    EXPECT_TRUE(menus.contains("Help"));
    QStringList bars;
    for (CorvelToolBar *bar : window->findChildren<CorvelToolBar *>())
        bars << bar->objectName();
    // Compared as lists in order: a tool bar that is missing, added or made in another place fails
    // the test.
    EXPECT_EQ(bars, GUIBuilder::toolBarNames());
    EXPECT_TRUE(bars.contains("StandardToolBar"));
    EXPECT_EQ(window->searchProviders.size(), 4) << "the web search providers are read at start";
    EXPECT_EQ(window->searchWithMenu->actions().size(), 4);
    // The shipped definition has no navigator strip: the window lays out without one.
    EXPECT_EQ(window->navigationStrip, nullptr);
    // Looked up by name as well as by the window's pointer, so a strip that was made but never
    // stored in the member would be noticed too.
    EXPECT_FALSE(window->findChild<WidgetStrip *>("NavigationStrip"));
    window->resize(1000, 700);
    window->show();
    saveWindowScreenshot(window);
}

// Every command of both IDEs reaches code: assembling the window, its explorer, dock windows and
// target window connects every table's entries without a refused connection, and every icon they
// ask the catalogue for is in it.
TEST_F(MainWindowAssembly, EveryTableOfBothIdesConnectsToSlotsThatExist)
{
    // The empty list is the target IDE, "-host" the IDE for host programs. Both are needed, as
    // each makes windows that the other does not, such as the targets window.
    for (const QStringList &words : {QStringList(), QStringList({"-host"})}) {
        // Made anew before each assembly, so that it hears that round's warnings and no others;
        // the list of unknown icons is global and is therefore cleared by hand.
        ConnectionWarnings warnings;
        clearUnknownIconNames();
        // Shown before the checks, so that icons and connections first asked for when the window
        // appears are counted as well.
        assemble(words)->show();
        EXPECT_EQ(warnings.texts(), QStringList()) << words.join(' ').toStdString();
        EXPECT_EQ(unknownIconNames(), QStringList()) << unknownIconNames().join(", ").toStdString();
        // The first IDE goes before the second is made; assemble() alone would delete it only
        // after building the next, and both sets of windows would exist during the connections
        // under test.
        window.reset();
    }
}

// The HUD list must be set before assemble(), because the panels are made while the window is put
// together. Two fresh identifiers are stored, and the panels found must carry the same two in the
// same order, so a lost, doubled or swapped panel fails.
TEST_F(MainWindowAssembly, HostModeNamesItsVariantAndTheLastSessionsHudsReturn)
{
    const QStringList huds = {QUuid::createUuid().toString(), QUuid::createUuid().toString()};
    settings.builtinValue("Environment/HUD List")->setValue(huds);
    CorvelWindow *window = assemble({"-host"});
    EXPECT_EQ(window->variantName(), "ZIRU-RUR");
    EXPECT_TRUE(window->languageServerEnabled());
    QStringList made;
    for (HUD *hud : window->findChildren<HUD *>())
        made << hud->uuid().toString();
    EXPECT_EQ(made, huds);
    // Host programs run without targets.
    EXPECT_EQ(targetWindow, nullptr);
}

// The same window goes by different names in different places: "TargetsWindow" as a dock window,
// "TargetWindow" in the session and a third as object name. A rename of one does not carry over to
// the others.
TEST_F(MainWindowAssembly, TheTargetsWindowHoldsTheInstallationsTargetsForTheSession)
{
    CorvelWindow *window = assemble({});
    ASSERT_NE(targetWindow, nullptr);
    EXPECT_EQ(targetWindow->objectName(), "$ide_targets_window");
    EXPECT_EQ(targetWindow->dockWindowName(), "TargetsWindow");
    EXPECT_EQ(window->sessionObjects.value("TargetWindow"), targetWindow);
    // The installation's default targets, read when the window was made.
    EXPECT_FALSE(targetWindow->items().isEmpty());
}

TEST_F(MainWindowAssembly, TheTargetIdeMakesTheExplorerWithTargetCommands)
{
    CorvelWindow *window = assemble({});
    // The cast checks the class as well: an explorer of another class would give null here and end
    // the test.
    auto *explorer = qobject_cast<HalvaneProjectWindow *>(projectWindow.data());
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->parentWidget(), window);
    EXPECT_EQ(explorer->objectName(), "$ide_project_explorer");
    EXPECT_EQ(explorer->dockWindowName(), "ProjectExplorerWindow");
    // Its strip's options show the settings the definition names by key, each one an options
    // page shows.
    const EnvironmentPropertyValue *unity = settings.findValue("Environment/Build/Disable Unity Build");
    ASSERT_NE(unity, nullptr);
    // Gathers the texts of the checkable actions anywhere below the explorer. The expected text is
    // taken from the setting's own description, so the test holds when that wording changes, as
    // long as the explorer still follows it.
    QStringList checkItems;
    for (QAction *action : explorer->findChildren<QAction *>())
        if (action->isCheckable())
            checkItems << action->text();
    EXPECT_TRUE(checkItems.contains(unity->propertyClass()->shortDescription())) << checkItems.join(", ").toStdString();
    EXPECT_FALSE(explorer->findChildren<CorvelSlider *>().isEmpty()) << "the building threads";
}

// Assembling the window does not open the files named on the command line: the first lookup must
// still give null, and only openCommandLineFiles, called with the same parser, opens the word that
// is not an option.
TEST_F(MainWindowAssembly, TheCommandLinesOtherFilesOpenInEditors)
{
    const QString source = writeSource("main.c", "int main(void) { return 0; }\n");
    CorvelWindow *window = assemble({"-nolsp", source});
    EXPECT_EQ(window->findEdit(Path(source)), nullptr);
    openCommandLineFiles(window, parser);
    Edit *edit = window->findEdit(Path(source));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->filePath(), Path(source));
}

// Goes through the conditions for reopening the last project. reopenLastProject returns true in
// every row, reopened or not, so the outcome is read from the window's solution file name, which
// stays empty when nothing was opened.
TEST_F(MainWindowAssembly, TheLastProjectIsReopenedWhenItWasLeftOpenAndTheWindowHasItsTarget)
{
    // Copied once for all the rows; the row whose file is gone uses a path that is never created.
    copyExampleTo(user.filePath("hello"));
    const QString solution = user.filePath("hello/hello.duz");
    struct Case {
        const char *name;
        bool closed;
        int importance;
        bool exists;
        bool noLoad;
        const char *setting;
        bool reopened;
    };
    // The first row is the one in which all is well; each later row changes a single input against
    // it, so a failing row names the condition at fault. The importance, stored as the entry's
    // rating, carries the target: 8 and 0 let this window reopen the project, 15 does not.
    const Case cases[] = {
        {"left open", false, 8, true, false, "Yes", true},
        {"no target recorded", false, 0, true, false, "Yes", true},
        {"closed before the end", true, 8, true, false, "Yes", false},
        {"another window's target", false, 15, true, false, "Yes", false},
        {"file gone", false, 8, false, false, "Yes", false},
        {"-noload", false, 8, true, true, "Yes", false},
        {"setting off", false, 8, true, false, "No", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.builtinValue("Environment/Load Last Project On Startup")->setValue(QString(c.setting));
        const QStringList words = c.noLoad ? QStringList{"-nolsp", "-noload"} : QStringList{"-nolsp"};
        // Each row has a parser of its own, so the "-noload" of one row cannot reach the next. The
        // window is assembled without that word; it takes effect only through the call that is
        // tested.
        HalvaneArgParse line{record};
        line.parse(words, 0);
        line.parse(words, 1);
        CorvelWindow *window = assemble({"-nolsp"});
        HistoryManager *history = window->projectHistoryList();
        // The settings outlive the window of the row before, and the history may come back with
        // them. Cleared, the list has this row's entry as its only and therefore last one.
        history->clear();
        Bookmark entry(c.exists ? solution : user.filePath("gone.duz"), -1, -1, "hello", 0);
        entry.setRating(c.importance);
        history->addBookmark(entry);
        // Marks the very entry just added as the last one closed, which is the single difference
        // between "closed before the end" and "left open".
        if (c.closed)
            history->setLastClosed(entry);
        EXPECT_TRUE(reopenLastProject(window, line));
        EXPECT_EQ(window->solutionFileName, c.reopened ? solution : QString());
        // A project already open keeps the start-up from opening another.
        if (c.reopened) {
            // The history now holds a second project, yet another call must leave the solution
            // file name as it is, since one project is already open.
            history->addBookmark(Bookmark(user.filePath("other.duz"), -1, -1, "other", 0));
            EXPECT_TRUE(reopenLastProject(window, line));
            EXPECT_EQ(window->solutionFileName, solution);
        }
    }
}

// Follows a text in both directions: from an editor's copy into the ring window, and from the ring
// window's paste signal into the current editor.
TEST_F(MainWindowAssembly, TheClipboardRingWindowTakesTheEditorsCopiesAndPastesIntoTheCurrentEditor)
{
    const QString source = writeSource("ring.c", "int ring;\n");
    CorvelWindow *window = assemble({"-nolsp"});
    auto *ring = window->findChild<ClipboardRingWindow *>("$ide_clipboard_ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->dockWindowName(), "ClipboardRingWindow");
    EXPECT_EQ(clipboardRingWindow.data(), ring) << "the one ring the editors reach";

    CodeEdit *edit = window->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    edit->selectRange({0, 4}, {0, 8}, true);
    edit->copy();
    EXPECT_EQ(ring->currentFragmentText(), "ring") << "the copy is the ring's checked entry";

    // A paste replaces the selection: nothing selected, the caret at the start.
    edit->selectRange({0, 0}, {0, 0}, true);
    // The signal is sent directly, in place of a click on an entry. With the caret at column 0 and
    // nothing selected, "static " is put in front of "int ring;".
    emit ring->pasteText("static ");
    EXPECT_EQ(edit->lines.lineText(0), "static int ring;");
}

// As a user does it: copy three words with the Copy command, then Paste All and Cycle Clipboard Ring
// from the registry's commands change the document and the ring window's current entry.
TEST_F(MainWindowAssembly, TheEditMenusRingCommandsPasteFromTheRingWindow)
{
    const QString source = writeSource("cycle.c", "alpha beta gamma\n\n");
    CorvelWindow *window = assemble({"-nolsp", source});
    openCommandLineFiles(window, parser);
    window->show();
    auto *edit = dynamic_cast<CodeEdit *>(window->findEdit(Path(source)));
    ASSERT_TRUE(edit && clipboardRingWindow);
    // A widget gets the keyboard focus only in the active window, and the activation may arrive
    // later as an event; hence the wait of up to five seconds before the commands that act on the
    // focused editor.
    QApplication::setActiveWindow(window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
    // Goes through the registry of commands, as menus and keys do, not through the editor's
    // methods. An ASSERT inside a lambda leaves only the lambda: with an unknown command the test
    // is marked as failed but continues.
    const auto run = [](const char *name) {
        auto *command = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
        ASSERT_NE(command, nullptr) << name;
        command->activate();
    };
    // The ring's buttons top to bottom, the checked one marked.
    const auto buttons = [] {
        QStringList shown;
        // fragmentButtons() gives the entries oldest first, while the window shows the newest on
        // top; putting each in front of the others turns the list round.
        for (const ClipboardToolButton *b : clipboardRingWindow->fragmentButtons())
            shown.prepend(b->isChecked() ? "*" + b->entryText() : b->entryText());
        return shown;
    };
    // Column and length in "alpha beta gamma": 0 and 5 give "alpha", 6 and 4 give "beta", 11 and 5
    // give "gamma".
    const struct {
        int column, length;
    } words[] = {{0, 5}, {6, 4}, {11, 5}};
    for (const auto &word : words) {
        edit->selectRange({0, word.column}, {0, word.column + word.length}, true);
        run("EditCopy");
    }
    // The last copy is on top and is the checked entry, the one that the first cycling will paste.
    EXPECT_EQ(buttons(), QStringList({"*gamma", "beta", "alpha"}));

    // Set up after the copies, so that messages sent during them are not counted.
    QSignalSpy messages(edit, &CodeEdit::message);
    edit->selectRange({1, 0}, {1, 0}, true);
    run("EditPasteAll");
    // Paste All goes from the oldest entry to the newest and puts nothing between them: "alpha",
    // "beta" and "gamma" become "alphabetagamma".
    EXPECT_EQ(edit->lines.lineText(1), "alphabetagamma");
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last()[0].toString(), "Inserted from the clipboard ring");

    edit->selectRange({2, 0}, {2, 0}, true);
    // The first call pastes the checked entry, "gamma", without moving on; the second replaces
    // that text with the next older one and moves the check mark to "beta". The order of the
    // entries stays the same, and the pasted text is left selected.
    run("EditCycleClipboardRing");
    EXPECT_EQ(edit->lines.lineText(2), "gamma");
    run("EditCycleClipboardRing");
    EXPECT_EQ(edit->lines.lineText(2), "beta") << "the repeat replaces what it pasted";
    EXPECT_EQ(edit->selectedText(), "beta");
    EXPECT_EQ(buttons(), QStringList({"gamma", "*beta", "alpha"}));
    // The test has changed the text; marked as saved, the editor does not count as modified when
    // the fixture deletes the window.
    edit->markSaved();
}

// Reads the list in two ways: row() asks the window to refresh first, shown() takes the rows as
// they stand. The last check uses shown() on purpose, since a refresh would hide a closed editor's
// row that had been left behind.
TEST_F(MainWindowAssembly, TheWindowsWindowListsTheOpenEditors)
{
    const QString source = writeSource("listed.c", "int listed;\n");
    CorvelWindow *window = assemble({"-nolsp"});
    auto *windows = window->findChild<WindowsWindow *>();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->dockWindowName(), "WindowsWindow");
    CodeEdit *edit = window->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    // Its rows come from the main window's editors: name, modified mark and line count.
    const auto shown = [&] {
        // The list has two levels, and only the children of the top rows are collected, as
        // "name|lines". "int listed;\n" gives "listed.c|2", because the empty line after the line
        // break counts.
        QStringList rows;
        for (Q3ListViewItem *top = windows->list()->firstChild(); top; top = top->nextSibling())
            for (Q3ListViewItem *child = top->firstChild(); child; child = child->nextSibling())
                rows << child->text(0) + "|" + child->text(1).trimmed();
        return rows.join(';');
    };
    const auto row = [&] {
        windows->refresh();
        return shown();
    };
    EXPECT_EQ(row(), "listed.c|2");
    // An edit adds " *" to the name but leaves the line count at 2, as the inserted text has no
    // line break.
    edit->insertText({0, 0}, "static ", true);
    EXPECT_EQ(row(), "listed.c *|2");
    // A closed editor's row goes at once, without anyone asking the list to refresh.
    CodeEdit *other = window->openTextFile(Path(writeSource("other.c", "int other;\n")));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(row(), "listed.c *|2;other.c|2");
    // Deleting the widget is the closing here; its row has to go in the course of this statement,
    // as no events are processed before the check.
    delete other;
    EXPECT_EQ(shown(), "listed.c *|2");
}

// Each row of the table gives the title, the dock name, the object name and the default dock site
// in the "Edit" perspective. These are looked up by layouts, help and menus, so a changed text
// here is a change for more than the caption.
TEST_F(MainWindowAssembly, TheNewsErrorDownloadsCalculatorAndDebugWindowsAreMadeUnderTheirNames)
{
    CorvelWindow *window = assemble({"-nolsp"});
    // Titles without their mnemonic marks.
    const QList<QPair<CorvelDockWindow *, QStringList>> made = {
        {latestNewsWindow, {"Latest News", "LatestNewsWindow", "$ide_latest_news_window", "DockRightMiddle"}},
        {errorsWindow, {"Error List", "ErrorsWindow", "$ide_errors_window", "DockBottom"}},
        {downloadsWindow, {"Downloads", "DownloadsWindow", "$ide_downloads_window", "DockRightBottom"}},
        {calcpadWindow, {"Calcpad", "CalcpadWindow", "$ide_calcpad_window", "DockRightTop"}},
        // The object names are the help pages that F1 opens in these windows.
        {window->breakpointWindow, {"Breakpoints", "BreakpointsWindow", "$ide_breakpoint_window", "DockRightMiddle"}},
        {window->threadsWindow.data(), {"Threads", "ThreadsWindow", "$ide_threads_window", "DockRightMiddle"}},
        {window->callsWindow.data(), {"Call Stack", "CallsWindow", "$ide_calls_window", "DockBottomRight"}},
    };
    for (const auto &entry : made) {
        ASSERT_NE(entry.first, nullptr) << entry.second.at(1).toStdString();
        // The four texts are compared as one list, so a failure prints them side by side.
        EXPECT_EQ((QStringList{entry.first->windowTitle(), entry.first->dockWindowName(), entry.first->objectName(),
                               entry.first->defaultDockSite("Edit")}),
                  entry.second);
        EXPECT_EQ(entry.first->parent(), window);
    }
    // The news window shows the main window's own store of feeds, not a copy; what is put into
    // newsFeeds() can therefore appear in it.
    EXPECT_EQ(latestNewsWindow->listView()->manager(), window->newsFeeds());
    // The writer is taken from the end of the title, after " - ". The name comes from the
    // installation's list, so the test does not depend on a particular person, but that list must
    // not be empty.
    const Bookmark byStaff("https://x.org/", -1, -1, "Faster flashing - " + installedNewsClassification().staffAuthors.at(0), 0);
    EXPECT_EQ(int(bookmarkPictureRole(byStaff, 1)), int(BookmarkPicture::Author))
        << "the news pictures know the installation's writers";
    // Icons cannot be compared with each other, so both are drawn at 16 by 16 and the pictures are
    // compared.
    EXPECT_EQ(latestNewsWindow->windowIcon().pixmap(16, 16).toImage(), bookmarkPicture(BookmarkPicture::Feed).toImage());
    EXPECT_FALSE(errorsWindow->windowIcon().isNull()) << "the error-list picture";
    EXPECT_EQ(downloadsWindow->windowIcon().pixmap(16, 16).toImage(), catalogueIcon("Import").pixmap(16, 16).toImage());
    // Not covered by the line above: if the catalogue lacked the picture, two empty images would
    // be equal and that comparison would pass.
    EXPECT_FALSE(downloadsWindow->windowIcon().isNull());
    // disconnect() returns true only if there was such a connection, so this proves the connection
    // without opening a link. It also cuts it, which is why it is the last step. The overload must
    // be named because linkClicked has more than one form.
    EXPECT_TRUE(QObject::disconnect(latestNewsWindow, &RSSWindow::linkClicked, window,
                                    qOverload<const QString &>(&CorvelWindow::linkClicked)))
        << "the news window's links open in the main window";
}

// Presses Return on a row in two windows that share the kind of list but are filled differently:
// the news row comes from the store of feeds, the error row from a file dropped on the list.
TEST_F(MainWindowAssembly, ReturnOnANewsRowOrAnErrorRowOpensItsPlace)
{
    CorvelWindow *window = assemble({"-nolsp"});
    // Looks through the window's open editors by path, so it does not matter which kind of editor
    // the file was opened in.
    const auto opened = [window](const QString &path) {
        for (Edit *edit : window->edits())
            if (edit->filePath().toString() == path)
                return true;
        return false;
    };
    // The row is made both current and selected before the key is sent, as a click would leave it.
    // With an empty list only this lambda ends; the check after the call then fails as well.
    const auto pressReturnOnFirstRow = [](HistoryListView *list) {
        Q3ListViewItem *row = list->firstChild();
        ASSERT_NE(row, nullptr);
        list->setCurrentItem(row);
        list->setSelected(row, true);
        QTest::keyClick(list, Qt::Key_Return);
    };

    const QString news = writeSource("news.c", "int news;\n");
    window->newsFeeds()->storeBookmark(Bookmark(news, -1, -1, "Board news", 0));
    // The news window shows new items at its next repopulation.
    latestNewsWindow->listView()->populate();
    pressReturnOnFirstRow(latestNewsWindow->listView());
    EXPECT_TRUE(opened(news)) << "the news row opened in the main window";

    const QString issue = writeSource("issue.c", "int issue;\n");
    // Imitates dropping a file from a file manager: the list gets one local file address and makes
    // a row from it. The object lives on the stack, which is enough as the drop is handled within
    // the call.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(issue)});
    errorsWindow->list()->dropMimeSource(&dropped);
    pressReturnOnFirstRow(errorsWindow->list());
    EXPECT_TRUE(opened(issue)) << "the error row opened in the main window";
}

// These windows answer the same site for each of the three perspectives, without a mark added to
// the name. The table fixes one site per window, and the inner loop asks for it three times.
TEST_F(MainWindowAssembly, TheFixedDockSitesCarryNoMarkInAnyPerspective)
{
    CorvelWindow *window = assemble({"-nolsp"});
    QMap<QString, CorvelDockWindow *> docks;
    // allDockWindows() is process-wide, so only the docks inside this window are taken; the map
    // then finds them by the name that layouts use.
    for (CorvelDockWindow *dock : CorvelDockWindow::allDockWindows())
        if (window->isAncestorOf(dock))
            docks.insert(dock->dockWindowName(), dock);
    const QMap<QString, QString> sites = {
        {"BookmarksWindow", "DockRightMiddle"},   {"ClipboardRingWindow", "DockRightMiddle"},
        {"WindowsWindow", "DockRightMiddle"},     {"BreakpointsWindow", "DockRightMiddle"},
        {"ThreadsWindow", "DockRightMiddle"},     {"HtmlWatchWindow", "DockRightMiddle"},
        {"ErrorsWindow", "DockBottom"},           {"OutputWindow", "DockBottom"},
        {"ScriptWindow", "DockBottom"},           {"DebugImmediateWindow", "DockBottom"},
        {"PendingChangesWindow", "DockBottom"},   {"FrameBufferWindow", "DockBottom"},
        {"ExecutionTraceWindow", "DockBottom"},   {"ExecutionProfileWindow", "DockBottom"},
    };
    for (auto site = sites.cbegin(); site != sites.cend(); ++site) {
        ASSERT_TRUE(docks.contains(site.key())) << site.key().toStdString();
        for (const char *perspective : {"Welcome", "Standard", "Debug"})
            EXPECT_EQ(docks.value(site.key())->defaultDockSite(perspective), site.value())
                << site.key().toStdString() << " in " << perspective;
    }
    // Two windows this start-up does not make answer their sites all the same.
    EXPECT_FALSE(docks.contains("DataSampleWindow"));
    // Both are made by hand on the stack with the main window as parent. They go at the end of the
    // test body, before the fixture deletes that window, so they are not deleted twice.
    DataSampleWindow samples(QStringLiteral("Data Samples"), QIcon(), "DataSampleWindow", window, "$ide_data_sample_window");
    DiskExplorerWindow disks(QStringLiteral("Disk Explorer"), QIcon(), window, "DiskExplorerWindow");
    for (const char *perspective : {"Welcome", "Standard", "Debug"}) {
        EXPECT_EQ(samples.defaultDockSite(perspective), "DockRightMiddle");
        EXPECT_EQ(disks.defaultDockSite(perspective), "DockBottom");
    }
}

// Covers the history windows, the menus of the same stores and the context menu of a row. The
// stores begin empty because the user folder is new, so each window first shows its text for an
// empty list.
TEST_F(MainWindowAssembly, TheHistoryWindowsAndTheirMenusListTheStores)
{
    const QString source = writeSource("visited.c", "int visited;\n");
    CorvelWindow *window = assemble({"-nolsp"});
    QMap<QString, QString> windows;
    // The error list is found here too, being a history window as well. The map sorts by dock
    // name, so the order in which the windows are made plays no part, but an additional history
    // window would fail the comparison.
    for (HistoryWindow *history : window->findChildren<HistoryWindow *>())
        windows[history->dockWindowName()] = history->windowTitle() + "|" + history->list()->overlayText();
    EXPECT_EQ(windows, (QMap<QString, QString>{{"ErrorsWindow", "Error List|No issues"},
                                               {"FileHistoryWindow", "Recent Files|No history"},
                                               {"ProjectHistoryWindow", "Recent Projects|No history"},
                                               {"FavoritesWindow", "Favorites|No favorites"},
                                               {"WaypointsWindow", "Waypoints|No waypoints"},
                                               {"BrowserHistoryWindow", "Browser History|No history"},
                                               {"TasksWindow", "Tasks|No tasks"}}));

    auto *recent = qobject_cast<HistoryMenu *>(GUIBuilder::findObject("RecentFilesMenu"));
    ASSERT_NE(recent, nullptr);
    bool placed = false;
    // Goes one level down from the menu bar and looks for the very object found by name, so a
    // second menu with the same text would not count.
    for (QAction *top : window->menuBar()->actions())
        if (top->menu())
            for (QAction *entry : top->menu()->actions())
                placed = placed || entry->menu() == recent;
    EXPECT_TRUE(placed) << "the GUI definition puts the menu into the menu bar";
    for (const char *name : {"MostVisitedFilesMenu", "RecentProjectsMenu", "MostVisitedProjectsMenu", "FavoritesMenu",
                             "BrowserHistoryMenu", "MostVisitedPagesMenu", "TasksMenu"})
        EXPECT_TRUE(qobject_cast<HistoryMenu *>(GUIBuilder::findObject(name))) << name;

    window->fileHistoryList()->setEnabled(true);
    window->fileHistoryList()->addBookmark(Bookmark(source, -1, -1, QString(), 0));
    // The menu fills itself when it is about to be shown. Sending the signal does this without
    // opening a popup on the screen, which would wait for input.
    emit recent->aboutToShow();
    QStringList texts;
    for (QAction *action : recent->actions())
        texts << action->text();
    ASSERT_EQ(texts.size(), 4) << texts.join('|').toStdString();
    // The expected text is made with the same shortening of the path, since the temporary folder
    // has another name and length in each run.
    EXPECT_EQ(texts.at(1), abbreviatePath(source, 1, 40));
    EXPECT_EQ(texts.at(3), "Recent Files") << "the entry that shows the window";
    recent->actions().at(1)->trigger();
    EXPECT_NE(window->findEdit(Path(source)), nullptr) << "choosing the entry opens the file";

    // A row's menu offers the main window's tools for the row's file.
    HistoryWindow *files = nullptr;
    for (HistoryWindow *history : window->findChildren<HistoryWindow *>())
        if (history->dockWindowName() == "FileHistoryWindow")
            files = history;
    ASSERT_NE(files, nullptr);
    files->list()->populate();
    Q3ListViewItem *row = files->list()->firstChild();
    // The list also has rows that stand for no place; the loop walks down to the first one with a
    // bookmark, and ends with null if there is none.
    while (row && !HistoryListView::rowBookmark(row))
        row = row->itemBelow();
    ASSERT_NE(row, nullptr);
    // The caller owns the menu made for the row, hence the unique_ptr.
    std::unique_ptr<CorvelPopupMenu> menu(files->contextMenuFor(row));
    QStringList entries;
    QMenu *openWith = nullptr;
    for (QAction *action : menu->actions()) {
        entries << action->text();
        if (action->menu())
            openWith = action->menu();
    }
    EXPECT_EQ(entries.mid(0, 4), QStringList({"&Open", "&Edit...", "Open Wit&h", "&Remove"}));
    // The submenu is the main window's own and not one made for this row. Its tools learn the file
    // from contextLocation, which asking for the row's menu has set.
    EXPECT_EQ(openWith, static_cast<QMenu *>(window->openWithMenu));
    EXPECT_EQ(window->contextLocation.url(), source) << "the tools act on the row's file";
}

// The setting must be changed before showSplashWhenEnabled(), which reads it. After the assembly
// the splash still shows the text of the last step, and it is the showing of the main window that
// hides it.
TEST_F(MainWindowAssembly, TheSplashShowsEachStepAndHidesWhenTheWindowShows)
{
    settings.builtinValue("Environment/Splash Screen")->setValue(QString("Fade In"));
    showSplashWhenEnabled();
    Splash *splash = startupSplash();
    ASSERT_NE(splash, nullptr);
    CorvelWindow *window = assemble({"-nolsp"});
    EXPECT_EQ(splash->message(), "Making Connections...");
    EXPECT_TRUE(splash->isVisible());
    window->show();
    EXPECT_FALSE(splash->isVisible());
    // The global pointer is cleared before the object is deleted, so that later steps do not write
    // to a splash that is gone.
    setStartupSplash(nullptr);
    delete splash;
}

// The start-up's steps go to the log whether or not there is a splash to show them. The mask is
// process-wide: 4 lets the step lines through, and the former value is put back before the checks.
TEST_F(MainWindowAssembly, WithTheSplashOffTheStepsAreStillLogged)
{
    settings.builtinValue("Environment/Splash Screen")->setValue(QString("Off"));
    showSplashWhenEnabled();
    EXPECT_EQ(startupSplash(), nullptr);
    const int mask = logMask;
    setLogMask(4);
    const qint64 start = logFile.end();
    assemble({"-nolsp"});
    const QString log = logFile.since(start);
    setLogMask(mask);
    EXPECT_TRUE(log.contains("Creating Build Log...\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Making Connections...\n")) << log.toStdString();
}

// The one test that lets runMainWindow do the whole start: it makes the window, does the late
// steps, runs the event loop and returns after the restart request. The window, splash and user
// folder are checked afterwards, and then the starting of the new process on its own.
TEST_F(MainWindowAssembly, TheLateStartupTidiesRecoveryCopiesAndARestartLeavesTheLoop)
{
    // From here on corvelUserDirectory() lies in the temporary folder, so the tidying cannot touch
    // real recovery copies. It is process-wide and is set back after the run.
    setRootUserDirectory(user.path());
    // As the start-up does before the window: the packages folder's default names the user folder.
    macros.addCorvelMacros(QTx::installDirectory());
    // The number of days a copy is kept. Of the two files below, the one 40 days old is past the
    // 28 and must go, and the one a day old must stay.
    settings.builtinValue("Text Editor/Auto Recovery Keep Time")->setValue(28);
    const QString expired = corvelUserDirectory() + "/backups/old/a.c";
    const QString recent = corvelUserDirectory() + "/backups/new/b.c";
    for (const auto &copy : {std::make_pair(expired, 40), std::make_pair(recent, 1)}) {
        QDir().mkpath(QFileInfo(copy.first).path());
        QFile file(copy.first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The time can be set only while the file is open. Nothing is written to it afterwards, so
        // closing it does not bring the date back to the present.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-copy.second), QFileDevice::FileModificationTime));
    }
    // Put up here and not deleted by the test: the start-up has to take it down, which the null
    // pointer after the run shows.
    setStartupSplash(new Splash(nullptr, 0, QString()));
    // The two passes are made by hand because assemble() would already make a window, and here
    // that is the work of runMainWindow.
    parser.parse({"-nolsp"}, 0);
    parser.parse({"-nolsp"}, 1);
    state.parser = &parser;

    // The restart is asked for from inside the event loop, once the window is shown.
    bool restarted = false;
    QTimer poll;
    // A timer of 0 fires whenever events are processed, also during the start-up. The loop level
    // is above 0 only inside a running event loop, so this condition keeps the restart from coming
    // too early, and the flag lets it happen once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!restarted && corvelWindow && corvelWindow->isVisible() && QThread::currentThread()->loopLevel() > 0) {
            restarted = true;
            corvelWindow->restart();
        }
    });
    poll.start(0);
    // Must still be false here, so that the true value after the run is shown to come from that
    // run.
    EXPECT_FALSE(eventLoopEntered());
    const int mask = logMask;
    setLogMask(4);
    const qint64 start = logFile.end();
    const int status = runMainWindow(state);
    const QString log = logFile.since(start);
    setLogMask(mask);
    EXPECT_TRUE(eventLoopEntered());
    // The late steps in their order: the news before the home page and the layout.
    int at = 0;
    // Each search begins where the last step was found, so a line in the wrong place counts as
    // missing: indexOf then gives -1, which is below the position. The maximum keeps the old
    // position, so the remaining steps can still be checked.
    for (const char *step : {"Initialising Auto Recovery...\n", "Updating Packages...\n", "Updating News Feeds...\n",
                             "Restoring Layout...\n", "Starting Up...\n", "Entering main loop\n"}) {
        const int found = log.indexOf(QLatin1String(step), at);
        EXPECT_GE(found, at) << step << log.toStdString();
        at = std::max(at, found);
    }
    // runMainWindow leaves its window behind in the global pointer. The fixture takes it over, so
    // that it is deleted before the settings like any other window here.
    window.reset(corvelWindow);
    setRootUserDirectory(QString());
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(mainWindowRestartRequested());
    EXPECT_EQ(startupSplash(), nullptr);
    ASSERT_NE(window->outputWindow, nullptr);
    EXPECT_FALSE(window->outputWindow->isVisible());
    EXPECT_FALSE(QFileInfo::exists(expired));
    EXPECT_TRUE(QFileInfo::exists(recent));
    // The help system reads the installation's compiled contents, whose first entry is the home page.
    EXPECT_TRUE(log.contains("Creating Help System...\n")) << log.toStdString();
    auto *helpSystem = window->findChild<HelpSystem *>("help-system");
    ASSERT_NE(helpSystem, nullptr);
    EXPECT_EQ(helpSystem->contentsFiles(), QStringList{QTx::installDirectory() + "/html/contents.xml"});
    EXPECT_NE(helpSystem->contentsWindow()->findContentsItem(HelpContentsWindow::homePageUrl()), nullptr);
    // The help browser went to the installed home page.
    auto *browser = window->findChild<HelpBrowser *>();
    ASSERT_NE(browser, nullptr);
    QStringList tips;
    for (QAbstractButton *button : browser->dockToolbar()->findChildren<QAbstractButton *>())
        tips << button->toolTip();
    EXPECT_TRUE(tips.contains("Back") && tips.contains("Increase Text Size")) << tips.join(", ").toStdString();
    HTMLView *home = browser->view()->htmlView();
    // The page loads in the background, so the text is waited for before it is compared.
    textAppears(home, "Quenmark for ARM");
    EXPECT_TRUE(pageText(home).startsWith("Quenmark for ARM")) << pageText(home).toStdString();
    // A folder with this literal name in the working directory would mean that a path was used
    // before its macro was replaced.
    EXPECT_FALSE(QFileInfo::exists("$(CorvelUserDir)"));

    // The new process gets exactly the words of the old one, blanks, empty words and patterns too.
    const QString words = user.filePath("words.txt");
    // The shell writes one word per line into a ".part" file and renames it when it is complete.
    // The loop below waits for the final name and so cannot read a half-written file.
    QByteArray script = ("printf '%s\\n' \"$@\" > '" + words + ".part' && mv '" + words + ".part' '" + words + "'").toLocal8Bit();
    // The "sh" after the script is the script's own name, so the words that count are "one two",
    // an empty one and "*": a blank, nothing at all and a pattern that a shell would expand if it
    // were not quoted.
    QByteArrayList argv = {"/bin/sh", "-c", script, "sh", "one two", "", "*"};
    // Holds addresses into the words of argv, which must not change from here until restartProgram
    // has returned. The count is passed separately, 7 in this case.
    std::vector<char *> pointers;
    for (QByteArray &word : argv)
        pointers.push_back(word.data());
    restartProgram(int(pointers.size()), pointers.data());
    QElapsedTimer clock;
    clock.start();
    // The new process runs on its own, so its file is looked for every 20 milliseconds, for 20
    // seconds at most; if it never comes, the open below fails the test.
    while (!QFileInfo::exists(words) && clock.elapsed() < 20000)
        QThread::msleep(20);
    QFile written(words);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The empty word gives the empty line in the middle, and "*" arrives as it is, not as a list
    // of file names.
    EXPECT_EQ(written.readAll(), QByteArray("one two\n\n*\n"));
}

// The first case has both a folder on the command line and one in the settings, and the command
// line wins; the second has the setting alone. The folder chosen must reach the window, the
// package system and the "TargetsDir" macro alike.
TEST_F(MainWindowAssembly, ThePackagesFolderComesFromTheCommandLineElseTheSettings)
{
    const QString given = user.filePath("given"), configured = user.filePath("configured");
    // Each folder has one package named after the folder itself, "given" or "configured", so the
    // package that is found tells which folder was read.
    for (const QString &folder : {given, configured}) {
        QDir().mkpath(folder + "/packages");
        QFile description(folder + "/packages/" + QFileInfo(folder).fileName() + "_package.xml");
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write("<package name=\"" + QFileInfo(folder).fileName().toUtf8() + "\" version=\"1.0\"/>");
    }
    // Written with a macro to show that the setting is expanded; HERE gets its value only inside
    // the loop, before the packages are read.
    settings.builtinValue("Environment/Package/Destination Directory")->setValue(QString("$(HERE)/configured"));
    struct Case { QStringList words; QString folder, installed; };
    for (const Case &c : {Case{{"-nolsp", "-packagesdir", given}, given, "given"},
                          Case{{"-nolsp"}, configured, "configured"}}) {
        SCOPED_TRACE(c.folder.toStdString());
        HalvaneArgParse line{record};
        line.parse(c.words, 0);
        line.parse(c.words, 1);
        CorvelWindow *window = assemble({"-nolsp"});
        // As "-D" defines it, once the window has loaded the global macros of the settings.
        macros.setValue("HERE", user.path());
        QSignalSpy listed(&PackageSystem::instance(), &PackageSystem::packageListChanged);
        updatePackagesAtStart(window, line, macros, *packageSemaphore);
        EXPECT_EQ(listed.count(), 1) << "read once: with the check off nothing is left for a refresh";
        EXPECT_EQ(window->packageDirectory(), c.folder);
        EXPECT_EQ(PackageSystem::instance().packagesDirectory(), c.folder);
        ASSERT_NE(PackageSystem::instance().findPackage(c.installed), nullptr);
        EXPECT_TRUE(PackageSystem::instance().findPackage(c.installed)->isInstalled());
        EXPECT_EQ(macros.value("TargetsDir"), c.folder + "/targets");
    }
    // The package system outlives the test, while its folder is deleted with it; an empty folder
    // name ends the connection between the two.
    PackageSystem::instance().changePackagesDirectory(QString(), false);
}

// Follows the versions of "Board": the copy left in the downloads folder offers 1.1, the server
// 1.2, so the version tells which list is in use. "Kit" is installed and must not be touched by
// the exchange of lists.
TEST_F(MainWindowAssembly, WithTheCheckOnTheInstalledPackagesAreReadOnceAndTheFetchedListReplacesItsCopy)
{
    TestHttpServer server;
    TestHttpServer::Route route;
    route.body = "<list><pkgtool name=\"Board\"><vers><ver name=\"1.2\" corvel-versions=\"8:5.0-\"/></vers></pkgtool></list>";
    server.route("/repo/package.lst", route);
    const QString folder = user.filePath("fetched");
    QDir().mkpath(folder + "/packages");
    QDir().mkpath(folder + "/downloads");
    writeSource("fetched/packages/Kit_package.xml", "<package name=\"Kit\" version=\"1.0\"/>");
    writeSource("fetched/downloads/package.lst",
                "<list><pkgtool name=\"Board\"><vers><ver name=\"1.1\"/></vers></pkgtool></list>");
    // Overrides the "No" of SetUp. The address given on the command line is that of the test's own
    // server, so nothing outside is asked.
    settings.builtinValue("Environment/Internet/Check Packages")->setValue(QString("Yes"));
    CorvelWindow *window =
        assemble({"-nolsp", "-packagesurl", server.url("/repo").toString(), "-packagesdir", folder});
    PackageSystem &packages = PackageSystem::instance();
    QSignalSpy listed(&packages, &PackageSystem::packageListChanged);
    updatePackagesAtStart(window, parser, macros, *packageSemaphore);
    // The fetch is answered only when events are processed, so at this point there has been one
    // reading from the disk, and the version is still 1.1.
    EXPECT_EQ(listed.count(), 1) << "the installed packages and the last copy of the list are read once";
    // The address is kept on purpose: finding the same object after the fetch proves that the
    // installed packages were not read a second time.
    const PackageSystemPackageInfo *kit = packages.findPackage("Kit");
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(packages.findPackage("Board"), nullptr);
    EXPECT_EQ(versionText(packages.findPackage("Board")->newestVersion()), "1.1");
    ASSERT_TRUE(listed.wait(10000));
    EXPECT_EQ(packages.findPackage("Kit"), kit) << "the fetched list does not read the installed packages again";
    // One version and not two: the fetched list takes the place of the earlier copy and is not
    // added to it.
    ASSERT_EQ(packages.findPackage("Board")->availableVersions().size(), 1u);
    EXPECT_EQ(versionText(packages.findPackage("Board")->newestVersion()), "1.2");
    EXPECT_TRUE(server.requests.value(0).startsWith("GET /repo/package.lst"));
    // The fetch is a row of the downloads window, replacing the earlier copy under its own name.
    auto *row = dynamic_cast<DownloadsListViewItem *>(downloadsWindow->listView()->firstChild());
    ASSERT_NE(row, nullptr);
    // There is no second row, and the destination has the plain name "package.lst", so the earlier
    // copy was overwritten and not kept under another name.
    EXPECT_EQ(row->nextSibling(), nullptr);
    EXPECT_EQ(row->info().url, server.url("/repo/package.lst"));
    EXPECT_EQ(row->info().destination.toString(), folder + "/downloads/package.lst");
    EXPECT_TRUE(row->isVisible());
    packages.changePackagesDirectory(QString(), false);
}

namespace {
// Hears of the package lists that could not be fetched.
class ListFailures : public QObject
{
    Q_OBJECT
public:
    // One text for each failure reported, so that a test can check both the wording and that the
    // report came once.
    QStringList errors;
public slots:
    // Connected by its name through SLOT(), which is why the class needs Q_OBJECT and the file
    // includes its generated code. Qt drops the const reference when it compares signatures, so
    // "listFailed(DownloadInfo)" names this slot.
    void listFailed(const DownloadInfo &info) { errors.append(info.error); }
};
} // namespace

// Fails a fetch in two ways, on the server's side and on the disk. Both times the requester must
// be told exactly once, and "Board", known until then from the last copy, must be gone.
TEST_F(MainWindowAssembly, AListThatCannotBeFetchedReachesTheRequesterAndItsOldCopyStaysOut)
{
    TestHttpServer server;
    TestHttpServer::Route missing;
    missing.status = 404;
    missing.reason = "Not Found";
    server.route("/repo/package.lst", missing);
    const QString folder = user.filePath("failing");
    QDir().mkpath(folder + "/packages");
    QDir().mkpath(folder + "/downloads");
    writeSource("failing/downloads/package.lst",
                "<list><pkgtool name=\"Board\"><vers><ver name=\"1.1\"/></vers></pkgtool></list>");
    // An empty error means that the wording is left open and only has to be present, as for the
    // server's refusal; the text for the blocked file is compared word for word.
    struct Case {
        const char *what;
        bool blocked;
        QString error;
    };
    CorvelWindow *window = assemble({"-nolsp", "-packagesurl", server.url("/repo").toString(), "-packagesdir", folder});
    PackageSystem &packages = PackageSystem::instance();
    for (const Case &c : {Case{"the server refuses it", false, QString()},
                          Case{"its partial file cannot be made", true,
                               "cannot open " + folder + "/downloads/package.lst.part for writing"}}) {
        SCOPED_TRACE(c.what);
        // A folder with the name of the partial file makes it impossible to open that file for
        // writing, whatever rights the test runs with.
        if (c.blocked)
            QDir().mkpath(folder + "/downloads/package.lst.part");
        updatePackagesAtStart(window, parser, macros, *packageSemaphore);
        ASSERT_NE(packages.findPackage("Board"), nullptr) << "with the check off the last copy is read";
        // Made anew in each round, so the count starts at zero; when it goes at the end of the
        // round, its connection goes too.
        ListFailures failures;
        packages.refresh(true, &failures, SLOT(listFailed(DownloadInfo)));
        QElapsedTimer waited;
        waited.start();
        // The answer comes through the event loop, so events have to be processed while waiting,
        // in turns of up to 50 milliseconds and for ten seconds in all.
        while (failures.errors.isEmpty() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(failures.errors.size(), 1);
        if (c.error.isEmpty())
            EXPECT_FALSE(failures.errors[0].isEmpty());
        else
            EXPECT_EQ(failures.errors[0], c.error);
        // Runs what the failure may have left queued, so that the lookup below sees the final
        // state of the list.
        QCoreApplication::processEvents();
        EXPECT_EQ(packages.findPackage("Board"), nullptr) << "a failed fetch merges no list of its source";
        packages.changePackagesDirectory(QString(), false);
    }
}

// A folder name with an unknown macro must not be used as it stands. The refusal leaves both the
// window's folder and the package system's unchanged, makes no folder with the literal name and is
// written to the log.
TEST_F(MainWindowAssembly, APackagesFolderWithAnUndefinedMacroIsRefusedWithAMessage)
{
    settings.builtinValue("Environment/Package/Destination Directory")->setValue(QString("$(NOT_DEFINED_HERE)/packages"));
    CorvelWindow *window = assemble({"-nolsp"});
    const QString before = PackageSystem::instance().packagesDirectory();
    const int mask = logMask;
    // 1 lets the refusal through to the log. The mask is put back right after the call, before the
    // checks.
    setLogMask(1);
    const qint64 start = logFile.end();
    updatePackagesAtStart(window, parser, macros, *packageSemaphore);
    const QString log = logFile.since(start);
    setLogMask(mask);
    EXPECT_TRUE(log.contains("cannot use the packages folder $(NOT_DEFINED_HERE)/packages: a macro in it is not defined"))
        << log.toStdString();
    EXPECT_EQ(window->packageDirectory(), QString());
    EXPECT_EQ(PackageSystem::instance().packagesDirectory(), before);
    EXPECT_FALSE(QFileInfo::exists("$(NOT_DEFINED_HERE)"));
}

// The first start fills the favorites; the second must respect what the user did with them in
// between. The expected links are those of the maker's own group, with their importance; from the
// other groups only the names, and that their entries are not pinned, are checked.
TEST_F(MainWindowAssembly, ThePredefinedFavoritesAreOfferedOnce)
{
    CorvelWindow *window = assemble({"-nolsp"});
    QMap<QString, int> importances;
    QMap<QString, QString> urls;
    QStringList groups;
    for (const Bookmark &entry : window->favoritesList()->entries()) {
        if (!groups.contains(entry.category()))
            groups << entry.category();
        if (entry.category() != "Tavisk Associates") {
            EXPECT_FALSE(entry.isPinned()) << entry.title().toStdString();
            continue;
        }
        importances.insert(entry.title(), entry.rating());
        urls.insert(entry.title(), entry.url());
        EXPECT_TRUE(entry.isPinned()) << "the maker's links are pinned, so its feed is read";
    }
    // Collected in the order of their first appearance, then sorted, so the check does not depend
    // on the order of the entries.
    groups.sort();
    EXPECT_EQ(groups, (QStringList{"Forums, Mailing Lists, and Online Resources", "Industry News", "Microcontrollers",
                                   "Tavisk Associates", "Tavisk Associates Resellers"}));
    const int count = window->favoritesList()->count();
    const QMap<QString, int> offered = {
        {"Getting Started", 4},           {"Frequently Asked Questions", 5},
        {"Tavisk Associates Home Page", 2}, {"Quenmark Suggestion Forum", 3},
        {"Tavisk Associates on Social Media", 1}, {"Quenmark Downloads", 2},
        {"Technical Support", 3},         {"Tavisk Associates News", 5},
    };
    EXPECT_EQ(importances, offered);
    EXPECT_EQ(urls.value("Getting Started"), QTx::installDirectory() + "/html/ide_tutorial.htm");
    EXPECT_EQ(urls.value("Technical Support"), window->redirectURL("support"));

    // Deleted by the user: the next start does not bring it back, nor add the others twice.
    window->favoritesList()->removeUrl(window->redirectURL("support"));
    // As the IDE does when it saves its settings on the way out.
    HistoryManager::saveAll();
    // assemble() finishes the new window before it deletes the old one, so the removal must
    // already be stored by now. It also leaves the earlier window pointer invalid, hence the
    // assignment.
    window = assemble({"-nolsp"});
    // One less than before covers both mistakes: a link brought back would give the old count,
    // links offered twice a higher one.
    EXPECT_EQ(window->favoritesList()->count(), count - 1);
    for (const Bookmark &entry : window->favoritesList()->entries())
        EXPECT_NE(entry.title(), "Technical Support");
}

// Goes from the default server to the one in the settings and then to those of the command line.
// Servers given there replace the default and are not added to it: two words give two
// repositories, not three.
TEST_F(MainWindowAssembly, PackageServersOfTheCommandLineReplaceTheDefaultOne)
{
    const QString local = QUrl::fromLocalFile(user.filePath("repo")).toString();
    assemble({"-nolsp"});
    ASSERT_EQ(PackageSystem::instance().repositories().size(), 1u);
    EXPECT_EQ(PackageSystem::instance().repositories()[0].url.toString(), "https://packages.tavisk.example/arm/packages");
    EXPECT_EQ(PackageSystem::instance().repositories()[0].name, QString());
    // The server is a setting; a text without its closing "/" still names a folder.
    for (const char *server : {"https://mirror.example/pk/", "https://mirror.example/pk"}) {
        settings.builtinValue("Environment/Internet/Package Server")->setValue(QString(server));
        assemble({"-nolsp"});
        ASSERT_EQ(PackageSystem::instance().repositories().size(), 1u);
        EXPECT_EQ(PackageSystem::instance().repositories()[0].url.toString(), "https://mirror.example/pk/arm/packages")
            << server;
    }
    HalvaneArgParse line{record};
    // A text after "|" is the repository's name, so the first is called "local"; the second is
    // given without one. They keep the order of the command line.
    const QStringList words = {"-nolsp", "-packagesurl", local + "|local", "-packagesurl", "http://127.0.0.1:1/x"};
    line.parse(words, 0);
    line.parse(words, 1);
    // The window is assembled by hand here, because assemble() would put the fixture's parser,
    // used for the earlier windows, back into the state.
    state.parser = &line;
    window.reset(assembleMainWindow(state));
    ASSERT_EQ(PackageSystem::instance().repositories().size(), 2u);
    EXPECT_EQ(PackageSystem::instance().repositories()[0].name, "local");
    EXPECT_EQ(PackageSystem::instance().repositories()[1].url.toString(), "http://127.0.0.1:1/x");
    // The list of repositories is process-wide and would otherwise be there for the next test.
    PackageSystem::instance().clearRepositories();
}

// One command line brings three things: a packages folder, a repository on the disk and a package
// file. The file is installed, while the repository's list makes "Offered" known without
// installing it.
TEST_F(MainWindowAssembly, PackageFilesOfTheCommandLineAreInstalledAndLocalListsReadAtStart)
{
    QDir().mkpath(user.filePath("repo"));
    writeSource("repo/package.lst", "<list><pkgtool name=\"Offered\"><vers><ver name=\"1.0\"/></vers></pkgtool></list>");
    saveKitPackage();
    const QString packages = user.filePath("packages");
    CorvelWindow *window = assemble({"-nolsp", "-packagesdir", packages, "-packagesurl",
                                     QUrl::fromLocalFile(user.filePath("repo")).toString(), user.filePath("Kit.duq")});
    // Called with the fixture's parser, which still has the words given to assemble(). The
    // packages folder does not exist yet and is made in the course of the installation.
    updatePackagesAtStart(window, parser, macros, *packageSemaphore);
    EXPECT_TRUE(QFileInfo::exists(packages + "/kit/kit.h"));
    ASSERT_NE(PackageSystem::instance().findPackage("Kit"), nullptr);
    EXPECT_TRUE(PackageSystem::instance().findPackage("Kit")->isInstalled());
    ASSERT_NE(PackageSystem::instance().findPackage("Offered"), nullptr);
    const PackageSystemPackageInfo *offered = PackageSystem::instance().findPackage("Offered");
    EXPECT_EQ(offered->availableVersions().size(), 1u);
    EXPECT_EQ(versionText(offered->newestVersion()), "1.0");
    PackageSystem::instance().clearRepositories();
    PackageSystem::instance().changePackagesDirectory(QString(), false);
}

// Runs the same step twice: the first run installs the package and logs a line for each entry that
// cannot be used, the second finds it already there. No bad entry keeps the others from being
// handled, as the usable one comes last.
TEST_F(MainWindowAssembly, TheInstallationsDefaultPackagesAreInstalledOnceAndEachProblemIsALogLine)
{
    saveKitPackage();
    // Gives the address as UTF-8 bytes, so that it can be joined with the pieces of the XML text
    // below.
    const auto local = [&](const char *name) { return QUrl::fromLocalFile(user.filePath(name)).toString().toUtf8(); };
    QDir().mkpath(user.filePath("install/packages"));
    writeSource("install/packages/default_packages.xml",
                "<packages>"
                "<package url=\"" + local("Kit.duq") + "\"/>"
                "<package name=\"NoUrl\"/>"
                "<package name=\"Remote\" url=\"http://packages.invalid/Remote.duq\"/>"
                "<package name=\"Gone\" url=\"" + local("Gone.duq") + "\"/>"
                "<package name=\"Spare\" url=\"" + local("Spare.duq") + "\" optional=\"true\"/>"
                "<package name=\"Kit\" title=\"Starter Kit\" url=\"" + local("Kit.duq") + "\"/>"
                "</packages>");
    const QString packages = user.filePath("packages");
    CorvelWindow *window = assemble({"-nolsp", "-packagesdir", packages});
    // Changed only after the window has been assembled from the real installation, so that just
    // the packages step reads the list written above.
    QTx::setInstallDirectories(user.filePath("install/bin/halvane"), 1);
    const int mask = logMask;
    // Both kinds of line are needed: the steps, as in the tests with 4, and the messages about
    // problems, as in the one with 1.
    setLogMask(1 | 4);
    // Returns the lines of its own run only, so the second result cannot contain the "Installing"
    // line of the first.
    const auto run = [&] {
        const qint64 start = logFile.end();
        updatePackagesAtStart(window, parser, macros, *packageSemaphore);
        return logFile.since(start);
    };
    const QString first = run();
    EXPECT_TRUE(QFileInfo::exists(packages + "/kit/kit.h"));
    for (const char *line : {"Installing Starter Kit package...", "cannot install package NoUrl as no URL has been specified",
                             "cannot install package Remote as it is not a local file", "default package Gone does not exist"})
        EXPECT_TRUE(first.contains(line)) << line << "\n" << first.toStdString();
    // "Spare" is optional and its file does not exist: had the step tried it, its name would be in
    // the log.
    EXPECT_FALSE(first.contains("Spare")) << first.toStdString();
    EXPECT_FALSE(first.contains("already installed")) << first.toStdString();

    // The second start finds it installed: a trace line, not a text on the splash.
    auto *splash = new Splash(nullptr, 0, QString());
    setStartupSplash(splash);
    const QString second = run();
    EXPECT_TRUE(second.contains("default package Kit already installed")) << second.toStdString();
    EXPECT_FALSE(second.contains("Installing Starter Kit")) << second.toStdString();
    // The splash keeps the text of the step as a whole, so the package that was already there did
    // not put a text of its own on it.
    EXPECT_EQ(splash->message(), "Updating Packages...");
    setStartupSplash(nullptr);
    delete splash;
    setLogMask(mask);
    // Back to the value of SetUp, along with the mask above and the packages folder below; all
    // three would otherwise stay for later tests.
    QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
    PackageSystem::instance().changePackagesDirectory(QString(), false);
}

// With no file given there is no editor whose focusing could turn the display on, so
// openMainWindow has to do it itself.
TEST_F(MainWindowAssembly, WithNoEditorToFocusTheStartupLeavesTheDisplayOn)
{
    setRootUserDirectory(user.path());
    macros.addCorvelMacros(QTx::installDirectory());
    CorvelWindow *window = assemble({"-nolsp"});
    // Something the layout's pending events run turns the display off again.
    QTimer::singleShot(0, window, [window] { window->setDisplayEnabled(false); });
    ASSERT_TRUE(openMainWindow(window, state));
    EXPECT_EQ(window->currentCodeEdit(1), nullptr);
    EXPECT_TRUE(window->displayEnabled());
    setRootUserDirectory(QString());
}

// The order in which the docks are made is fixed, and a window added to the start-up needs its
// place in this list. What comes after the table is checked more loosely: the targets are last,
// and the log gives the order of the panels and the help system.
TEST_F(MainWindowAssembly, TheDockWindowsAreMadeInTheOrderOfTheTableAfterTheProjectWindow)
{
    // One stored panel, so that the step that makes the panels has something to make and its
    // result can be counted.
    settings.builtinValue("Environment/HUD List")->setValue(QStringList{QUuid::createUuid().toString()});
    const int mask = logMask;
    setLogMask(4);
    const qint64 start = logFile.end();
    CorvelWindow *window = assemble({"-nolsp"});
    const QString log = logFile.since(start);
    setLogMask(mask);

    // The windows' captions, in the order they are made.
    QStringList made;
    bool afterConstruction = false;
    for (CorvelDockWindow *dock : CorvelDockWindow::allDockWindows()) {
        if (!window->isAncestorOf(dock))
            continue;
        // allDockWindows() lists them as they were made. Those that come before the project
        // explorer are left out; from the explorer on, each caption is kept.
        afterConstruction = afterConstruction || dock->dockWindowName() == "ProjectExplorerWindow";
        if (afterConstruction)
            made << dock->windowTitle();
    }
    QStringList table = {
        "Project Explorer",
        "Memory Usage",
        "Downloads",
        "Latest News",
        "Recent Files",
        "Recent Projects",
        "Favorites",
        "Waypoints",
        "Browser History",
        "Tasks",
        "Calcpad",
        "Properties Window",
        "Terminal Emulator",
        "Bookmarks",
        "Error List",
        "Clipboard Ring",
        "Windows",
        "Output",
        "Find And Replace",
        "References",
        "Script Console",
        "Symbol Browser",
        "Stack Usage",
        "Breakpoints",
        "Code Outline",
        "Immediate",
        "Pending Changes",
        "Locals",
        "Globals",
        "Autos",
    };
    for (int i = 1; i <= 4; ++i)
        table << QString("Watch %1").arg(i);
    for (int i = 1; i <= 4; ++i)
        table << QString("Registers %1").arg(i);
    table << "Threads"
          << "Call Stack";
    for (int i = 1; i <= 4; ++i)
        table << QString("Memory %1").arg(i);
    table << "Disassembly"
          << "Frame Buffer"
          << "Execution Trace"
          << "Dashboard"
          << "Execution Profile"
          << "Source Navigator"
          << "HTML Watch Window";
    // There may be more windows than the table has, since panels, help and targets follow it;
    // fewer would make the comparison below harder to read than this message.
    ASSERT_GE(made.size(), table.size()) << made.join('\n').toStdString();
    // Joined into one text with line breaks, so that a failure is printed as a difference line by
    // line.
    EXPECT_EQ(made.mid(0, table.size()).join('\n').toStdString(), table.join('\n').toStdString());
    // After the table: the heads-up panels, then the help system, then the targets.
    EXPECT_EQ(made.last(), "Targets") << made.join('\n').toStdString();
    const int huds = log.indexOf("Creating HUDs...\n"), help = log.indexOf("Creating Help System...\n");
    // Only the first position is compared with 0: the second has to be greater than the first, so
    // a missing line, with its -1, fails there too.
    EXPECT_GE(huds, 0) << log.toStdString();
    EXPECT_GT(help, huds) << log.toStdString();
    EXPECT_EQ(window->findChildren<HUD *>().size(), 1);
    EXPECT_EQ(window->currentMemoryWindow.data(), window->memoryWindows[0].data());
    // A sample of the names under which sessions find the windows. They need not match captions or
    // dock names: "Register4" belongs to the window with the caption "Registers 4".
    for (const char *session : {"Bookmarks", "Breakpoints", "Watch1", "Register4", "Memory2", "FrameBuffer",
                                "TraceWindow", "ExecutionProfileWindow", "TargetWindow", "Threads"})
        EXPECT_TRUE(window->sessionObjects.contains(session)) << session;
    EXPECT_EQ(GUIBuilder::findObject("ExecutionTraceWindow"), static_cast<QObject *>(traceWindow.data()));
}

// SetUp does not load the installed keys, so this test does, and before the assembly, so that they
// are known when the window's commands are made.
TEST_F(MainWindowAssembly, CtrlAltMFocusesTheTerminalEmulatorWithTheInstalledKeys)
{
    ASSERT_TRUE(builder->loadKeyboardFile(QUENMARK_INSTALL_DIR "/bin/keyboard.xml"));
    assemble({"-nolsp"});
    ASSERT_NE(terminalEmulatorWindow, nullptr);
    EXPECT_EQ(terminalEmulatorWindow->focusAction()->objectName(), "FocusTerminalEmulatorWindow");
    EXPECT_EQ(terminalEmulatorWindow->focusAction()->accel(), QKeySequence("Ctrl+Alt+M"));
}

// The shown/hidden state of the Output and Terminal Emulator windows is reached from menus, tool bars
// and the key list: each of their window commands has a text of its own, the toggle one its menu text.
TEST_F(MainWindowAssembly, TheOutputAndTerminalWindowCommandsHaveTheirTexts)
{
    assemble({"-nolsp"});
    ASSERT_NE(terminalEmulatorWindow, nullptr);
    // The fixture's member is used here, as the result of assemble() was not kept; it is the same
    // window.
    ASSERT_NE(window->outputWindow, nullptr);
    const std::vector<std::pair<CorvelDockWindow *, QString>> windows = {
        {window->outputWindow, "&Output"}, {terminalEmulatorWindow, "Ter&minal Emulator"}};
    for (const auto &[dock, menu] : windows) {
        // The "&" belongs to the expected text, as it marks the letter that chooses the entry in
        // the menu.
        EXPECT_EQ(dock->toggleAction()->menuText(), menu) << dock->objectName().toStdString();
        for (CorvelAction *command : {dock->showAction(), dock->hideAction(), dock->toggleAction()})
            EXPECT_FALSE(command->text().isEmpty()) << command->objectName().toStdString();
    }
}

#include "MainWindowAssemblyTest.moc"

// Help on the word at the caret (F1 in an editor) brings the contents window forward wherever the
// layout put it.
TEST_F(MainWindowAssembly, HelpOnTheCaretsWordShowsTheContentsWindowFromItsGroup)
{
    // The caret of a newly opened file is at its start and nothing here moves it, so the word it
    // stands on is "timer".
    const QString source = writeSource("timer.c", "timer\n");
    CorvelWindow *window = assemble({"-nolsp", source});
    openCommandLineFiles(window, parser);
    window->show();
    HelpContentsWindow *contents = window->helpContents();
    auto *edit = dynamic_cast<CodeEdit *>(window->findEdit(Path(source)));
    ASSERT_TRUE(contents && edit);
    ASSERT_NE(contents->parentWidget(), window) << "the layout placed it in a group";
    // Hidden first, so that its being visible at the end can only come from the help command.
    contents->hide();
    ASSERT_FALSE(contents->isVisible());
    QApplication::setActiveWindow(window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
    auto *f1 = qobject_cast<Q3Action *>(ideActions->actionByName("HelpF1Help"));
    ASSERT_NE(f1, nullptr);
    f1->activate();
    EXPECT_TRUE(contents->isVisible());
    // The word reached the contents window's search, so the command did more than bring the window
    // forward.
    EXPECT_EQ(contents->searchBox()->lineEdit()->text(), "timer");
}
