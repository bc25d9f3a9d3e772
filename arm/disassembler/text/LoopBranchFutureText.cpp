// Text of the low-overhead loops and branch future: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumb2LowOverheadLoop(uint32_t /*word*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2BranchFuture(uint32_t /*word*/)
{
    writeInstructionWord();
}
