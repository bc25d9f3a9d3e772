#pragma once
// One candidate of the choosers that narrow a list while the user types (projects, configurations,
// target connections, quick open), and the one order they sort by.
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

struct MatchResult
{
    // Character ranges (start, length) of `text` drawn highlighted, in the producer's order.
    QList<QPair<int, int>> highlights;
    QString text;
    // What the candidate stands for: a raw project name, an absolute file path, a macro value.
    QString path;
    // What is handed on when it is chosen.
    QString name;
    // A short tag drawn at the right end ("Active", "Connected").
    QString annotation;
    QPixmap icon;
    int line = -1;
    // Sorts first: lower ranks come first (folders before files).
    int sortRank = 0;
};

// By rank, then by the lower-cased text in UTF-16 code units (not locale collation).
bool matchResultLessThan(const MatchResult &a, const MatchResult &b);
// Equal keys end in no defined order.
void sortMatchResults(QList<MatchResult> &results);
// Marks the first occurrence of the filter in the result's text, case aside; an empty filter
// marks (0, 0), which draws nothing.
void highlightFilter(MatchResult &result, const QString &filter);
