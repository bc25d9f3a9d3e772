// Text of the MVE loads and stores: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::mveLoadStore(uint32_t /*word*/)
{
    writeInstructionWord();
}
