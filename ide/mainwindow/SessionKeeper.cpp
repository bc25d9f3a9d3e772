/*
 * Collects editor changes with a timer and then writes the solution's session file, logging a
 * failure instead of asking.
 */
#include "SessionKeeper.h"
#include "CorvelSessionWindow.h"
#include "CorvelWindow.h"

#include <base/core/Logging.h>

#include <QFileInfo>

SessionKeeper::SessionKeeper(CorvelWindow *window) : QObject(window), window(window)
{
    // Each change restarts the single shot, so a burst gives one write: changes at 0 and 1.5
    // seconds are written at 3.5.
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &SessionKeeper::write);
}

void SessionKeeper::editorsChanged()
{
    if (!window->solutionFileName.isEmpty())
        timer.start(kDelay);
}

bool SessionKeeper::write()
{
    // A read-only solution keeps no session file, as on close.
    const QString solution = window->solutionFileName;
    // Having nothing to save counts as success, also when the solution was closed while the timer
    // ran.
    if (solution.isEmpty() || !window->projectSystem() || !QFileInfo(solution).isWritable())
        return true;
    CorvelSessionWindow sessionWindow(window);
    const QString session = CorvelWindow::sessionFileName(solution);
    if (SessionFile::save(window->sessionObjects, sessionWindow, session))
        return true;
    logErrorText(QStringLiteral("cannot save session file %1").arg(session));
    return false;
}
