/*
 * Builds the prototype and constructor of one error kind per instance and creates its error
 * objects, whether or not script writes new. The Error instance must be set up first, since the
 * other kinds chain their prototypes to its own.
 */
#include "ESNativeError.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"

void ESNativeError::setUp(ESContext *context)
{
    // Needs context->errorClass to be assigned before any set-up runs.
    const bool base = context->errorClass == this;
    m_prototype = context->newObject(base ? context->objectPrototype : context->errorClass->prototypeObject(), this);
    const ESValue name = ESContext::stringValue(QString::fromLatin1(m_errorName));
    context->put(m_prototype, 0, esNames().name, &name);
    // The other kinds find message through their prototype chain.
    if (base) {
        const ESValue empty = ESContext::stringValue(QString());
        context->put(m_prototype, 0, esNames().message, &empty);
    }
    m_constructor = esDefineConstructor(context, m_errorName, 1, m_prototype, this, "Error");
    if (base)
        setUpExtras(context);
}

void ESNativeError::setUpExtras(ESContext *)
{
}

void ESNativeError::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    if (function->memberId != 0)
        esBadCall(context);
    argv[0] = esObjectValue(construct(context, function, argc, argv));
}

ESObjectRecord *ESNativeError::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    if (function->memberId != 0)
        esBadConstruct(context);
    // Each kind gives its objects the class errorClass; only m_prototype tells them apart.
    ESObjectRecord *error = context->newObject(m_prototype, context->errorClass);
    const ESValue message = esArgument(argc, argv, 0);
    // Without a message no own property is made, so the inherited one shows.
    if (!message.isUndefined())
        context->put(error, 0, esNames().message, &message);
    return error;
}
