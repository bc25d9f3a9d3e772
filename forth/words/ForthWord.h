#pragma once
// The base of the words the dialect names without providing them.
#include <forth/core/pcode.h>

// A word the dialect names but does not provide: it throws -267 without touching the stack.
class UnimplementedWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

