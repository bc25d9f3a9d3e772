#pragma once
// The choices of a project chooser: the open solution's projects as the shell host names them, a
// name "blinky(samples,board)" shown as "blinky in samples > board", narrowed by a substring.
#include <gui/combos/FileMatcher.h>

class ProjectIterator : public MatchIterator
{
public:
    QStringList matches(const QString &filter) const override;
    // The project name behind a row of the last matches given; empty for none.
    QString projectName(int row) const { return shown.value(row); }
    static QString displayText(const QString &name);

private:
    mutable QStringList shown;
};
