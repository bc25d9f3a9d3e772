#include "StandardDiagnosticParser.h"
#include "Bookmark.h"
#include "SourceLocation.h"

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
    // Positions count 8-bit characters, as the location finder reads them.
    const QString text = QString::fromLatin1(line.toLatin1());
    SourceLocation location;
    bool diagnostic = findSourceLocation(text, location);
    QString file, message;
    int kind = 0;
    if (diagnostic) {
        file = location.file;
        if (QFileInfo(file).isRelative()) {
            file = workingDirectory + QLatin1Char('/') + file;
            if (!QFileInfo::exists(file))
                file.clear();
        }
        int position = location.end;
        while (position < text.size() &&
               (text[position] == QLatin1Char(',') || text[position] == QLatin1Char(':') || text[position].isDigit()))
            ++position;
        if (location.line > 0) {
            message = text.mid(position);
            kind = message.isEmpty() ? 0 : 4;
        }
    } else {
        location = SourceLocation();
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
    bookmark = Bookmark(file, location.line, location.column, message, kind, line);
    return diagnostic;
}
