#pragma once
// The IDE a user gets: the start-up steps of `halvane` over the installed tree, from the command
// line's words to the shown window, with settings in a scratch user folder that a restart reads back
// and a fresh copy of the example solution named on the command line.
#include "CorvelStartup.h"
#include "HalvaneArgParse.h"
#include "MainWindowStartup.h"
#include "StartupEnvironment.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <base/core/InstallDirectories.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/help/HistoryManager.h>
#include <gui/shell/CorvelDockWindow.h>
#include <ide/sourcecontrol/SourceCodeControlSystem.h>
#include <target/core/TargetInterface.h>
#include <targets/TargetWindow.h>

#include <QMenuBar>
#include <QPixmapCache>
#include <QTest>
#include <QTextStream>

#include <memory>

class AssembledIdeTest : public ::testing::Test
{
protected:
    ~AssembledIdeTest() override
    {
        end();
        builder.reset();
        setRootUserDirectory(QString());
    }
    void SetUp() override
    {
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        copyExampleTo(user.filePath("hello"));
    }

    // The window of a start-up with the command line's words, the example solution last among them
    // when asked, as `halvane` starts from a terminal.
    CorvelWindow *assemble(const QStringList &extraWords = {}, bool withExample = true)
    {
        QStringList words{"-rootuserdir", user.filePath("root")};
        if (!withLanguageServer)
            words << "-nolsp";
        // No test reaches a package, release or news server.
        for (const char *setting : {"Environment/Internet/Check Packages=No", "Environment/Internet/Check Updates=No",
                                    "Environment/Internet/RSS Update=No"})
            words << "-set-setting" << QString::fromLatin1(setting);
        words << extraWords;
        if (withExample)
            words << exampleSolution();
        errors.clear();
        record.errorCount = 0;
        parser = std::make_unique<HalvaneArgParse>(record);
        parser->parse(words, 0);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        QTx::makeDirectory(corvelUserDirectory());
        builder = std::make_unique<GUIBuilder>(&macros);
        if (!loadInterfaceDefinitions(*builder))
            ADD_FAILURE() << "the installation's definitions do not load";
        parser->parse(words, 1);
        createStartupEnvironment(*parser, macros);
        state.macros = &macros;
        state.parser = parser.get();
        state.templatesPath = projectTemplatesPath(*parser);
        state.packageSemaphore = packageSemaphore.get();
        SourceCodeControlSystem::instance().setMacroTable(&macros);
        SourceCodeControlSystem::instance().loadProviders();
        setUpAppearance(*parser);
        // Icons drawn by earlier tests of the process were drawn without this start-up's theme.
        QPixmapCache::clear();
        applyStartupFonts();
        window.reset(assembleMainWindow(state));
        EXPECT_TRUE(openMainWindow(window.get(), state));
        // The simulator is the target the user chose in an earlier session, unless this one has one.
        TargetInterface *simulator = targetWindow ? targetWindow->findTarget(QStringLiteral("ARM Simulator")) : nullptr;
        if (simulatorChosenBefore && simulator && !parser->hostMode() &&
            window->property("autoConnectTarget").toString().isEmpty()) {
            window->setProperty("autoConnectTarget", simulator->targetName());
            window->setProperty("autoConnectCapabilities", simulator->interfaceKind());
            // The commands follow the remembered target, as after a session's restore.
            window->updateDebugActions();
        }
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        return window.get();
    }
    // Ends the IDE as the user does, which stores the settings, then starts it again on what it stored.
    CorvelWindow *restart(const QStringList &extraWords = {}, bool withExample = true)
    {
        if (window) {
            // A question on the way out would hold the test: it is closed unanswered, and the watch
            // ends with the window so that it cannot take the next start's dialogs for it.
            closeWhenShown();
            window->close();
            for (QTimer *watch : pendingWatches())
                delete watch;
            pendingWatches().clear();
            end();
        }
        return assemble(extraWords, withExample);
    }
    QString exampleSolution() const { return user.filePath("hello/hello.duz"); }

