#pragma once
// The class of Date objects.
#include "script/ESClass.h"

class ESNativeDate : public ESClass
{
public:
    ESNativeDate() : ESClass("Date") {}
    void setUp(ESContext *context);
};
