#pragma once
// One support package as the package list knows it: its name and title, the versions offered,
// and, once installed, its version, folder, required packages and files with their CRC-32.
#include <QMap>
#include <QString>
#include <QStringList>

class PackageSystemPackageInfo
{
public:
    QString name;
    QString title;
    // Empty while the package is only available.
    QString installedVersion;
    // Newest first.
    QStringList availableVersions;
    // Empty for the default packages folder, "$(PackagesDir)".
    QString installationDirectory;
    QStringList dependencies;
    // Each installed file's path in the package folder and its expected CRC-32, in path order.
    QMap<QString, quint32> files;

    bool isInstalled() const { return !installedVersion.isEmpty(); }
    // An installed package of which the list offers a newer version.
    bool updateAvailable() const;
    QString newestVersion() const { return availableVersions.value(0); }
};

// Versions compare by their dot-separated numbers ("1.10" after "1.9").
int compareVersions(const QString &first, const QString &second);
