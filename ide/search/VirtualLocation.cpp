/*
 * Translates between kinds of places, directories and display names. forKind() finds the directory
 * for a kind from settings, macros, the home directory or the active project, and forDirectory()
 * goes the other way by comparing a directory with the known folders. The helpers return an empty
 * string when the window, setting or project they need is absent, and directoryOf() carries that
 * through as "no directory".
 */
#include "VirtualLocation.h"
#include "VirtualStore.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <gui/actions/GuiSettings.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {
QString settingText(const char *key)
{
    // A setting that does not exist reads as empty.
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->value() : QString();
}

// The packages folder as the settings give it, its macros expanded.
QString packagesDirectory()
{
    QString directory = settingText("Environment/Package/Destination Directory");
    // Without a main window or its macros, the text is returned with its macros unexpanded.
    if (corvelWindow && corvelWindow->systemMacros())
        directory = corvelWindow->systemMacros()->replaceMacros(directory);
    return directory;
}

// Empty while there is no packages folder, rather than a folder at the root.
QString samplesDirectory()
{
    const QString packages = packagesDirectory();
    return packages.isEmpty() ? QString() : packages + QLatin1String("/samples");
}

QString corvelDirectory()
{
    return corvelWindow && corvelWindow->systemMacros() ? corvelWindow->systemMacros()->systemMacro("CorvelDir")
                                                        : QString();
}

QString projectFolder(bool ofSolution)
{
    QString configuration;
    // activeProject() returns a project only when corvelWindow and its project system exist, so
    // the last line uses both unchecked.
    ProjectElement *project = VirtualStore::activeProject(configuration);
    if (project && ofSolution)
        project = StandardProjectSystem::solutionOf(project);
    return project ? corvelWindow->projectSystem()->getAbsoluteFilePath(project, configuration) : QString();
}
} // namespace

VirtualLocation VirtualLocation::forKind(Kind kind)
{
    QString directory;
    switch (kind) {
    case ProjectFolder:
        directory = projectFolder(false);
        break;
    case SolutionFolder:
        directory = projectFolder(true);
        break;
    case CorvelFolder:
        directory = corvelDirectory();
        break;
    case Home:
        directory = QTx::homeDirectory();
        break;
    case Desktop:
        directory = QTx::homeDirectory() + QLatin1String("/Desktop");
        break;
    case Documents:
        directory = QTx::homeDirectory() + QLatin1String("/Documents");
        break;
    case Packages:
        directory = packagesDirectory();
        break;
    case Samples:
        directory = samplesDirectory();
        break;
    case Projects:
        directory = settingText("Environment/General/Solution Directory");
        break;
    // The list kinds, Folder and None end up here and keep the empty path.
    default:
        break;
    }
    return VirtualLocation(kind, directoryOf(directory));
}

QDir VirtualLocation::directoryOf(const QString &path)
{
    QDir directory;
    directory.setPath(path);
    return directory;
}

VirtualLocation VirtualLocation::forDirectory(const QDir &directory)
{
    const QString home = QTx::homeDirectory();
    // The order decides when two entries name the same folder: if the solution directory is set to
    // the home directory, the place is Home and not Projects.
    const std::pair<QString, Kind> known[] = {
        {samplesDirectory(), Samples},
        {corvelDirectory(), CorvelFolder},
        {home, Home},
        {QTx::desktopDirectory(), Desktop},
        {QTx::documentsDirectory(), Documents},
        {settingText("Environment/General/Solution Directory"), Projects},
    };
    for (const auto &[path, kind] : known)
        if (!path.isEmpty() && directory == QDir(path))
            return VirtualLocation(kind, directory);
    return VirtualLocation(Folder, directory);
}

QString VirtualLocation::displayName() const
{
    // Indexed by Kind, so the order must follow the enum: Home is 11 and names[11] is "Home". A
    // new kind before Folder needs its name at the same position.
    static const char *const names[] = {
        "Macros",          "Computer", "Open Files", "Recent Files", "Recent Places", "Recent Projects",
        "Project Files",   "Solution Files", "Project Folder", "Solution Folder", "Corvel", "Home",
        "Desktop",         "Documents", "Packages", "Samples", "Projects",
    };
    if (placeKind == Folder)
        return dir.dirName();
    if (placeKind == None)
        return QString();
    // Folder, 17, equals the number of names, so the test keeps the index inside the array.
    return placeKind >= 0 && placeKind < Folder ? QString::fromLatin1(names[placeKind]) : QStringLiteral("???");
}
