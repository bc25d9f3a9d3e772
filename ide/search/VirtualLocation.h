#pragma once
// A place of the quick-open dialog and the open-file dialog: a list (the solution's files, the
// open editors, the macros...) or a directory, which well-known folders name.
#include <QDir>
#include <QString>

#include <cstdint>

class VirtualLocation
{
public:
    enum Kind : int32_t {
        Macros = 0,
        Computer = 1,
        OpenFiles = 2,
        RecentFiles = 3,
        RecentPlaces = 4,
        RecentProjects = 5,
        ProjectFiles = 6,
        SolutionFiles = 7,
        ProjectFolder = 8,
        SolutionFolder = 9,
        CorvelFolder = 10,
        Home = 11,
        Desktop = 12,
        Documents = 13,
        Packages = 14,
        Samples = 15,
        Projects = 16,
        Folder = 17,
        None = 18,
    };

    VirtualLocation() = default;
    VirtualLocation(Kind kind, const QDir &directory) : placeKind(kind), dir(directory) {}

    // The place of the kind; the well-known folders get their directory, every list an empty one.
    static VirtualLocation forKind(Kind kind);
    // The well-known folder the directory is, else a plain folder; the directory is kept as given.
    static VirtualLocation forDirectory(const QDir &directory);

    Kind kind() const { return placeKind; }
    QDir directory() const { return dir; }
    // The list places, below the first folder kind.
    bool isVirtual() const { return placeKind < ProjectFolder; }
    // The place's name: a folder's own name for a plain folder, empty for none, "???" for a value
    // out of range.
    QString displayName() const;

    // A directory of the path; unlike QDir's constructor, an empty path stays empty (no directory)
    // rather than naming the working directory.
    static QDir directoryOf(const QString &path);

private:
    Kind placeKind = None;
    QDir dir = directoryOf(QString());
};
