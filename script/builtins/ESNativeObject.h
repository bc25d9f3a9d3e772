#pragma once
// The class of plain objects and of Object.prototype: the Object constructor and the members
// every object inherits.
#include "script/ESClass.h"

class ESNativeObject : public ESClass
{
public:
    ESNativeObject() : ESClass("Object") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;
};
