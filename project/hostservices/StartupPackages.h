#pragma once
// The support packages that the IDE installs while it starts: the "package" elements of the
// user-interface definition document that name local package files not installed yet.
#include <QMap>
#include <QString>

class QDomDocument;
class SystemMacros;

// What the reader needs of the package manager's package list.
class InstalledPackageQuery
{
public:
    virtual ~InstalledPackageQuery();
    // True when the list knows the package and it is installed.
    virtual bool isPackageInstalled(const QString &name) const = 0;
};

// Package name to the absolute path of its package file, by name; a later element of a name
// replaces an earlier one. Entries without a URL or whose URL is not a local file are logged as
// errors and dropped; installed packages are dropped silently.
QMap<QString, QString> startupPackages(const QDomDocument &document, const SystemMacros &macros,
                                       const InstalledPackageQuery &packages);
