#pragma once
// A word that does nothing when run: it marks a place in a code list, and is the base of dictionary
// entries and data regions, which carry the word flags.
#include "pcode.h"

class PLabel : public pcode
{
public:
    enum Flag : qint32 { Primitive = 1, Immediate = 2 };

    using pcode::pcode;
    void execute(ForthInterpreter &) override {}

    bool isImmediate() const { return flags & Immediate; }

    // Where compiled items keep their operand; a label leaves it 0.
    qint32 operand = 0;
    qint32 flags = 0;
};
