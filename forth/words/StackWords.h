/*
 * Declares the stack words as pcode subclasses that the interpreter runs through execute. The
 * classes add no fields, so what a word changes lies in the ForthInterpreter it is handed. In the
 * stack effects below the top cell is the rightmost one.
 */
#pragma once
// The words that rearrange the data stack and move cells to and from the return stack. Cells move
// whole, whatever their kind; a word pops all its inputs before it pushes.
#include "ForthWord.h"

class PDrop : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoDrop : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDup : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoDup : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// ( x1 x2 -- x2 x1 ), whatever the kinds of the two cells.
class PSwap : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoSwap : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class POver : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoOver : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// ( x1 x2 -- x2 ).
class PNip : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// ( x1 x2 -- x2 x1 x2 ).
class PTuck : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRot : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Undoes ROT: ( x1 x2 x3 -- x3 x1 x2 ).
class PMinusRot : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Index 0 copies the cell just beneath the index, as DUP would; index 1 copies the one OVER would.
class PPick : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRoll : public UnimplementedWord
{
};

// Leaves one cell when the top is integer 0 and two when it differs from it.
class PQuestionDup : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDepth : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PToR : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRFrom : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRFetch : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoToR : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Gives back in the same order a pair that PTwoToR put away.
class PTwoRFrom : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoRFetch : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};
