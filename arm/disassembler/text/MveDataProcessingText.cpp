// Text of the MVE vector data processing, reductions and predication: the instruction-form
// operations of ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::mveDataProcessing(uint32_t /*word*/)
{
    writeInstructionWord();
}
