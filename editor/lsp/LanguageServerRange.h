#pragma once
// Positions and ranges as the language-server protocol counts them: lines and UTF-16 units of
// the line's text from 0, the unit of the editor's columns.
#include <base/json/JSONValue.h>

namespace LanguageServer {

struct Position {
    int character = 0;
    int line = 0;
};

struct Range {
    int startCharacter = 0;
    int startLine = 0;
    int endCharacter = 0;
    int endLine = 0;
};

// The "range" member of an object; missing numbers read as 0.
Range parseRange(const JSON::ObjectMap &object);
// The range in the named member ("selectionRange", "location.range"), read the same way.
Range parseRange(const JSON::ObjectMap &object, const QString &member);

} // namespace LanguageServer
