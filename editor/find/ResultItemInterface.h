#pragma once
// What the results window asks of a row: whether it matches the filter words, where it leads, and
// to open it.
class QString;
class QStringList;

class ResultItemInterface
{
public:
    virtual ~ResultItemInterface() = default;
    virtual bool matches(const QStringList &words) const = 0;
    virtual QString description() const = 0;
    virtual void locate() = 0;
};
