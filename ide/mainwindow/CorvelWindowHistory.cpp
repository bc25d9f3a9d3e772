// The project and file histories: the solutions and files the user opened, the re-open action that
// follows the most recent project, and reopening the last project.
#include "CorvelWindow.h"
#include "MainWindowGlobals.h"
#include "WindowLookups.h"

#include <editor/widget/CodeEdit.h>
#include <gui/help/HistoryManager.h>

HistoryManager *CorvelWindow::projectHistoryList()
{
    return projectHistory;
}

HistoryManager *CorvelWindow::fileHistoryList()
{
    return fileHistory;
}

void CorvelWindow::recordFileVisit(CodeEdit *edit)
{
    fileHistoryList()->addBookmark(edit->historyBookmark());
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
