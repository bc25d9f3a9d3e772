#pragma once
// One find request: the option flags (SearchFlag bits) and the search text.
#include "SearchExpressions.h"

struct FindParameters
{
    int flags = 0;
    QString text;

    QRegExp regExp() const { return QTx::searchRegExp(text, flags); }
};
