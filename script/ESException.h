#pragma once
// A script exception: carries the thrown value out of the machine.
#include "ESValue.h"

class ESException
{
public:
    explicit ESException(const ESValue &value) : value(value) {}
    ESValue value;
};
