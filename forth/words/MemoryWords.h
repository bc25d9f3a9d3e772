#pragma once
// The words that allot data space and read and write cells through data addresses; a character is
// one cell.
#include "ForthWord.h"

FORTH_WORD(PHere)
FORTH_WORD(PAllot)
// Reserves the cell before it pops the value, so a failed pop leaves the cell reserved.
FORTH_WORD(PComma)

#include <forth/core/PFusedOperation.h>

// The three words on one data address, each of which an address literal just before it may run
// with as one item. applyAt does what the word does to the stack with the address pushed when the
// cells it reads are integers and the stack holds what the word needs, and answers true; otherwise
// it answers false with nothing changed, and the literal and the word run apart. It never throws.
// Inline and defined beside fusedAfter, the one place that makes the fused items, so that it runs
// inside the fused item.
#define FORTH_ADDRESS_WORD(Class)                                                                                      \
    class Class : public pcode, public FusibleWord                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        void execute(ForthInterpreter &forth) override;                                                                \
        FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const override;                      \
        static inline bool applyAt(ForthStack &stack, PMemory &region, qint64 offset);                                 \
    };

FORTH_ADDRESS_WORD(PFetch)
FORTH_ADDRESS_WORD(PStore)
FORTH_ADDRESS_WORD(PPlusStore)
FORTH_WORD(PTwoStore)
FORTH_WORD(PTwoFetch)
FORTH_WORD(PChars)
FORTH_WORD(PCharPlus)
FORTH_UNIMPLEMENTED_WORD(PMove)
FORTH_UNIMPLEMENTED_WORD(PUnused)
