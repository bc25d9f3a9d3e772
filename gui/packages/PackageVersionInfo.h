#pragma once
// One version of a package as a package list offers it: where its file lies, the MD5 text to
// check a download against, its release notes and its relations to other packages.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

struct PackageVersionInfo {
    QString version;
    QUrl url;
    // 32 hexadecimal digits, or empty when the list gives none.
    QString md5;
    QStringList notes;
    QStringList dependencies;
    // Name patterns of packages that depend on this one.
    QStringList dependents;
    // Type keys the dependents patterns are restricted to; empty for any type.
    QStringList dependentTypes;
    // Packages that installing this version removes.
    QStringList uninstalls;
    // The release date the list gives (ISO 8601); invalid when it gives none.
    QDateTime date;
};
