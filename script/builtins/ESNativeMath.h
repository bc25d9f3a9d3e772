#pragma once
// The class of the Math object.
#include "script/ESClass.h"

class ESNativeMath : public ESClass
{
public:
    ESNativeMath() : ESClass("Math") {}
    void setUp(ESContext *context);
};
