#pragma once
// Branches, loops and CASE: the immediate words that compile them, keeping their pending labels on
// the control stack, and the items they compile, which keep running loops on the loop stack.
#include "ControlEntries.h"
#include "ForthWord.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/core/PBranch.h>

class PIf : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PElse : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PThen : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PAhead : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBegin : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PAgain : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PUntil : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PWhile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRepeat : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDo : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PQuestionDo : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PLoop : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PPlusLoop : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PI : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PJ : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PLeave : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PCase : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class POf : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PEndOf : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PEndCase : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// The loop items hold the loop's entry (its exit label is where ?DO skips to).
class PLoopItem : public pcode
{
public:
    explicit PLoopItem(std::shared_ptr<CSDoSys> loop) : loop(std::move(loop)) {}
    std::shared_ptr<CSDoSys> loop;
};

// Starts a loop: pops the index, then the limit, and enters the body once.
class PDoRun : public PLoopItem
{
public:
    using PLoopItem::PLoopItem;
    void execute(ForthInterpreter &forth) override;
};

// As DO, but goes straight to the loop's exit when index and limit are equal.
class PQuestionDoRun : public PDoRun
{
public:
    using PDoRun::PDoRun;
    void execute(ForthInterpreter &forth) override;
};

class PLoopRun : public PLoopItem
{
public:
    using PLoopItem::PLoopItem;
    void execute(ForthInterpreter &forth) override;
};

class PPlusLoopRun : public PLoopItem
{
public:
    using PLoopItem::PLoopItem;
    void execute(ForthInterpreter &forth) override;
};

class PIRun : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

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
class PJRun : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// LEAVE's jump: drops the innermost loop, then goes to the loop's exit.
class PLeaveRun : public PBranch
{
public:
    using PBranch::PBranch;
    void execute(ForthInterpreter &forth) override;
};

// An OF clause's test: on a match both cells are consumed and the clause runs, otherwise the
// selector stays and the clause is skipped.
class POfBranch : public PBranch
{
public:
    using PBranch::PBranch;
    void execute(ForthInterpreter &forth) override;
};

