#include "CodeEditorTool.h"

#include <project/elements/ProjectElement.h>

#include <QUrl>

bool CodeEditorTool::isApplicable()
{
    if (element())
        return element()->kind == ProjectElement::File;
    const QString location = bookmark().url();
    if (location.isEmpty())
        return false;
    const QUrl url(location);
    return url.isLocalFile() || url.scheme().isEmpty();
}
