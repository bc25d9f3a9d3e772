#pragma once
// What a target program may reach on the host beyond its terminal and environment: the folders
// its files may live in, and whether it may run host commands.
#include <QStringList>

class Settings;

struct TargetIOServerPolicy
{
    // Absolute folders; relative target paths resolve against the first. Empty: no files at all.
    QStringList fileFolders;
    bool hostCommands = false;

    // The session's folders (the first is where the program's relative paths resolve), and host
    // commands when "Target/Debug I/O Host Commands" is "Yes": any program loaded could run them.
    static TargetIOServerPolicy fromSettings(const Settings &settings, const QStringList &folders);

    // The host path for a target's file name, or an empty text when it lies outside the folders.
    QString hostPath(const QString &targetPath) const;
    // Whether a name that hostPath refuses lies inside the folders, below a folder that does not
    // exist: refused as missing, as the host would, rather than as out of bounds.
    bool inMissingFolder(const QString &targetPath) const;

private:
    // Whether a path with its links resolved lies below one of the folders.
    bool insideFolders(const QString &resolved) const;
};
