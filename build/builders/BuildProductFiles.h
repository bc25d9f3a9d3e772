#pragma once
// Tells the files a build writes from the files it reads, so that a diagnostic naming an object or
// an intermediate file (a full disk, a broken assembly file) is never taken for a place in the
// user's code: such a file is not opened, marked or stepped to as the source of the message.
#include <QString>
#include <QStringList>

class ProjectElement;
class StandardProjectSystem;

class BuildProductFiles
{
public:
    // Objects, programs and libraries, whatever folder holds them.
    static bool hasProductSuffix(const QString &path);

    // The output and intermediate folders of the element's project in the configuration. A folder
    // that is the project's own folder, or lies above it, holds sources too and is not taken.
    void addFolders(StandardProjectSystem *system, ProjectElement *element, const QString &configuration);
    // A file a command of the build writes, relative names below the command's directory.
    void addWritten(const QString &directory, const QString &file);
    bool contains(const QString &path) const;

private:
    QStringList folders;
    QStringList written;
};
