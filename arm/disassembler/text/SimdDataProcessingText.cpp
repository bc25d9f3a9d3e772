// Text of the Advanced SIMD data processing: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::simdDataProcessing(bool /*U*/, uint32_t /*bits23to0*/)
{
    writeInstructionWord();
}
