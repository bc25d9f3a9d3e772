#include "CodeEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>
#include <project/elements/ProjectElement.h>

#include <QUrl>

bool CodeEditorTool::isApplicable()
{
    if (element())
        return element()->kind == ProjectElement::File;
    return Tool::isApplicable();
}

void CodeEditorTool::runOnFile()
{
    const QUrl url(bookmark().url());
    open(url.isLocalFile() ? url.toLocalFile() : bookmark().url());
}

void CodeEditorTool::runOnElement(ProjectElement *file)
{
    open(file->fileName(configuration()));
}

void CodeEditorTool::open(const QString &path)
{
    // The main window that owns the tool opens it; a tool without one has nowhere to show it.
    if (auto *window = qobject_cast<CorvelWindow *>(parent()))
        window->openTextFile(Path(path), 0);
}
