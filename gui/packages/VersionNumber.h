#pragma once
// A dotted package or program version: major, minor and revision (-1 when absent), a suffix and a
// build number. Comparison stops at the first part either side lacks, so 1.2 equals 1.2.7.
#include <QString>

class VersionNumber
{
public:
    int major = -1;
    int minor = -1;
    int revision = -1;
    QString suffix;
    int build = -1;

    static VersionNumber parse(const QString &text);
    // The running program's own version.
    static VersionNumber program();
    int compare(const VersionNumber &other) const;
    bool isUnset() const { return major == -1 && minor == -1 && revision == -1; }
    void clear();
};

QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withBuild);
