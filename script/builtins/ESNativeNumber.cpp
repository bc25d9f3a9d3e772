/*
 * Sets up the Number constructor, its constants and three prototype members, and runs them through
 * one switch on the called function's memberId. setUp gives the prototype its own value and
 * registers the members table with this class, so later calls arrive in call. There the result
 * replaces argv[0], which is why the first argument is copied beforehand. construct accepts the
 * constructor's id alone and passes the work to esCallAndWrap.
 */
#include "ESNativeNumber.h"

#include "ESBuiltinMembers.h"
#include "ESNativeError.h"
#include "script/ESContext.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <cmath>
#include <limits>

namespace {

enum { Number = 0, ToString = 2, ToFixed, ValueOf };

// The middle figure is the member's declared length, the last the id that call switches on.
const ESBuiltinMember members[] = {{"toString", 1, ToString}, {"toFixed", 1, ToFixed}, {"valueOf", 0, ValueOf}};

ESValue toFixed(ESContext *c, ESObjectRecord *self, const ESValue &digits)
{
    // NaN digits fail both comparisons of the range check and become 0 after it, while infinities
    // are refused there. The conversion to int is defined only because d is within 0 to 20 by
    // then, so throwError must not return. The result is padded to 40 places and trimmed again:
    // 3.14159 with 2 digits ends as "3.14".
    const double value = c->numberValue(self->value);
    double d = digits.isUndefined() ? 0 : c->numberValue(digits);
    if (d < 0 || d > 20)
        c->throwError(c->rangeErrorClass->constructorObject(), QStringLiteral("fraction digits should 0 through 20"));
    if (std::isnan(d))
        d = 0;
    return ESContext::stringValue(QString::asprintf("%40.*f", int(d), value).trimmed());
}

} // namespace

void ESNativeNumber::setUp(ESContext *context)
{
    context->numberPrototype->value = esNumberValue(0);
    ESObjectRecord *constructor = esDefineConstructor(context, "Number", 1, context->numberPrototype, this);
    esPutNumber(context, constructor, ESAttribute::Constant, "MAX_VALUE", std::numeric_limits<double>::max());
    // denorm_min is the smallest positive double, about 4.9e-324; min() would give the smallest
    // normal one, about 2.2e-308.
    esPutNumber(context, constructor, ESAttribute::Constant, "MIN_VALUE", std::numeric_limits<double>::denorm_min());
    esPutNumber(context, constructor, ESAttribute::Constant, "NaN", esNaN);
    esPutNumber(context, constructor, ESAttribute::Constant, "NEGATIVE_INFINITY", -esInfinity);
    esPutNumber(context, constructor, ESAttribute::Constant, "POSITIVE_INFINITY", esInfinity);
    esDefineMembers(context, context->numberPrototype, this, "Number.prototype.", members);
}

void ESNativeNumber::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                          ESValue *argv)
{
    ESContext *c = context;
    const ESValue a0 = esArgument(argc, argv, 0);
    const bool numberObject = thisObject && c->isNumberObject(thisObject);
    switch (function->memberId) {
    case Number:
        // Testing argc keeps Number() at 0 apart from Number(undefined), which goes through the
        // conversion. The result is stored even when argc is 0, so argv needs room for one value.
        argv[0] = esNumberValue(argc == 0 ? 0.0 : c->numberValue(a0));
        return;
    case ToString: {
        if (!numberObject)
            c->throwTypeError(QStringLiteral("Number.prototype.toString called on non-Number object"));
        // A missing argument converts to 0 and so means radix 10, as an explicit 0 does. -1 wraps
        // to 4294967295, returns to -1 as a signed value and is refused below.
        int radix = int32_t(c->toUint32(a0));
        if (radix == 0)
            radix = 10;
        // Digits exist for these radixes only; others would loop or read past the digit table.
        if (radix < 2 || radix > 36)
            c->throwError(c->rangeErrorClass->constructorObject(), QStringLiteral("radix should 2 through 36"));
        argv[0] = ESContext::stringValue(c->toString(thisObject->value, radix));
        return;
    }
    case ToFixed:
        argv[0] = toFixed(c, thisObject ? thisObject : c->globalObject, a0);
        return;
    case ValueOf:
        if (!numberObject)
            c->throwTypeError(QStringLiteral("Number.prototype.valueOf called on non-Number object"));
        argv[0] = thisObject->value;
        return;
    default:
        esBadCall(c);
    }
}

ESObjectRecord *ESNativeNumber::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    if (function->memberId != Number)
        esBadConstruct(context);
    return esCallAndWrap(context, function, argc, argv);
}
