#pragma once
// The choices of the build-configuration chooser: the active project's configuration names, read
// anew at each call and sorted by their code units, narrowed to those that hold every word of the
// filter in any case.
#include <base/qtx/MatchIterator.h>

class ConfigurationIterator : public MatchIterator
{
public:
    // An empty filter keeps every name; a word typed twice must be found twice over. Every
    // occurrence of every word is highlighted.
    QList<MatchResult> match(const QString &filter) const override;
};
