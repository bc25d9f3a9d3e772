#include "CorvelWindowBuildHost.h"

#include "CorvelWindow.h"

#include <editor/widget/CodeEdit.h>
#include <project/diagnostics/Bookmark.h>

CorvelWindowBuildHost::CorvelWindowBuildHost(CorvelWindow *window) : QObject(window), window(window) {}

BuildLogItem *CorvelWindowBuildHost::groupItemFor(ProjectElement *, const QString &)
{
    // The request keeps the groups it opened; the window has none of its own.
    return nullptr;
}

QString CorvelWindowBuildHost::buildConfiguration() const
{
    return window->buildConfiguration();
}

void CorvelWindowBuildHost::updateElement(ProjectElement *)
{
    // No project explorer shows the elements' rows in this window yet.
}

void CorvelWindowBuildHost::setBuildProgress(int done, int total)
{
    window->setBuildProgress(done, total);
}

void CorvelWindowBuildHost::openLocation(const Bookmark &mark)
{
    if (mark.url().isEmpty())
        return;
    if (CodeEdit *edit = window->openTextFile(Path(mark.url()))) {
        if (mark.line() > 0)
            edit->gotoLine(mark.line(), mark.column() > 0 ? mark.column() : -1);
        window->focusEdit(edit);
    }
}
