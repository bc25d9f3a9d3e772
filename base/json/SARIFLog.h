#pragma once
// A SARIF diagnostics log, read as a JSON tree through the path accessors.
#include "JSONValue.h"

namespace SARIF {

class Log : public JSON::Value
{
public:
    // Throws HException when the text is not valid JSON.
    explicit Log(const QString &text);
};

} // namespace SARIF
