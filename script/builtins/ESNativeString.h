#pragma once
// The class of String wrapper objects.
#include "script/ESClass.h"

class ESNativeString : public ESClass
{
public:
    ESNativeString() : ESClass("String") {}
    void setUp(ESContext *context);
};
