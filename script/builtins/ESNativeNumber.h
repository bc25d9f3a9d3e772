#pragma once
// The class of Number wrapper objects.
#include "script/ESClass.h"

class ESNativeNumber : public ESClass
{
public:
    ESNativeNumber() : ESClass("Number") {}
    void setUp(ESContext *context);
};
