#pragma once
// The class of function objects and of Function.prototype.
#include "script/ESClass.h"

class ESNativeFunction : public ESClass
{
public:
    ESNativeFunction() : ESClass("Function") {}
    void setUp(ESContext *context);
};
