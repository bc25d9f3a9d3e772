// Text of the Armv8.1-M scalar shifts and conditional selects: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumb2ScalarShiftConditionalSelect(
    uint32_t /*op*/, bool /*S*/, uint32_t /*Rn*/, uint32_t /*Rd*/, uint32_t /*imm3imm2*/,
    uint32_t /*type*/, uint32_t /*Rm*/, bool /*hw2bit15*/)
{
    writeInstructionWord();
}
