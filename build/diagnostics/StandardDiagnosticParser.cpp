/*
 * Builds a Bookmark from one line in two passes: the location gives file, line and a first
 * message, then a keyword, if found, replaces message and kind. The bookmark is filled even when
 * the result is false.
 */
#include "StandardDiagnosticParser.h"
#include "Bookmark.h"
#include <project/diagnostics/DiagnosticLocation.h>

#include <QFileInfo>

namespace {
struct Keyword
{
    const char *text;
    int kind;
};
// Error keywords first: a line naming both an error and a warning is an error.
const Keyword keywords[] = {{"error: ", 4}, {"Error: ", 4}, {"warning: ", 3},
                            {"Warning: ", 3}, {"note: ", 2},  {"Info: ", 2}};
}

bool StandardDiagnosticParser::parse(const QString &line, Bookmark &bookmark, bool)
{
    const QByteArray text = line.toUtf8();
    QString file, message;
    int number = -1, column = -1, kind = 0;
    const char *end = parseLocation(text.constData(), file, number, column);
    bool diagnostic = end != nullptr;
    if (diagnostic) {
        // A relative name is kept only if it exists under workingDirectory; an absolute one isn't
        // checked.
        if (QFileInfo(file).isRelative()) {
            file = workingDirectory + QLatin1Char('/') + file;
            if (!QFileInfo::exists(file))
                file.clear();
        }
        // Skips what is left of the position, such as ",40:2:" in "main.c:3,40:2: note: x".
        while (*end == ',' || *end == ':' || (*end >= '0' && *end <= '9'))
            ++end;
        if (number > 0) {
            message = QString::fromUtf8(end);
            // A line with a location but no keyword counts as kind 4, unless nothing follows the
            // position.
            kind = message.isEmpty() ? 0 : 4;
        }
    }
    for (const Keyword &keyword : keywords) {
        const int found = line.indexOf(QLatin1String(keyword.text));
        if (found >= 0) {
            message = line.mid(found + int(strlen(keyword.text)));
            kind = keyword.kind;
            diagnostic = true;
            break;
        }
    }
    bookmark = Bookmark(file, number, column, message, kind, line);
    return diagnostic;
}
