/*
 * Looks up a debugged program's record key and reads integers from session elements, with a
 * default for either failure.
 */
#include "MemoryStateList.h"

#include <mainwindow/CorvelWindow.h>

#include <project/StandardProjectSystem.h>

#include <QDomElement>

QString debugProgramKey(ProjectElement *element, const QString &configuration)
{
    StandardProjectSystem *projects = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    return projects && element ? projects->debugProjectName(element, configuration) : QString();
}

int sessionIntAttribute(const QDomElement &element, const char *name, int fallback)
{
    bool ok = false;
    const int value = element.attribute(QLatin1String(name)).toInt(&ok);
    // A stored "0" is returned as 0, while "12ms" gives the fallback.
    return ok ? value : fallback;
}
