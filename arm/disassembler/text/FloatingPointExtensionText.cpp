// Text of the Armv8 floating-point and vector extension forms: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::simdExtension(uint32_t /*word*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::vfpExtension(uint32_t /*word*/)
{
    writeInstructionWord();
}
