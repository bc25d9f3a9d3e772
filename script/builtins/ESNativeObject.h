#pragma once
// The class of plain objects and of Object.prototype.
#include "script/ESClass.h"

class ESNativeObject : public ESClass
{
public:
    ESNativeObject() : ESClass("Object") {}
    void setUp(ESContext *context);
};
