#pragma once
// The main window's side of the package system: the package directory in use, what is out of date
// after packages changed, the status-bar icons that offer a newer release and package updates, and
// one run of the package manager.
#include <QString>

#include <functional>

class PackageManagerDialog;
class PackageUpdateIcon;
class ReleaseUpdateIcon;

class CorvelWindowPackageState
{
public:
    // One run of the package manager (the dialog's exec; tests answer it themselves).
    static std::function<int(PackageManagerDialog *dialog)> runPackageManager;

    QString &packageDirectory() { return packageDirectoryText; }
    void setPackageDirectory(const QString &directory) { packageDirectoryText = directory; }

    bool packageDependenciesDirty = false;
    bool packageDirectoryDirty = false;
    ReleaseUpdateIcon *releaseUpdateIcon = nullptr;
    PackageUpdateIcon *packageUpdateIcon = nullptr;

private:
    QString packageDirectoryText;
};
