#pragma once
// The model behind the quick-open and open-file dialogs: the current place, the entries listed for
// it and the back and forward history of places, as a file browser keeps them.
#include "VirtualLocation.h"

#include <base/core/MacroMaps.h>
#include <base/qtx/MatchResult.h>

#include <QFileInfoList>
#include <QList>
#include <QMap>
#include <QObject>

class HistoryManager;
class ProjectElement;

class VirtualStore : public QObject
{
    Q_OBJECT

public:
    explicit VirtualStore(QObject *parent = nullptr) : QObject(parent) {}

    // Goes to the place and records the one left; nothing when it is the current place already
    // (the same kind and the same canonical directory).
    void forwardTo(const VirtualLocation &location);
    // Makes the place current without touching the history and lists its entries.
    void setLocation(const VirtualLocation &location);
    void forwardToDirectory(const QDir &directory);

    bool canGoBack() const { return !backStack.isEmpty(); }
    bool canGoForward() const { return !forwardStack.isEmpty(); }
    const QList<MatchResult> &entries() const { return entryList; }
    VirtualLocation location() const { return current; }
    // The main window's active project with its build configuration; null without a solution.
    static ProjectElement *activeProject(QString &configuration);

    // One entry per file information, sorted: folders first, then by name. Hidden entries and "."
    // (and so "..") are skipped, never a root.
    void addFileInfos(const QFileInfoList &infos);
    void listDirectory();
    // The volumes of the computer.
    void listDrives();
    // The folders of the file history's files, each once, in the order first seen.
    void listRecentPlaces();
    // Every path added as an entry.
    const QMap<QString, bool> &listedPathMap() const { return listedPaths; }

signals:
    void refreshVisuals();

public slots:
    void forward();
    void back();
    void forwardToPackages() { forwardToKind(VirtualLocation::Packages); }
    void forwardToSamples() { forwardToKind(VirtualLocation::Samples); }
    void forwardToDocuments() { forwardToKind(VirtualLocation::Documents); }
    void forwardToCorvel() { forwardToKind(VirtualLocation::CorvelFolder); }
    void forwardToRecentFiles() { forwardToKind(VirtualLocation::RecentFiles); }
    void forwardToRecentProjects() { forwardToKind(VirtualLocation::RecentProjects); }
    void forwardToComputer() { forwardToKind(VirtualLocation::Computer); }
    void forwardToDesktop() { forwardToKind(VirtualLocation::Desktop); }
    void forwardToHome() { forwardToKind(VirtualLocation::Home); }

private:
    void forwardToKind(VirtualLocation::Kind kind) { forwardTo(VirtualLocation::forKind(kind)); }
    void listMacros();
    // Every macro whose name ends in "dir" (any case) and whose value is an existing directory.
    void addDirectoryMacros(const MacroMap &macros);
    void listOpenFiles();
    // The files of the file history and the solutions of the project history, by name.
    void listRecentFiles();
    void listRecentProjects();
    void addRecentEntries(const HistoryManager *history);
    void listProjectFiles();
    void listSolutionFiles();
    void addProjectElementFiles(ProjectElement *element, const QString &configuration);
    // Drops each entry whose text and path equal those of the entry before it.
    void removeDuplicates();

    VirtualLocation current;
    QList<MatchResult> entryList;
    QMap<QString, bool> listedPaths;
    // Tops: the first element of the back stack, the last of the forward stack.
    QList<VirtualLocation> backStack;
    QList<VirtualLocation> forwardStack;
};
