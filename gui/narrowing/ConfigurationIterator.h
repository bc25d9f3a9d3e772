#pragma once
// The choices of the build-configuration chooser: the configuration names sorted by their code
// units, narrowed to those that hold every word of the filter in any case.
#include <base/qtx/MatchIterator.h>

#include <QStringList>

class ConfigurationIterator : public MatchIterator
{
public:
    void setNames(QStringList configurationNames);
    // An empty filter keeps every name; a word typed twice must be found twice over. Every
    // occurrence of every word is highlighted.
    QList<MatchResult> match(const QString &filter) const override;

private:
    QStringList names;
};
