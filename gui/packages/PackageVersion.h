#pragma once
// The version records of a package: what an installed description says of the installed version,
// and what a package list says of each version it offers.
#include "VersionRequirement.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

struct InstalledPackageVersion {
    virtual ~InstalledPackageVersion() = default;
    // "5.4.0", "1.1": the parts up to the revision, as package texts show them.
    QString text() const { return versionToString(version, true, false, false); }

    VersionNumber version;
    VersionRequirement requirement;
    // Names may hold macro references.
    QStringList dependencies;
    // Name patterns of packages that need this one.
    QStringList dependents;
    // Type keys the dependents patterns are restricted to; empty for any type.
    QStringList dependentTypes;
    // Packages that installing this version removes.
    QStringList uninstalls;
};

struct PackageVersion : InstalledPackageVersion {
    QStringList notes;
    QUrl url;
    // 32 hexadecimal digits, or empty when the list gives none.
    QString md5;
    // Invalid when the list gives none.
    QDateTime date;
    // The source whose list offers the version.
    QUrl repository;
};

// The record's text, or an empty text for none.
inline QString versionText(const InstalledPackageVersion *entry)
{
    return entry ? entry->text() : QString();
}
