#pragma once
// The outcome of evaluating one source text.
#include "ESValue.h"

#include <QString>

struct ESCompletion
{
    enum Status : int32_t { Normal = 0, Thrown = 4 };
    int32_t status = Normal;
    ESValue value; // the program's result, or the thrown value
    QString text;  // always left empty by evaluate
};
