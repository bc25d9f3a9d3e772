#include "InternalTool.h"

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QUrl>

void InternalTool::execute()
{
    if (!bookmark().isNull()) {
        runOnFile();
        return;
    }
    // Takes the explorer's current element when none was clicked; false when there is none.
    if (!confirmRun())
        return;
    runOnTree(element());
    clearElement();
}

QString InternalTool::locationPath() const
{
    const QUrl url(bookmark().url());
    return url.isLocalFile() ? url.toLocalFile() : bookmark().url();
}

QString InternalTool::elementPath(ProjectElement *file) const
{
    return file->projectSystem ? file->projectSystem->elementPath(file, configuration()).toString()
                               : file->fileName(configuration());
}

bool InternalTool::isFileOrLocalFile()
{
    return element() ? element()->kind == ProjectElement::File : Tool::isApplicable();
}
