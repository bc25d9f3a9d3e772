#pragma once
// The words that allot data space and read and write cells through data addresses; a character is
// one cell.
#include "ForthWord.h"

class PHere : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PAllot : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Reserves the cell before it pops the value, so a failed pop leaves the cell reserved.
class PComma : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

#include <forth/core/PFusedOperation.h>

// The three words on one data address, each of which an address literal just before it may run
// with as one item. applyAt does what the word does to the stack with the address pushed when the
// cells it reads are integers and the stack holds what the word needs, and answers true; otherwise
// it answers false with nothing changed, and the literal and the word run apart. It never throws.
// Inline and defined beside fusedAfter, the one place that makes the fused items, so that it runs
// inside the fused item.
class PFetch : public pcode, public FusibleWord
{
public:
    void execute(ForthInterpreter &forth) override;
    FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;
    static inline bool applyAt(ForthStack &stack, PMemory &region, qint64 offset);
};

class PStore : public pcode, public FusibleWord
{
public:
    void execute(ForthInterpreter &forth) override;
    FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;
    static inline bool applyAt(ForthStack &stack, PMemory &region, qint64 offset);
};

class PPlusStore : public pcode, public FusibleWord
{
public:
    void execute(ForthInterpreter &forth) override;
    FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;
    static inline bool applyAt(ForthStack &stack, PMemory &region, qint64 offset);
};

class PTwoStore : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTwoFetch : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PChars : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PCharPlus : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PMove : public UnimplementedWord
{
};

class PUnused : public UnimplementedWord
{
};

