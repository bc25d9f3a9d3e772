/*
 * Provides the Boolean constructor, which converts its argument, and the two members that read the
 * value held in a wrapper object. Called plainly the constructor yields a primitive; under new,
 * construct makes that same call and wraps its result. Results of call travel back in argv[0].
 */
#include "ESNativeBoolean.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

namespace {

// Boolean must be 0, the member id that esDefineConstructor assigns.
enum { Boolean = 0, ToString, ValueOf };

const ESBuiltinMember members[] = {{"toString", 0, ToString}, {"valueOf", 0, ValueOf}};

} // namespace

void ESNativeBoolean::setUp(ESContext *context)
{
    context->booleanPrototype->value = esBoolean(false);
    esPutNumber(context, context->booleanPrototype, ESAttribute::Constant, "length", 1);
    esDefineConstructor(context, "Boolean", 1, context->booleanPrototype, this);
    esDefineMembers(context, context->booleanPrototype, this, "Boolean.prototype.", members);
}

void ESNativeBoolean::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                           ESValue *argv)
{
    const int id = function->memberId;
    if (id == Boolean) {
        argv[0] = esBoolean(context->toBoolean(esArgument(argc, argv, 0)));
        return;
    }
    // Unknown ids stop here because esBadCall does not return, so the code below deals with two
    // members only.
    if (id != ToString && id != ValueOf)
        esBadCall(context);
    if (!thisObject || !context->isBooleanObject(thisObject))
        context->throwTypeError(QStringLiteral("Boolean.prototype.toString called on non-Boolean object"));
    // Copied out of the wrapper before argv[0] is written; ValueOf hands it back as it is and
    // ToString converts it to text.
    const ESValue value = thisObject->value;
    argv[0] = id == ValueOf ? value : ESContext::stringValue(context->toString(value, 10));
}

ESObjectRecord *ESNativeBoolean::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    if (function->memberId != Boolean)
        esBadConstruct(context);
    return esCallAndWrap(context, function, argc, argv);
}
