/*
 * Supplies the target libraries of a link and moves old library locations to the current one.
 * addRuntimeLibraries appends archive names chosen by debug I/O setting and architecture, and
 * adjustLinkerInputFiles rewrites entries of a finished list in place. The two upgrade functions
 * apply the same replacements, one to a single text and the other to the attributes of an element
 * tree.
 */
#include "ARMPlatformProjectSystem.h"
#include "InstallDirectories.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

namespace {
const QString kCurrentZRT = QStringLiteral("$(PackagesDir)/libraries/libzrt");
const QString kOldZRTLocations[] = {QStringLiteral("$(CorvelDir)/zrt"), QStringLiteral("$(PackagesDir)/zrt")};
}

void ARMPlatformProjectSystem::addRuntimeLibraries(ProjectElement *element, const QString &configuration,
                                                   const QString &libraryDirectory, QStringList &files, Builder *)
{
    // Macros are expanded before ".a" is appended. With a directory of /opt/lib and LibExt
    // standing for _v7m, the name "cm" gives /opt/lib/libcm_v7m.a.
    const auto library = [&](const char *name) {
        files.append(owner->expandMacros(element, libraryDirectory + QStringLiteral("/lib") + QLatin1String(name) +
                                                      QStringLiteral("$(LibExt)"),
                                         configuration) +
                     QStringLiteral(".a"));
    };
    if (value(element, armLinkDebugioType, configuration) != QLatin1String("None"))
        library("debugio");
    switch (architecture(element, configuration)) {
    case v4T:
    case v5TE:
    case v6:
    case v7R:
    case v7A:
    case v8A:
    case v8R:
        library("arm");
        break;
    // Every M profile has its start-up build in the installation: without it the link keeps no
    // vector table, no reset handler and nothing they reach.
    case v6M:
    case v7M:
    case v7EM:
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline:
        library("cm");
        break;
    // An unknown architecture gets no start-up library, though the debug I/O library may already
    // be in the list.
    default:
        break;
    }
}

void ARMPlatformProjectSystem::adjustLinkerInputFiles(ProjectElement *, const QString &, QStringList &files)
{
    // The installation holds the memory library only in its "_small" build.
    for (QString &file : files)
        if (file.contains(QLatin1String("memkit_light")) && !file.endsWith(QLatin1String("_small.a")) &&
            isInstallationPath(file))
            file = file.left(file.size() - 2) + QStringLiteral("_small.a");
}

QString ARMPlatformProjectSystem::upgradeLibraryPathText(const char *text)
{
    QString upgraded = QString::fromUtf8(text);
    // The new location contains neither old one, so upgrading a text twice is harmless.
    for (const QString &old : kOldZRTLocations)
        upgraded.replace(old, kCurrentZRT);
    return upgraded;
}

void ARMPlatformProjectSystem::upgradeLibraryPaths(ProjectElement *element)
{
    for (const QString &old : kOldZRTLocations)
        owner->replaceInAttributes(element, old, kCurrentZRT);
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        upgradeLibraryPaths(child);
}
