// Text of the floating-point data processing: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::vfpDataProcessing(uint32_t /*word*/)
{
    writeInstructionWord();
}
