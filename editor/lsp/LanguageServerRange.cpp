/*
 * Reads a range out of a JSON object by dotted member paths, such as "location.range.start.line"
 * for the member "location.range"; the short overload passes "range". The numbers arrive as
 * doubles and are cut to int.
 */
#include "LanguageServerRange.h"

#include <base/json/JSONAccessors.h>

LanguageServer::Range LanguageServer::parseRange(const JSON::ObjectMap &object)
{
    return parseRange(object, QStringLiteral("range"));
}

LanguageServer::Range LanguageServer::parseRange(const JSON::ObjectMap &object, const QString &member)
{
    Range range;
    range.startCharacter = int(JSON::memberNumber(object, member + QStringLiteral(".start.character")));
    range.startLine = int(JSON::memberNumber(object, member + QStringLiteral(".start.line")));
    range.endCharacter = int(JSON::memberNumber(object, member + QStringLiteral(".end.character")));
    range.endLine = int(JSON::memberNumber(object, member + QStringLiteral(".end.line")));
    return range;
}
