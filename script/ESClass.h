#pragma once
// The behaviour of a kind of script object; built-in and host classes derive from it and
// override the operations they need.
#include "ESValue.h"

class ESContext;

class ESClass
{
public:
    explicit ESClass(const char *className) : m_className(className) {}
    virtual ~ESClass();

    virtual ESValue get(ESContext *context, ESObjectRecord *object, ESName *name);
    virtual void put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value);
    virtual bool canPut(ESContext *context, ESObjectRecord *object, ESName *name);
    virtual bool hasProperty(ESContext *context, ESObjectRecord *object, ESName *name);
    virtual bool deleteProperty(ESContext *context, ESObjectRecord *object, ESName *name);
    virtual void defaultValue(ESContext *context, ESObjectRecord *object, int hint, ESValue *result);
    // The result goes to argv[0]; argv has at least max(argc, length) slots and argv[0] always exists.
    virtual void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                      ESValue *argv);
    virtual ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv);
    virtual ESObjectRecord *install(ESContext *context);

    const char *className() const { return m_className; }
    // Makes a plain object and binds it in the global object under the name.
    ESObjectRecord *installNamed(ESContext *context, const char *name);

private:
    const char *m_className;
};

// The class of activation objects, which hold a function's parameters and locals by name.
class ESActivation : public ESClass
{
public:
    ESActivation() : ESClass("activation") {}
};
