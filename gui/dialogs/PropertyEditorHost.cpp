/*
 * Keeps the one installed host pointer and turns a file-valued option into a path that this host
 * can open.
 */
#include "PropertyEditorHost.h"

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDir>

namespace {
PropertyEditorHost *installedHost = nullptr;
}

PropertyEditorHost *PropertyEditorHost::current()
{
    return installedHost;
}

void PropertyEditorHost::setCurrent(PropertyEditorHost *host)
{
    installedHost = host;
}

void openPropertyFile(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration)
{
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    PropertyEditorHost *host = PropertyEditorHost::current();
    if (!system || !host)
        return;
    // Macros are expanded before the path is judged: an unexpanded "$(Dir)/a.txt" counts as
    // relative, although its expansion may well be absolute.
    QString path = system->expandMacros(
        element, system->getPropertyValue(element, propertyClass, configuration, nullptr), configuration);
    if (QDir::isRelativePath(path))
        path = system->projectDirectory(StandardProjectSystem::projectOf(element)) + QLatin1Char('/') + path;
    host->openFile(path);
}
