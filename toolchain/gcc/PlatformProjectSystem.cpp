/*
 * Rewrites old library paths in a loaded solution element's attributes, writing back just the
 * values the mapping changed.
 */
#include "PlatformProjectSystem.h"
#include "StandardProjectSystem.h"

PlatformProjectSystem::~PlatformProjectSystem() = default;

void PlatformProjectSystem::solutionLoaded(ProjectElement *solution)
{
    for (const QString &name : StandardProjectSystem::attributeNames(solution)) {
        const QString value = StandardProjectSystem::getAttribute(solution, name);
        const QString mapped = mapTemplateSourcePath(value);
        if (mapped != value)
            StandardProjectSystem::setAttribute(solution, name, mapped);
    }
}

QString PlatformProjectSystem::mapTemplateSourcePath(const QString &text)
{
    const QString libraries = QStringLiteral("$(PackagesDir)/libraries/libzrt");
    // Neither pattern occurs in the replacement, so mapping a text again changes nothing:
    // $(CorvelDir)/zrt/a.c becomes $(PackagesDir)/libraries/libzrt/a.c and stays so.
    return QString(text)
        .replace(QStringLiteral("$(CorvelDir)/zrt"), libraries)
        .replace(QStringLiteral("$(PackagesDir)/zrt"), libraries);
}
