#pragma once
// One find request: the option flags (SearchFlag bits), the search text and its replacement.
#include "SearchExpressions.h"

struct FindParameters
{
    int flags = 0;
    QString text;
    QString replaceText;

    QRegExp regExp() const { return QTx::searchRegExp(text, flags); }
};
