#include "LanguageServerRange.h"

#include <base/json/JSONAccessors.h>

LanguageServer::Range LanguageServer::parseRange(const JSON::ObjectMap &object)
{
    Range range;
    range.startCharacter = int(JSON::memberNumber(object, QStringLiteral("range.start.character")));
    range.startLine = int(JSON::memberNumber(object, QStringLiteral("range.start.line")));
    range.endCharacter = int(JSON::memberNumber(object, QStringLiteral("range.end.character")));
    range.endLine = int(JSON::memberNumber(object, QStringLiteral("range.end.line")));
    return range;
}
