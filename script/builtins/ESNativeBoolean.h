#pragma once
// The class of Boolean wrapper objects.
#include "script/ESClass.h"

class ESNativeBoolean : public ESClass
{
public:
    ESNativeBoolean() : ESClass("Boolean") {}
    void setUp(ESContext *context);
};
