#pragma once
// AID values: hexadecimal byte strings of at most 16 bytes.
#include "HexValidator.h"

class AIDValidator : public HexValidator
{
public:
    explicit AIDValidator(QObject *parent) : HexValidator(parent, 16) {}
};
