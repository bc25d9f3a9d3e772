// The low-overhead-loop branches of Armv8.1-M, and the vector groups the engines refuse: Advanced
// SIMD and the tail-predicated loop forms stop the run, as no vector register file is modelled.
#include "ARMInstructionSetSimulator.h"

void ARMInstructionSetSimulator::simdDataProcessing(bool, uint32_t)
{
    // The M profile has no Advanced SIMD: there this space holds MVE, refused as an absent
    // coprocessor once the access check has passed.
    if (isMProfile()) {
        if (checkFloatingPointAccess())
            dataOperation(0, 0, 0, 15, 0, 0);
        return;
    }
    notImplemented("AdvancedSIMD Data Processing");
}
void ARMInstructionSetSimulator::simdFloatingPointMultiplyAccumulate(uint32_t) { notImplemented("AdvancedSIMDFPMAC"); }
void ARMInstructionSetSimulator::simdLoadStore(uint32_t) { notImplemented("AdvancedSIMD Element or Structure Load/Store"); }
void ARMInstructionSetSimulator::simdExtension(uint32_t) { notImplemented("VectorComplexArithmetic"); }

void ARMInstructionSetSimulator::thumb2LowOverheadLoop(uint32_t word)
{
    static const char *const tailPredicated[3][4] = {{"wlstp.8", "wlstp.16", "wlstp.32", "wlstp.64"},
                                                     {"vctp.8", "vctp.16", "vctp.32", "vctp.64"},
                                                     {"dlstp.8", "dlstp.16", "dlstp.32", "dlstp.64"}};
    const uint32_t size = (word >> 20) & 3, n = (word >> 16) & 15;
    const bool b22 = (word >> 22) & 1, b13 = (word >> 13) & 1, b11 = (word >> 11) & 1;
    const uint32_t offset = ((word >> 1) & 0x3FF) * 4 + (b11 ? 2 : 0);
    const uint32_t pc = readRegister(15);
    if (b22) {
        const uint32_t count = readRegister(int(n));
        if (b13 || count != 0)
            writeRegister(14, count);
        else
            writeRegister(15, pc + offset);
        return;
    }
    if (n != 15) {
        notImplemented(tailPredicated[!b13 ? 0 : b11 ? 1 : 2][size]);
        return;
    }
    if (b13) {
        notImplemented("lctp");
        return;
    }
    if (size >= 2) {
        writeRegister(15, pc - offset);
        return;
    }
    // The last pass (a count at or below the decrement, zero included) leaves LR as it is.
    const uint32_t count = readRegister(14), decrement = size == 1 ? loopElementCount() : 1;
    if (count <= decrement)
        return;
    writeRegister(14, count - decrement);
    writeRegister(15, pc - offset);
}
