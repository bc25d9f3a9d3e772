#pragma once
// The choices of the build-configuration chooser: the configuration names sorted by their code
// units, narrowed to those that hold every word of the filter in any case.
#include <gui/combos/FileMatcher.h>

class ConfigurationIterator : public MatchIterator
{
public:
    void setNames(QStringList configurationNames);
    // An empty filter keeps every name; a word typed twice must be found twice over.
    QStringList matches(const QString &filter) const override;

private:
    QStringList names;
};
