#pragma once
// The class of the Math functions; the Math object itself is a plain object holding them and
// the mathematical constants.
#include "script/ESClass.h"

class ESNativeMath : public ESClass
{
public:
    ESNativeMath() : ESClass("Math") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

    // The pairwise maximum and minimum of max and min: NaN wins, and +0 is above -0.
    static double maxOf(double a, double b);
    static double minOf(double a, double b);
};
