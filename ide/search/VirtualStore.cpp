/*
 * Keeps the current place with its back and forward history, and fills the list of entries for it.
 * Navigation ends in setLocation(), which replaces the current place, clears the old entries, runs
 * the listing for the kind and emits refreshVisuals(). The listings append to entryList, through
 * shared helpers for macros, history, project files and file infos. The project and macro listings
 * depend on the global main window and list nothing without it.
 */
#include "VirtualStore.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <diskexplorer/FileDisplayText.h>
#include <editor/documents/Edit.h>
#include <gui/help/HistoryManager.h>
#include <project/StandardProjectSystem.h>

#include <QFileIconProvider>
#include <QWidget>

#include <algorithm>

namespace {
const int iconSize = 16;

QPixmap fileIcon(const QFileInfo &info)
{
    // Created at the first icon and then reused, so it isn't built before the application is
    // running.
    static QFileIconProvider provider;
    return provider.icon(info).pixmap(iconSize);
}

QPixmap kindIcon(QFileIconProvider::IconType type)
{
    static QFileIconProvider provider;
    return provider.icon(type).pixmap(iconSize);
}

MatchResult entry(const QString &text, const QString &path, const QPixmap &icon)
{
    MatchResult result;
    result.text = text;
    result.path = path;
    result.icon = icon;
    return result;
}
} // namespace

// Returns null without a window, project system or solution, and then leaves configuration
// untouched. With a solution it writes the configuration even if the project is not found, so
// callers test the returned pointer.
ProjectElement *VirtualStore::activeProject(QString &configuration)
{
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    if (!system || !system->solution)
        return nullptr;
    configuration = corvelWindow->buildConfiguration();
    return system->findProject(corvelWindow->activeProjectName());
}

void VirtualStore::forwardTo(const VirtualLocation &location)
{
    // Choosing the current place again must not add a step to the history. Canonical paths make a
    // link and its target count as the same directory.
    if (location.kind() == current.kind() &&
        location.directory().canonicalPath() == current.directory().canonicalPath())
        return;
    // The initial None is no place to return to, so it is not recorded.
    if (current.kind() != VirtualLocation::None)
        backStack.prepend(current);
    // A new choice ends the old forward path, as in a browser.
    forwardStack.clear();
    setLocation(location);
}

void VirtualStore::forwardToDirectory(const QDir &directory)
{
    forwardTo(VirtualLocation::forDirectory(directory));
}

void VirtualStore::back()
{
    if (backStack.isEmpty())
        return;
    // backStack has its newest place first and forwardStack has it last. After visits to A, B and
    // C, backStack is B, A; going back makes B current, with A left in backStack and C in
    // forwardStack.
    forwardStack.append(current);
    setLocation(backStack.takeFirst());
}

void VirtualStore::forward()
{
    if (forwardStack.isEmpty())
        return;
    // The reverse of back(): the current place returns to the front of backStack, and the place
    // left most recently is taken from the end of forwardStack.
    backStack.prepend(current);
    setLocation(forwardStack.takeLast());
}

void VirtualStore::setLocation(const VirtualLocation &location)
{
    // current has to be set before the listing runs, because listDirectory() reads it.
    current = location;
    entryList.clear();
    switch (location.kind()) {
    case VirtualLocation::Macros:
        listMacros();
        break;
    case VirtualLocation::Computer:
        listDrives();
        break;
    case VirtualLocation::OpenFiles:
        listOpenFiles();
        break;
    case VirtualLocation::RecentFiles:
        listRecentFiles();
        break;
    case VirtualLocation::RecentPlaces:
        listRecentPlaces();
        break;
    case VirtualLocation::RecentProjects:
        listRecentProjects();
        break;
    case VirtualLocation::ProjectFiles:
        listProjectFiles();
        break;
    case VirtualLocation::SolutionFiles:
        listSolutionFiles();
        break;
    // Every folder kind comes here, and None too, whose empty path lists nothing.
    default:
        listDirectory();
        break;
    }
    emit refreshVisuals();
}

void VirtualStore::listMacros()
{
    SystemMacros *macros = corvelWindow ? corvelWindow->systemMacros() : nullptr;
    if (!macros)
        return;
    // System macros come first, then global ones, then those of the active project. A name defined
    // in two of them is listed twice.
    addDirectoryMacros(macros->systemMacros());
    addDirectoryMacros(macros->globalMacros());
    QString configuration;
    if (ProjectElement *project = activeProject(configuration))
        addDirectoryMacros(corvelWindow->projectSystem()->getMacros(project, configuration));
}

void VirtualStore::addDirectoryMacros(const MacroMap &macros)
{
    // Keeps macros whose name ends in "dir", in any case, and whose value is an existing
    // directory. "OutDir" with such a value is shown as "$(OutDir)" and leads to that value.
    for (auto it = macros.cbegin(); it != macros.cend(); ++it)
        if (it.key().toLower().endsWith(QLatin1String("dir")) && !it.value().isEmpty() &&
            QFileInfo(it.value()).isDir())
            entryList.append(entry(QStringLiteral("$(%1)").arg(it.key()), it.value(),
                                   kindIcon(QFileIconProvider::Folder)));
}

