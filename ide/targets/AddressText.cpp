/*
 * Turns a field's text into a number through the shared expression parser.
 */
#include "AddressText.h"

#include <base/core/HException.h>
#include <base/link/ExpressionParser.h>
#include <base/link/SimpleExpressionParser.h>

uint32_t AddressText::evaluate(const QString &text, const char *failure)
{
    bool ok = false;
    const uint64_t value = evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), text, &ok);
    // Blank text is refused whatever the parser reports.
    if (!ok || text.trimmed().isEmpty())
        throw HException(failure);
    return uint32_t(value);
}
