#pragma once
// The paths that complete a typed one: the entries of its directory part whose names begin with
// the base name of the rest; directories only when a directory is to be chosen.
#include <base/qtx/MatchIterator.h>

class FileMatcher : public MatchIterator
{
public:
    // The mode of the selector: 1 lists directories only.
    explicit FileMatcher(int mode) : selectorMode(mode) {}

    // "dir/na" lists dir's entries named "na*", "dir/" all of them, each as the directory's
    // canonical path and the entry name, in listing order; a missing directory gives nothing.
    QList<MatchResult> match(const QString &filter) const override;
    int mode() const { return selectorMode; }

private:
    int selectorMode;
};
