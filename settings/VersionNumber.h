#pragma once
// A release number as the installers and packages give it: major, minor, revision, a suffix text
// and an extra number, each part -1 (or empty) when it is not given.
#include <QString>

class VersionNumber
{
public:
    VersionNumber() = default;
    void set(int majorPart, int minorPart, int revisionPart, const QString &suffixPart, int extraPart);
    // A dotted text: "5.4", "5.4.0.2026012200.60945"; parts that are missing or not numbers stay -1.
    static VersionNumber parse(const QString &text);
    // Negative when `a` is older, positive when newer, 0 when the same.
    static int compare(const VersionNumber &a, const VersionNumber &b);

    int major = -1;
    int minor = -1;
    int revision = -1;
    QString suffix;
    int extra = -1;
};

// "5.4" and, with the flags, the revision, and only after it the suffix and only then the extra.
QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withExtra);
