#pragma once
// One find request: the option flags (SearchFlag bits), the search text and its replacement.
#include "SearchExpressions.h"

struct FindParameters
{
    int flags = 0;
    QString text;
    QString replaceText;

    QRegExp regExp() const { return QTx::searchRegExp(text, flags); }
    // Empty for a valid pattern; otherwise what is wrong and the column (from 1) where it fails.
    static QString patternError(const QRegExp &pattern, int *failingColumn = nullptr);
};
