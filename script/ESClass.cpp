/*
 * Supplies the default behaviour of script objects: reads follow the prototype chain, writes stay
 * on the object itself, and the remaining operations refuse or give an empty result. Installing
 * puts a plain object on the global object under a name.
 */
#include "ESClass.h"

#include "ESContext.h"
#include "ESName.h"
#include "ESObjectRecord.h"

ESClass::~ESClass() = default;

ESValue ESClass::get(ESContext *, ESObjectRecord *object, ESName *name)
{
    // The nearest object wins, so an own property hides one of the prototype.
    for (ESObjectRecord *o = object; o; o = o->prototype)
        if (ESProperty *p = o->findOwn(name))
            return p->value;
    return ESValue();
}

void ESClass::put(ESContext *, ESObjectRecord *object, ESName *name, const ESValue *value)
{
    if (ESProperty *p = object->findOwn(name)) {
        // A write to a read-only property is dropped silently, without adding a second one.
        if (!(p->attributes & ESAttribute::ReadOnly))
            p->value = *value;
        return;
    }
    object->append(name, 0, *value);
}

bool ESClass::canPut(ESContext *, ESObjectRecord *, ESName *)
{
    return false;
}

bool ESClass::hasProperty(ESContext *, ESObjectRecord *, ESName *)
{
    return false;
}

bool ESClass::deleteProperty(ESContext *, ESObjectRecord *, ESName *)
{
    return false;
}

void ESClass::defaultValue(ESContext *, ESObjectRecord *, int, ESValue *result)
{
    *result = ESValue();
}

void ESClass::call(ESContext *, ESObjectRecord *, ESObjectRecord *, int, ESValue *argv)
{
    // The first argument slot doubles as the result, so argv needs room for one value.
    argv[0] = ESValue();
}

ESObjectRecord *ESClass::construct(ESContext *, ESObjectRecord *, int, ESValue *)
{
    return nullptr;
}

ESObjectRecord *ESClass::install(ESContext *context)
{
    return installNamed(context, m_className);
}

ESObjectRecord *ESClass::installNamed(ESContext *context, const char *name)
{
    ESObjectRecord *holder = context->newPlainObject();
    ESValue v = esObjectValue(holder);
    context->put(context->globalObject, 0, esInternName(QString::fromLatin1(name)), &v);
    return holder;
}
