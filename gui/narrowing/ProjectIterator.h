#pragma once
// The choices of a project chooser: the open solution's projects as the shell host names them, a
// name "blinky(samples,board)" shown as "blinky in samples > board", narrowed by a substring.
#include <base/qtx/MatchIterator.h>

class ProjectIterator : public MatchIterator
{
public:
    // Each with the raw name as its path, its index in the project list as its line, and the
    // annotation "Active" on the active project.
    QList<MatchResult> match(const QString &filter) const override;
    static QString displayText(const QString &name);
};
