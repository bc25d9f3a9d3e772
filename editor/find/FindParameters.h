#pragma once
// A search request of the editor: option bits, the text to find and its replacement.
#include <base/core/SearchExpressions.h>

#include <QString>

struct FindParameters {
    enum Flag {
        RegularExpression = SearchRegularExpression,
        WholeWord = SearchWholeWord,
        MatchCase = SearchMatchCase,
        Backwards = SearchBackwards,
        Interactive = 0x10,
        Wrap = 0x20,
        ExactStart = 0x40,
        Dependencies = SearchDependencies,
        Greedy = SearchGreedy,
    };

    // The search pattern of the text under these options.
    QRegExp regExp() const { return QTx::searchRegExp(findText, flags); }
    // Empty for a valid pattern; otherwise what is wrong and the column (from 1) where it fails.
    static QString patternError(const QRegExp &pattern, int *failingColumn = nullptr);

    int flags = 0;
    int second = 0;
    QString findText;
    QString replaceText;
    QString third;
    QString fourth;
};
