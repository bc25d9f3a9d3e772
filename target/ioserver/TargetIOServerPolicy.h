#pragma once
// What a target program may reach on the host beyond its terminal: the folders its files may live
// in, and whether it may run host commands or read the host's environment.
#include <QStringList>

class Settings;

struct TargetIOServerPolicy
{
    // Absolute folders; relative target paths resolve against the first. Empty: no files at all.
    QStringList fileFolders;
    bool hostCommands = false;
    bool environment = false;

    // "Target/Debug I/O File Folders" (separated by ";", the project folder when empty),
    // "Target/Debug I/O Host Commands" and "Target/Debug I/O Environment" ("Yes" enables).
    static TargetIOServerPolicy fromSettings(const Settings &settings, const QString &projectFolder);

    // The host path for a target's file name, or an empty text when it lies outside the folders.
    QString hostPath(const QString &targetPath) const;
};
