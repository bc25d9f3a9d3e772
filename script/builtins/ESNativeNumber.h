#pragma once
// The class of Number wrapper objects: the Number constructor with its constants and the members
// of Number.prototype.
#include "script/ESClass.h"

class ESNativeNumber : public ESClass
{
public:
    ESNativeNumber() : ESClass("Number") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;
};
