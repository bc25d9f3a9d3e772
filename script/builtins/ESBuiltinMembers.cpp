/*
 * Turns tables of names, lengths and ids into function objects on a holder, and constructors into
 * objects paired with their prototypes. The id stored with each function is what the owning
 * class's call method later switches on, so one native class serves many functions. The remaining
 * helpers cover construction through a plain call and the errors for ids that a class does not
 * handle.
 */
#include "ESBuiltinMembers.h"

#include "script/ESContext.h"
#include "script/ESMemberDescriptor.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

namespace {

// Adds the flag to whatever attributes the property has; an object without an own property of that
// name is left as it is.
void hide(ESObjectRecord *object, ESName *name)
{
    if (ESProperty *p = object->findOwn(name))
        p->attributes |= ESAttribute::DontEnum;
}

} // namespace

void esDefineMembers(ESContext *context, ESObjectRecord *holder, ESClass *esClass, const char *prefix,
                     const ESBuiltinMember *members, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const ESBuiltinMember &m = members[i];
        // The descriptor is given a pointer into this buffer, so it has to outlive the
        // newBuiltinFunction call below.
        const QByteArray qualified = QByteArray(prefix) + m.name;
        ESMemberDescriptor d;
        esDefineBuiltinMember(&d, m.name, qualified.constData(), m.length, 0, m.memberId, nullptr);
        context->newBuiltinFunction(holder, &d, context->functionPrototype, esClass);
    }
}

ESObjectRecord *esDefineConstructor(ESContext *context, const char *name, int length, ESObjectRecord *prototype,
                                    ESClass *esClass, const char *qualifiedName)
{
    ESMemberDescriptor d;
    esDefineBuiltinMember(&d, name, qualifiedName ? qualifiedName : name, length, 1, 0, nullptr);
    ESObjectRecord *constructor = context->newBuiltinConstructor(&d, prototype, esClass);
    // The constructor puts these two without asking to keep them out of for-in loops.
    hide(constructor, esNames().prototype);
    hide(prototype, esNames().constructor);
    return constructor;
}

void esPutNumber(ESContext *context, ESObjectRecord *object, uint32_t attributes, const char *name, double value)
{
    const ESValue v = esNumberValue(value);
    context->put(object, attributes, esInternName(QString::fromLatin1(name)), &v);
}

ESObjectRecord *esCallAndWrap(ESContext *context, ESObjectRecord *function, int argc, const ESValue *argv)
{
    // The call receives no receiver, and its result may be primitive: a Boolean constructor
    // answers true, which wrapPrimitive turns into an object. The payload is then read as an
    // object pointer without a look at the type.
    ESValue result;
    context->callWithArguments(function, nullptr, argc, argv, &result);
    context->wrapPrimitive(&result);
    return result.object;
}

void esBadCall(ESContext *context)
{
    context->throwPlainError(QStringLiteral("bad signature in builtin call"));
}

void esBadConstruct(ESContext *context)
{
    context->throwPlainError(QStringLiteral("bad signature in builtin construct"));
}
