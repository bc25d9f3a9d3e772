#include "MainWindowStartup.h"

#include "HalvaneArgParse.h"
#include "QtSingleApplication.h"
#include "StartupMessages.h"
#include "StartupState.h"

#include <arm/ARMHalvaneWindow.h>
#include <mainwindow/GCCHostCorvelWindow.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <build/log/BuildLog.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/dialogs/Splash.h>
#include <gui/qtx/QTxWidgets.h>
#include <settings/CorvelXml.h>
#include <target/core/CorvelCancelException.h>

#include <QApplication>
#include <QMenuBar>
#include <QPixmap>

namespace {

// Both logs live until the process ends, as every window that writes to them does.
void createLogs()
{
    showStartupMessage(QStringLiteral("Creating Build Log..."));
    (new BuildLog)->setObjectName(QStringLiteral("#Build_Log"));
    (new BuildLog)->setObjectName(QStringLiteral("#Target_Log"));
}

CorvelWindow *createMainWindow(StartupState &state)
{
    showStartupMessage(QStringLiteral("Creating Corvel Window..."));
    const HalvaneArgParse &parser = *state.parser;
    CorvelWindow *window;
    if (parser.hostMode()) {
        window = new GCCHostCorvelWindow(state.macros, state.templatesPath);
        window->setVariantName(QStringLiteral("ZIRU-RUR"));
    } else {
        window = new ARMHalvaneWindow(state.macros, state.templatesPath, parser.cortexM());
    }
    const QString caption = CorvelXml::instance()->variable(QStringLiteral("variant-caption"));
    if (!caption.isEmpty())
        window->setVariantName(window->variantName().isEmpty() ? caption
                                                                : window->variantName() + QStringLiteral(" - ") + caption);
    if (parser.noLsp())
        window->setLanguageServerEnabled(false);
    qApp->installEventFilter(window);
    window->setWindowIcon(QPixmap(QTx::applicationDirPath() + QStringLiteral("/CorvelIcon.png")));
    QTx::setWindowClassHint(window, "halvane", "Halvane");
    if (Splash *splash = startupSplash())
        QObject::connect(window, SIGNAL(onShow()), splash, SLOT(hide()));
    for (const auto &definition : parser.macroDefinitions())
        state.macros->setValue(definition.first, definition.second);
    return window;
}

// The menu bar and the tool bars that the GUI definition describes.
void buildGuiConfiguration(CorvelWindow *window)
{
    showStartupMessage(QStringLiteral("Loading GUI Configuration..."));
    QMenuBar *menuBar = window->menuBar();
    menuBar->setObjectName(QStringLiteral("MainMenuBar"));
    GUIBuilder::populate(menuBar, QStringLiteral("MainMenuBar"));
    for (const QString &name : GUIBuilder::toolBarNames())
        GUIBuilder::populate(new CorvelToolBar(window, name.toLatin1().constData()), name);
}

// Runs the loop again after an error that a command let through: the IDE stays up.
int runEventLoop(CorvelWindow *window)
{
    showStartupMessage(QStringLiteral("Entering main loop"));
    for (;;) {
        if (window->quitRequested)
            return 0;
        try {
            return QApplication::exec();
        } catch (const CorvelCancelException &) {
        } catch (const HException &e) {
            window->displayError(QString::fromStdString(e.message), false);
        }
    }
}

} // namespace

CorvelWindow *assembleMainWindow(StartupState &state)
{
    createLogs();
    CorvelWindow *window = createMainWindow(state);
    buildGuiConfiguration(window);
    return window;
}

int runMainWindow(StartupState &state)
{
    CorvelWindow *window = assembleMainWindow(state);
    CorvelXml::instance()->document().clear();
    showStartupMessage(QStringLiteral("Restoring Layout..."));
    window->activateWindow();
    window->raise();
    QApplication::processEvents();
    showStartupMessage(QStringLiteral("Starting Up..."));
    delete startupSplash();
    setStartupSplash(nullptr);
    state.application->setErrorReporter([window](const QString &text) { window->displayError(text, false); });
    window->show();
    return runEventLoop(window);
}

bool mainWindowRestartRequested()
{
    return corvelWindow && corvelWindow->restartOnExit;
}
