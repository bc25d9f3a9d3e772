#pragma once
// The class of Boolean wrapper objects: the Boolean constructor and its prototype's members.
#include "script/ESClass.h"

class ESNativeBoolean : public ESClass
{
public:
    ESNativeBoolean() : ESClass("Boolean") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;
};
