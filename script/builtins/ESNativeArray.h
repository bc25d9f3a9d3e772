#pragma once
// The class of Array objects: keeps "length" in step with the element names stored.
#include "script/ESClass.h"

class ESNativeArray : public ESClass
{
public:
    ESNativeArray() : ESClass("Array") {}
    void setUp(ESContext *context);
    void put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value) override;
};
