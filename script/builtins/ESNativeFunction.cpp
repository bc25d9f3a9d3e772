/*
 * Lets script build functions from text at run time: the arguments are turned into a parameter
 * list and a body, which the compiler makes into a function object. It also registers and answers
 * the toString of functions.
 */
#include "ESNativeFunction.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"
#include "script/compiler/ESCompiler.h"

namespace {

enum { Function = 0, ToString = 1 };

const ESBuiltinMember members[] = {{"toString", 0, ToString}};

// The last argument is the body and those before it are parameters: "a", "b", "return a+b" compile
// as parameters "a,b" with body "return a+b". Without arguments both texts stay empty.
ESObjectRecord *compileArguments(ESContext *context, int argc, const ESValue *argv)
{
    QString parameters, body;
    if (argc > 0)
        body = context->toString(argv[argc - 1], 10);
    for (int i = 0; i + 1 < argc; ++i) {
        if (!parameters.isEmpty())
            parameters += QLatin1Char(',');
        parameters += context->toString(argv[i], 10);
    }
    ESCompiler compiler(context);
    return compiler.compileFunction(parameters, body);
}

} // namespace

void ESNativeFunction::setUp(ESContext *context)
{
    esPutNumber(context, context->functionPrototype, ESAttribute::Constant, "length", 1);
    esDefineConstructor(context, "Function", 1, context->functionPrototype, this);
    esDefineMembers(context, context->functionPrototype, this, "Function.prototype.", members);
}

void ESNativeFunction::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    switch (function->memberId) {
    case Function:
        argv[0] = esObjectValue(compileArguments(context, argc, argv));
        return;
    case ToString:
        argv[0] = ESContext::stringValue(QStringLiteral("<<function>>"));
        return;
    default:
        esBadCall(context);
    }
}

ESObjectRecord *ESNativeFunction::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    // Refuses new on toString, which is registered with this same class.
    if (function->memberId != Function)
        esBadConstruct(context);
    return esCallAndWrap(context, function, argc, argv);
}
