#pragma once
// The source of a narrowing chooser's candidates: asked anew at every keystroke.
#include "MatchResult.h"

class MatchIterator
{
public:
    virtual ~MatchIterator() = default;
    // The candidates that fit the filter, in the order the chooser lists them.
    virtual QList<MatchResult> match(const QString &filter) const = 0;
};