void VirtualStore::listDrives()
{
    addFileInfos(QDir::drives());
}

void VirtualStore::listOpenFiles()
{
    if (!corvelWindow)
        return;
    for (Edit *edit : corvelWindow->edits()) {
        const Path path = edit->filePath();
        // The cast allows for an Edit that is not a widget; that one gets the general file icon.
        auto *widget = dynamic_cast<QWidget *>(edit);
        const QIcon icon = widget ? widget->windowIcon() : QIcon();
        entryList.append(entry(path.fileName(), path.toString(),
                               icon.isNull() ? kindIcon(QFileIconProvider::File) : icon.pixmap(iconSize)));
    }
    sortMatchResults(entryList);
}

void VirtualStore::listRecentFiles()
{
    if (corvelWindow)
        addRecentEntries(corvelWindow->fileHistoryList());
}

void VirtualStore::listRecentProjects()
{
    if (corvelWindow)
        addRecentEntries(corvelWindow->projectHistoryList());
}

void VirtualStore::addRecentEntries(const HistoryManager *history)
{
    for (const Bookmark &visit : history->bookmarksSortedBy(7, 9999)) {
        const QFileInfo info(visit.url());
        // History entries get an empty pixmap here, and nothing checks whether the file still
        // exists.
        entryList.append(entry(info.fileName(), info.absoluteFilePath(), QPixmap()));
    }
    sortMatchResults(entryList);
}

void VirtualStore::listRecentPlaces()
{
    if (!corvelWindow)
        return;
    QFileInfoList folders;
    for (const Bookmark &visit : corvelWindow->fileHistoryList()->bookmarksSortedBy(7, 9999)) {
        const QFileInfo folder(QFileInfo(visit.url()).path());
        // Visits to /a/x.cpp and /a/y.cpp give the folder /a once, at its first position in the
        // history.
        if (std::none_of(folders.cbegin(), folders.cend(),
                         [&](const QFileInfo &kept) { return kept.filePath() == folder.filePath(); }))
            folders.append(folder);
    }
    addFileInfos(folders);
}

void VirtualStore::listProjectFiles()
{
    QString configuration;
    if (ProjectElement *project = activeProject(configuration))
        addProjectElementFiles(project, configuration);
}

void VirtualStore::listSolutionFiles()
{
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    if (system && system->solution)
        addProjectElementFiles(system->solution, corvelWindow->buildConfiguration());
}

void VirtualStore::addProjectElementFiles(ProjectElement *element, const QString &configuration)
{
    // Uses corvelWindow unchecked: both callers have already found it and its project system.
    for (const QString &path : corvelWindow->projectSystem()->filePaths(element, configuration, false)) {
        const QFileInfo info(path);
        entryList.append(entry(info.fileName(), path, fileIcon(info)));
    }
    // Sorting has to come first, as removeDuplicates() compares an entry only with the last one
    // kept.
    sortMatchResults(entryList);
    removeDuplicates();
}

void VirtualStore::removeDuplicates()
{
    QList<MatchResult> kept;
    // Name and path must both be equal to drop an entry, so files of the same name in different
    // folders all stay.
    for (const MatchResult &result : qAsConst(entryList))
        if (kept.isEmpty() || kept.last().text != result.text || kept.last().path != result.path)
            kept.append(result);
    entryList = kept;
}

void VirtualStore::listDirectory()
{
    const QDir directory = current.directory();
    // The empty path means there is no directory; without the test, an unset folder would be
    // looked up on disk.
    if (!directory.path().isEmpty())
        addFileInfos(directory.entryInfoList());
}

void VirtualStore::addFileInfos(const QFileInfoList &infos)
{
    for (const QFileInfo &info : infos) {
        // Qt counts "." and ".." hidden; the way up is the dialog's own command.
        const bool root = info.isDir() && info.isRoot();
        // Roots are exempt from the hidden test, so a drive is listed even if the system reports
        // it as hidden.
        if (!root && (info.isHidden() || info.fileName() == QLatin1String(".")))
            continue;
        listedPaths.insert(info.absoluteFilePath(), true);
        MatchResult result = entry(info.fileName(), info.absoluteFilePath(), QPixmap());
        // Without an icon the entry keeps its empty pixmap.
        if (const QPixmap *icon = fileDisplayIcon(info, FileDisplayTypeIcon, genericFileIcon()))
            result.icon = *icon;
        // A root such as "/" has an empty fileName(), so its text is taken from the display text,
        // along with an icon if there is one.
        if (root) {
            const FileDisplay shown = fileDisplayText(info, 0);
            result.text = shown.text;
            if (shown.icon)
                result.icon = *shown.icon;
        }
        // Gives directories a rank of their own for the sort below; files keep the default.
        if (info.isDir())
            result.sortRank = -1;
        entryList.append(result);
    }
    if (!entryList.isEmpty())
        sortMatchResults(entryList);
}
