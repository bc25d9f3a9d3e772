#pragma once
// The IDE as its start-up assembles it, with the installation's setting descriptions, GUI
// definition, templates and windows, over settings in a scratch user folder that a restart reads
// back; the example solution opens as from the command line.
#include "HalvaneArgParse.h"
#include "MainWindowStartup.h"
#include "StartupEnvironment.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>
#include <output/OutputWindow.h>
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <base/core/InstallDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/help/HistoryManager.h>
#include <settings/CorvelXml.h>
#include <settings/GUIStringTable.h>
#include <settings/StringProvider.h>

#include <QDomDocument>
#include <QMenuBar>
#include <QTest>
#include <QTextStream>

#include <memory>
#include <vector>

class AssembledIdeTest : public ::testing::Test
{
protected:
    ~AssembledIdeTest() override
    {
        // The history stores are the process's: the files and solutions of this test leave them.
        if (window) {
            window->fileHistoryList()->clear();
            window->projectHistoryList()->clear();
        }
        window.reset();
        StringProvider::setGlobal(nullptr);
    }
    void SetUp() override
    {
        QFile file(QUENMARK_INSTALL_DIR "/bin/environment.xml");
        QDomDocument document;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
        strings.addSchemeItems(document.documentElement(), &macros);
        StringProvider::setGlobal(&strings);
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        ASSERT_TRUE(GUIBuilder::loadGuiFile(strings, &macros, QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
        makeSettings();
    }

    // The window of a start-up with the command line's words, the example open in it when asked.
    CorvelWindow *assemble(const QStringList &words = {"-nolsp"}, bool withExample = true)
    {
        parser = std::make_unique<HalvaneArgParse>(record);
        parser->parse(words, 0);
        parser->parse(words, 1);
        state.macros = &macros;
        state.parser = parser.get();
        state.templatesPath = projectTemplatesPath(*parser);
        window.reset(assembleMainWindow(state));
        window->resize(1100, 750);
        // The layout as the start-up restores it, before the solution opens.
        window->setDisplayEnabled(false);
        window->setDisplayEnabled(true);
        window->setPerspective(QStringLiteral("Welcome"));
        if (window->outputWindow)
            window->outputWindow->hide();
        window->restoreWindowState();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (withExample) {
            if (!QFile::exists(exampleSolution()))
                copyExampleTo(user.filePath("hello"));
            window->openSolution(exampleSolution(), true);
        }
        QApplication::processEvents();
        return window.get();
    }
    // Ends the IDE as the user does, which stores the settings, then starts it again on what it stored.
    CorvelWindow *restart(const QStringList &words = {"-nolsp"}, bool withExample = true)
    {
        if (window) {
            // A question on the way out would hold the test: it is closed unanswered, and the watch
            // ends with the window so that it cannot take the next start's dialogs for it.
            closeWhenShown();
            window->close();
            for (QTimer *watch : pendingWatches())
                delete watch;
            pendingWatches().clear();
            window.reset();
        }
        makeSettings();
        return assemble(words, withExample);
    }
    QString exampleSolution() const { return user.filePath("hello/hello.duz"); }

    // The installation's definitions keep the macros of their first reader for the whole process.
    static SystemMacros &processMacros()
    {
        static SystemMacros shared;
        return shared;
    }

    QTemporaryDir user;
    SystemMacros &macros = processMacros();
    GUIStringTable strings;
    EnvironmentSettings *settings = nullptr;
    std::unique_ptr<CorvelWindow> window;
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    std::unique_ptr<HalvaneArgParse> parser;
    StartupState state;

private:
    // As the start-up's, the settings stay until the process ends: the program-wide history stores
    // keep writing into the values they were given.
    void makeSettings()
    {
        static std::vector<std::unique_ptr<EnvironmentSettings>> kept;
        kept.push_back(std::make_unique<ARMHalvaneEnvironmentSettings>(false, user.filePath("root"),
                                                                      user.filePath("v5"), QStringList()));
        settings = kept.back().get();
        CorvelXml::instance(&macros)->updateEnvironmentSettings(settings);
        // No test reaches a package or release server.
        settings->builtinValue("Environment/Internet/Check Packages")->setValue(QString("No"));
        settings->builtinValue("Environment/Internet/Check Updates")->setValue(false);
        settings->builtinValue("Environment/Load Last Project On Startup")->setValue(QString("No"));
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
