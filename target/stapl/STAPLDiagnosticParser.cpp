/*
 * Splits a player error line into file, line number and message, returned as a Bookmark.
 */
#include "STAPLDiagnosticParser.h"
#include "Bookmark.h"

STAPLDiagnosticParser::STAPLDiagnosticParser() : errorPattern(QStringLiteral(R"((.*)\(([0-9]*)\): error: (.*)$)"))
{
    // The file name ends at the first "(n): error: ", so a message quoting another such line stays
    // whole.
    errorPattern.setMinimal(true);
}

bool STAPLDiagnosticParser::parse(const QString &line, Bookmark &out, bool)
{
    return parse(line, out);
}

bool STAPLDiagnosticParser::parse(const QString &line, Bookmark &out)
{
    if (errorPattern.indexIn(line) != 0)
        return false;
    out = Bookmark(errorPattern.cap(1), int(errorPattern.cap(2).toUInt()), -1, errorPattern.cap(3), 4);
    return true;
}
