#pragma once
// The compiled items that move the interpreter's place in a code list: jumps to a label, and the
// item POSTPONE leaves behind.
#include "pcode.h"

class PCFA;
class PLabel;

class PBranch : public pcode
{
public:
    explicit PBranch(PLabel *target) : target(target) {}
    void execute(ForthInterpreter &forth) override;

    PLabel *target;
};

// Jumps when the popped flag is 0; the flag must be an integer.
class PZBranch : public PBranch
{
public:
    using PBranch::PBranch;
    void execute(ForthInterpreter &forth) override;
};

// Does, when run, what its word would do at compile time: runs it when it is immediate (read each
// time), else compiles a call to it into the open definition.
class PPostponeRun : public pcode
{
public:
    explicit PPostponeRun(PCFA *target) : target(target) {}
    void execute(ForthInterpreter &forth) override;

    PCFA *target;
};
