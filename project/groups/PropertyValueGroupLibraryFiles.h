#pragma once
// The property-group files found in the subdirectories of one library directory. Files that change
// or disappear are retired, not destroyed, so group classes handed out earlier stay valid.
#include <QList>
#include <QString>

class PropertyValueGroupClass;
class PropertyValueGroupFile;
class StandardProjectSystem;

class PropertyValueGroupLibraryFiles
{
public:
    // The directory may hold macro references; nothing is scanned yet.
    PropertyValueGroupLibraryFiles(const QString &directory, StandardProjectSystem *projectSystem);
    PropertyValueGroupLibraryFiles(const PropertyValueGroupLibraryFiles &) = delete;
    PropertyValueGroupLibraryFiles &operator=(const PropertyValueGroupLibraryFiles &) = delete;
    virtual ~PropertyValueGroupLibraryFiles();

    // Scans the directory on first use and after invalidation.
    const QList<PropertyValueGroupClass *> &groups();
    // The next groups() call scans again, reading only files that changed.
    void invalidate() { loaded = false; }
    // Destroys every file; the next groups() call scans from scratch.
    void clear();

    QList<PropertyValueGroupFile *> files;
    QList<PropertyValueGroupFile *> retiredFiles;
    QList<PropertyValueGroupClass *> groupList;
    const QString directory;
    StandardProjectSystem *projectSystem;
    bool loaded = false;
};
