#pragma once
// A release number as the installers and packages give it: major, minor, revision, a suffix text
// and an extra (build) number, each part -1 (or empty) when it is not given.
#include <QString>

class VersionNumber
{
public:
    VersionNumber() = default;
    void set(int majorPart, int minorPart, int revisionPart, const QString &suffixPart, int extraPart);
    // A dotted text: "5.4", "5.4.0.2026012200.60945"; empty parts are dropped, parts that are
    // missing stay -1 and parts that are not numbers read as 0.
    static VersionNumber parse(const QString &text);
    // Negative when `a` is older, positive when newer, 0 when the same. A minor, revision or extra
    // part missing on either side ends the comparison as equal (1.2 is every 1.2.x); the suffix
    // never counts.
    static int compare(const VersionNumber &a, const VersionNumber &b);
    bool isUnset() const { return major == -1 && minor == -1 && revision == -1; }
    // Every number part -1; the suffix stays.
    void clear();

    int major = -1;
    int minor = -1;
    int revision = -1;
    QString suffix;
    int extra = -1;
};

inline bool operator<(const VersionNumber &a, const VersionNumber &b) { return VersionNumber::compare(a, b) < 0; }
inline bool operator>(const VersionNumber &a, const VersionNumber &b) { return VersionNumber::compare(a, b) > 0; }
inline bool operator>=(const VersionNumber &a, const VersionNumber &b) { return VersionNumber::compare(a, b) >= 0; }
inline bool operator<=(const VersionNumber &a, const VersionNumber &b) { return VersionNumber::compare(a, b) <= 0; }
// The same release, as compare sees it: 1.2 equals 1.2.3, and the suffix never counts.
inline bool versionsEqual(const VersionNumber &a, const VersionNumber &b) { return VersionNumber::compare(a, b) == 0; }
inline bool versionsDiffer(const VersionNumber &a, const VersionNumber &b) { return !versionsEqual(a, b); }
inline bool operator==(const VersionNumber &a, const VersionNumber &b) { return versionsEqual(a, b); }
inline bool operator!=(const VersionNumber &a, const VersionNumber &b) { return versionsDiffer(a, b); }

// Orders (name, version) pairs by name, and the versions of one name newest first.
struct NamedVersionOrder {
    bool operator()(const QString &nameA, const VersionNumber &a, const QString &nameB, const VersionNumber &b) const
    {
        const int byName = QString::compare(nameA, nameB);
        return byName != 0 ? byName < 0 : a > b;
    }
};

// "5.4" and, with the flags, the revision, and only after it the suffix and only then the extra.
QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withExtra);
