/*
 * Builds the targets window, enters it in the session and then loads its targets, except in host
 * mode.
 */
#include "TargetWindowStartup.h"
#include "HalvaneArgParse.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>
#include <targets/TargetWindow.h>

#include <base/core/HException.h>

void createTargetWindow(CorvelWindow *window, const StartupState &state)
{
    if (state.parser->hostMode())
        return;
    targetWindow = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", window,
                                    "$ide_targets_window");
    // Entered before the load, so a failed load still leaves the window in the session.
    window->sessionObjects.insert(QStringLiteral("TargetWindow"), targetWindow);
    try {
        targetWindow->load();
    } catch (const HException &e) {
        // A failure without a text passes silently.
        if (!e.message.empty())
            window->displayError(QString::fromStdString(e.message));
    }
}
