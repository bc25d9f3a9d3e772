#pragma once
// Search texts and option flags turned into regular expressions, with whole-word matching,
// counting and capture substitution shared by the editor's find and find in files.
#include <QRegExp>
#include <QString>

enum SearchFlag {
    SearchRegularExpression = 1 << 0,
    SearchWholeWord = 1 << 1,
    SearchMatchCase = 1 << 2,
    SearchBackwards = 1 << 3,
    // Progress and failure go to the editor's status signals.
    SearchReport = 1 << 4,
    SearchWrap = 1 << 5,
    // Start at the given position even when there is a selection.
    SearchExactStart = 1 << 6,
    SearchDependencies = 1 << 7,
    SearchGreedy = 1 << 8
};

namespace QTx {
QRegExp searchRegExp(const QString &text, int flags);
QRegExp searchRegExp(const QString &text, bool regularExpression, bool matchCase, bool greedy);
QString escapeRegExp(const QString &text);
// Index of the match (-1 when none); the matched text goes to `matched`.
int findMatch(QRegExp &regExp, const QString &text, int start, bool forwards, bool wholeWord,
              QString &matched);
int findMatchWithFlags(QRegExp &regExp, const QString &text, int start, int flags, QString &matched);
int countMatches(QRegExp &regExp, const QString &text, int start, bool wholeWord);
QString substituteCaptures(const QRegExp &regExp, const QString &replacement);
QString searchFlagsDescription(int flags);
}
