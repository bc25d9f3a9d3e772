#pragma once
// A package split off the main one while files are added: the files whose path matches its
// pattern go to an archive of their own beside the main package, with a description derived from
// the main one.
#include <QRegExp>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class PackageArchive;

struct SubPackage {
    SubPackage(const QString &name, const QString &suffix, const QRegExp &pattern,
               const QStringList &dependents = QStringList());
    ~SubPackage();

    // The pattern must match the whole path; an empty pattern matches nothing.
    bool matches(const QString &path) const;

    QString name;
    QString suffix;
    QRegExp pattern;
    // Suffixes of the siblings a compatibility package stands for.
    QStringList dependents;
    // Null until the first file arrives (or the saving step, for a compatibility package).
    std::unique_ptr<PackageArchive> archive;
};

using SubPackageList = std::vector<std::unique_ptr<SubPackage>>;

enum class EndianMode { Plain, Endian, Compatibility };

// The records of one architecture; an empty suffix is the name.
void addArchitectureSubPackage(SubPackageList &list, const QString &name, QString suffix, EndianMode mode);
// Every architecture the suite's libraries are built for, in the order that lets a suffix that
// begins another one's come after it.
void addArchitectureSubPackages(SubPackageList &list, EndianMode mode);

// The text with " [name type]" added before a final ".".
QString decorateText(const QString &text, const QString &name, const QString &type);
// For "dir/lib.duq" and "v7em": "dir/lib_v7em.duq".
QString subPackagePath(const QString &packagePath, const QString &suffix);
