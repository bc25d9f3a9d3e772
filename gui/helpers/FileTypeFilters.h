#pragma once
// The IDE's file-type table: entries "<type name>|<suffix>;<suffix>..." behind its file dialogs,
// groupings and type names, with the type name of each suffix (the first entry listing it).
#include <QMap>
#include <QStringList>

class FileTypeFilters
{
public:
    // The process's table, filled with the built-in entries on first use.
    static FileTypeFilters &instance();
    // A table with the built-in entries; the C++ ones only when C++ support is on.
    explicit FileTypeFilters(bool cplusplus);

    void addFilter(const QString &entry);
    const QStringList &filters() const { return filterList; }
    const QMap<QString, QString> &suffixMap() const { return suffixes; }
    // The name of the first entry that lists the suffix (case-sensitive), or empty.
    QString nameForSuffix(const QString &suffix) const { return suffixes.value(suffix); }
    // The singular type name of the entry with the fewest suffixes that lists the suffix
    // ("C Header File"), or ".<suffix> File" when none does.
    QString singularTypeName(const QString &suffix) const;

private:
    QStringList filterList;
    QMap<QString, QString> suffixes;
};

// The type name of the process's table for a suffix, "(Other Files)" for one no entry lists: the
// heading under which lists group files of unregistered types.
QString fileTypeNameForSuffix(const QString &suffix);
