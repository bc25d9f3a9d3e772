#pragma once
// The class of Array objects: the Array constructor and members, and the rule that keeps
// "length" in step with the element names stored.
#include "script/ESClass.h"

class QString;

class ESNativeArray : public ESClass
{
public:
    ESNativeArray() : ESClass("Array") {}
    void setUp(ESContext *context);
    void put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

    // The elements joined with the separator; null gives the empty text, undefined its name.
    static QString joinForToString(ESContext *context, ESObjectRecord *array, const QString &separator);
    // Stores the element, or deletes it when the value is undefined.
    static void putElement(ESContext *context, ESObjectRecord *object, unsigned index, const ESValue &value);
};
