/*
 * Installs the Object constructor and the members of Object.prototype, and carries them out by the
 * called function's memberId. call settles the object to work on and copies the first argument,
 * then writes its result over argv[0]. Property and prototype questions are handed on to the
 * context, and construct shares constructObject with the constructor called as a function.
 */
#include "ESNativeObject.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESObjectRecord.h"

namespace {

enum { Object = 0, ToString = 2, ToLocaleString, ValueOf, HasOwnProperty, IsPrototypeOf, PropertyIsEnumerable };

const ESBuiltinMember members[] = {
    {"toString", 0, ToString},
    {"toLocaleString", 0, ToLocaleString},
    {"valueOf", 0, ValueOf},
    {"hasOwnProperty", 1, HasOwnProperty},
    {"isPrototypeOf", 1, IsPrototypeOf},
    {"propertyIsEnumerable", 1, PropertyIsEnumerable},
};

} // namespace

void ESNativeObject::setUp(ESContext *context)
{
    esDefineConstructor(context, "Object", 1, context->objectPrototype, this);
    esDefineMembers(context, context->objectPrototype, this, "Object.prototype.", members);
}

void ESNativeObject::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                          ESValue *argv)
{
    // Host code may call a member without a this object; it then works on the global object.
    ESObjectRecord *self = thisObject ? thisObject : context->globalObject;
    const ESValue v = esArgument(argc, argv, 0);
    switch (function->memberId) {
    case Object:
        // Object(), Object(undefined) and Object(null) give a new object, as construct does
        // without arguments; other values go through the context's conversion to an object.
        if (v.isUndefined() || v.isNull())
            argv[0] = esObjectValue(context->constructObject(0, nullptr));
        else
            argv[0] = context->objectValue(v);
        return;
    case ToString:
    case ToLocaleString:
        // The name comes from the object's class and not from a property: an array gives "[object
        // Array]", the global object "[object global]".
        argv[0] = ESContext::stringValue(QStringLiteral("[object %1]").arg(QLatin1String(self->esClass->className())));
        return;
    case ValueOf:
        argv[0] = context->primitiveValueOf(esObjectValue(self));
        return;
    case HasOwnProperty:
        argv[0] = esBoolean(context->hasOwnProperty(self, context->toPropertyName(v)));
        return;
    case IsPrototypeOf:
        argv[0] = esBoolean(context->isPrototypeOf(self, v));
        return;
    case PropertyIsEnumerable:
        argv[0] = esBoolean(context->propertyIsEnumerable(self, context->toPropertyName(v)));
        return;
    default:
        esBadCall(context);
    }
}

ESObjectRecord *ESNativeObject::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    // Ids other than the constructor's stop here, so new on hasOwnProperty, for example, is an
    // error.
    if (function->memberId != Object)
        esBadConstruct(context);
    return context->constructObject(argc, argv);
}
