/*
 * Tries the stored expressions in order and turns the captures of the first match into a bookmark;
 * without a match the caller's bookmark stays untouched.
 */
#include "RegexpDiagnosticParser.h"
#include "Bookmark.h"

RegexpDiagnosticParser::RegexpDiagnosticParser(const QVector<QRegExp> &given) : expressions(given.mid(0, 6)) {}

bool RegexpDiagnosticParser::parse(const QString &line, Bookmark &bookmark, bool)
{
    // By reference, as indexIn keeps its captures inside the QRegExp that cap then reads.
    for (QRegExp &expression : expressions) {
        if (expression.isEmpty() || expression.indexIn(line, 0) < 0)
            continue;
        bool isNumber = false;
        const int lineNumber = expression.cap(2).toInt(&isNumber);
        bookmark = Bookmark(expression.cap(1), isNumber ? lineNumber : 0, -1, expression.cap(3), 2);
        return true;
    }
    return false;
}