    // The installation's definitions keep the macros of their first reader for the whole process.
    static SystemMacros &processMacros()
    {
        static SystemMacros shared;
        return shared;
    }

    QTemporaryDir user;
    // Off unless a test is about the language server: clangd would only slow the others down.
    bool withLanguageServer = false;
    // Off for a test of a user who has never chosen a target.
    bool simulatorChosenBefore = true;
    SystemMacros &macros = processMacros();
    // The start-up's builder, kept for the whole run as the program keeps it.
    std::unique_ptr<GUIBuilder> builder;
    std::unique_ptr<CorvelWindow> window;
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    std::unique_ptr<HalvaneArgParse> parser;
    std::unique_ptr<QSystemSemaphore> packageSemaphore = openPackageSemaphore();
    StartupState state;

private:
    void end()
    {
        // The history stores are the process's: the files and solutions of this test leave them.
        if (window) {
            window->fileHistoryList()->clear();
            window->projectHistoryList()->clear();
        }
        window.reset();
    }
};

inline QString plainMenuText(QString text)
{
    return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed();
}

// The entry of the menu whose texts, without their mnemonic marks, are the given ones, the
// menu bar's first; null when one is missing. Menus that fill themselves when shown are asked to.
inline QAction *menuEntry(QMainWindow *window, const QStringList &path, QStringList *offered = nullptr)
{
    QList<QAction *> actions = window->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        found = nullptr;
        for (QAction *action : actions)
            if (plainMenuText(action->text()) == text) {
                found = action;
                break;
            }
        if (!found) {
            for (QAction *action : actions)
                if (offered)
                    *offered << plainMenuText(action->text());
            return nullptr;
        }
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    return found;
}

// Opens the menus along the path with clicks and clicks the last entry, as the user does; what the
// entry opens modally must be handled by a closeWhenShown set up before.
inline void clickMenuEntry(QMainWindow *window, const QStringList &path)
{
    QStringList offered;
    QAction *entry = menuEntry(window, path, &offered);
    ASSERT_NE(entry, nullptr) << path.join(" > ").toStdString() << " among " << offered.join(", ").toStdString();
    ASSERT_TRUE(entry->isEnabled()) << path.join(" > ").toStdString();
    QMenuBar *bar = window->menuBar();
    QAction *top = menuEntry(window, {path.first()});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu *shown = top->menu();
    for (int i = 1; i < path.size(); ++i) {
        ASSERT_TRUE(shown && shown->isVisible()) << path.mid(0, i).join(" > ").toStdString();
        QAction *action = menuEntry(window, path.mid(0, i + 1));
        QMenu *in = shown;
        in->setActiveAction(action);
        QTest::mouseClick(in, Qt::LeftButton, {}, in->actionGeometry(action).center());
        shown = action->menu();
    }
}

// Chooses every window entry of View > Debug Windows, as a user opening them one by one; how many.
inline int openEveryDebugWindow(QMainWindow *window)
{
    QAction *debugWindows = menuEntry(window, {"View", "Debug Windows"});
    if (!debugWindows || !debugWindows->menu())
        return 0;
    int opened = 0;
    for (QAction *entry : debugWindows->menu()->actions()) {
        // Quick Watch is a dialog, not a window of the layout.
        if (entry->menu() || entry->isSeparator() || !entry->isEnabled() ||
            plainMenuText(entry->text()) == "Quick Watch")
            continue;
        entry->trigger();
        QApplication::processEvents();
        ++opened;
    }
    QApplication::processEvents();
    return opened;
}

// The titles of the docked windows shown that do not lie wholly inside the main window.
inline QStringList docksOutside(QMainWindow *window)
{
    QStringList outside;
    for (CorvelDockWindow *dock : window->findChildren<CorvelDockWindow *>())
        if (dock->isVisible() && !dock->isWindow() &&
            !window->rect().contains(QRect(dock->mapTo(window, QPoint(0, 0)), dock->size())))
            outside << dock->windowTitle();
    return outside;
}
