// Text of the Advanced SIMD element and structure loads and stores: the instruction-form operations
// of ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep their bytes
// exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::simdLoadStore(uint32_t /*bits23to0*/)
{
    writeInstructionWord();
}
