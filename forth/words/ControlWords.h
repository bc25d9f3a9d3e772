#pragma once
// Branches, loops and CASE: the immediate words that compile them, keeping their pending labels on
// the control stack, and the items they compile, which keep running loops on the loop stack.
#include "ControlEntries.h"
#include "ForthWord.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/core/PBranch.h>

FORTH_WORD(PIf)
FORTH_WORD(PElse)
FORTH_WORD(PThen)
FORTH_WORD(PAhead)
FORTH_WORD(PBegin)
FORTH_WORD(PAgain)
FORTH_WORD(PUntil)
FORTH_WORD(PWhile)
FORTH_WORD(PRepeat)
FORTH_WORD(PDo)
FORTH_WORD(PQuestionDo)
FORTH_WORD(PLoop)
FORTH_WORD(PPlusLoop)
FORTH_WORD(PI)
FORTH_WORD(PJ)
FORTH_WORD(PLeave)
FORTH_WORD(PCase)
FORTH_WORD(POf)
FORTH_WORD(PEndOf)
FORTH_WORD(PEndCase)

// The loop items hold the loop's entry (its exit label is where ?DO skips to).
class PLoopItem : public pcode
{
public:
    explicit PLoopItem(std::shared_ptr<CSDoSys> loop) : loop(std::move(loop)) {}
    std::shared_ptr<CSDoSys> loop;
};

// An item with its base's operand and behaviour of its own.
#define FORTH_OPERAND_ITEM(Class, Base)                                                                                   \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        void execute(ForthInterpreter &forth) override;                                                                \
    };

// Starts a loop: pops the index, then the limit, and enters the body once.
FORTH_OPERAND_ITEM(PDoRun, PLoopItem)
// As DO, but goes straight to the loop's exit when index and limit are equal.
FORTH_OPERAND_ITEM(PQuestionDoRun, PDoRun)
FORTH_OPERAND_ITEM(PLoopRun, PLoopItem)
FORTH_OPERAND_ITEM(PPlusLoopRun, PLoopItem)

FORTH_WORD(PIRun)

// The innermost loop's index, which I pushes, for I run as one item with the word after it; none
// outside a loop, where I runs as itself.
struct IndexOperand {
    bool get(ForthInterpreter &forth, qint64 &value) const
    {
        if (forth.loopStack.empty())
            return false;
        value = forth.loopStack.back().index;
        return true;
    }
};
FORTH_WORD(PJRun)

// LEAVE's jump: drops the innermost loop, then goes to the loop's exit.
FORTH_OPERAND_ITEM(PLeaveRun, PBranch)
// An OF clause's test: on a match both cells are consumed and the clause runs, otherwise the
// selector stays and the clause is skipped.
FORTH_OPERAND_ITEM(POfBranch, PBranch)
