#pragma once
// The class of function objects and of Function.prototype: the Function constructor, which
// compiles its arguments into a new function, and Function.prototype.toString.
#include "script/ESClass.h"

class ESNativeFunction : public ESClass
{
public:
    ESNativeFunction() : ESClass("Function") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;
};
