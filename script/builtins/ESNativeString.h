#pragma once
// The class of String wrapper objects: the String constructor, String.fromCharCode and the text
// members of String.prototype; "length" reads the text's length and ignores puts.
#include "script/ESClass.h"

class ESNativeString : public ESClass
{
public:
    ESNativeString() : ESClass("String") {}
    void setUp(ESContext *context);
    ESValue get(ESContext *context, ESObjectRecord *object, ESName *name) override;
    void put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;
};

// A double as a signed 32-bit position: infinities and values beyond the range saturate, others
// are truncated toward zero.
int esClampToInt(double x);
