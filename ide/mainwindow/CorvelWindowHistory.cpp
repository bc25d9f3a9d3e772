// The project and file histories: the solutions and files the user opened, the re-open action that
// follows the most recent project, and reopening the last project.
#include "CorvelWindow.h"
#include "WindowLookups.h"

#include <gui/help/HistoryManager.h>

HistoryManager *CorvelWindow::projectHistoryList()
{
    if (!projectHistory) {
        projectHistory = new HistoryManager(QStringLiteral("Environment/Project History"), 0, this);
        connect(projectHistory, &HistoryManager::changed, this, &CorvelWindow::projectHistoryChanged);
    }
    return projectHistory;
}

HistoryManager *CorvelWindow::fileHistoryList()
{
    if (!fileHistory) {
        fileHistory = new HistoryManager(QStringLiteral("Environment/File History"), 0, this);
        // Files a session restores while the display is off are no visits.
        fileHistory->setEnabled(displayUpdatesEnabled);
    }
    return fileHistory;
}

void CorvelWindow::recordFileVisit(const Path &path)
{
    fileHistoryList()->addBookmark(Bookmark(path.toString(), -1, -1, QString(), 0));
}

void CorvelWindow::openLastProject()
{
    const QList<Bookmark> last = projectHistoryList()->bookmarksSortedBy(7, 1);
    if (!last.isEmpty())
        openSolution(last.first().url(), true);
}

void CorvelWindow::projectHistoryChanged()
{
    const QList<Bookmark> last = projectHistoryList()->bookmarksSortedBy(7, 1);
    if (Q3Action *reopen = registeredAction("ProjectReload")) {
        reopen->setEnabled(!last.isEmpty());
        reopen->setText(last.isEmpty() ? QStringLiteral("Project") : last.first().title());
    }
    emit recentSolutionsChanged();
}
