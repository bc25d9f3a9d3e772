#pragma once
// Keeps the files that markup names (includes, presented and copied files, saved icons) inside
// the documentation tree: a name that is absolute or climbs out with ".." is refused with a
// message on the diagnostic output and never read or written.
#include <QString>

class DocGenPathGuard
{
public:
    static bool isContained(const QString &name);
    // Whether the name may be used; prints the refusal when it may not.
    static bool admit(const QString &name);
    // The bytes of an admitted file up to its first NUL, each one Latin-1 character; a null text
    // when the name is refused or the file cannot be read.
    static QString readLatin1(const QString &name);
};
