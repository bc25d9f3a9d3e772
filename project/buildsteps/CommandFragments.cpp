#include "CommandFragments.h"
#include "Path.h"
#include "ProductInformation.h"
#include "StandardProjectSystem.h"

namespace {
QStringList pairedWith(const char *option, const QStringList &files)
{
    QStringList options;
    for (const QString &file : files)
        options << QString::fromLatin1(option) << file;
    return options;
}
}

void appendVersionMacros(StandardProjectSystem *, QStringList &options)
{
    options << QStringLiteral("-D__QUENMARK_MAJOR_VERSION=%1").arg(majorVersion())
            << QStringLiteral("-D__QUENMARK_MINOR_VERSION=%1").arg(minorVersion())
            << QStringLiteral("-D__QUENMARK_REVISION=%1").arg(revisionNumber());
}

QStringList StandardProjectSystem::includeFileOptions(ProjectElement *element, const QString &configuration,
                                                      int buildAction, bool, bool)
{
    QStringList files;
    includeFiles(element, configuration, buildAction, files);
    return pairedWith("-include", files);
}

QStringList StandardProjectSystem::macroFileOptions(ProjectElement *element, const QString &configuration,
                                                    int buildAction, bool, bool)
{
    QStringList files;
    getMacroFileList(element, configuration, buildAction, files);
    return pairedWith("-imacros", files);
}

bool isSolutionFile(StandardProjectSystem *system, const QString &path)
{
    return system && Path(system->solutionFileName()) == Path(path);
}
