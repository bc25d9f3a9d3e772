// Text of the Armv8.1-M control forms: the VPT block opener with its then/else letters, the
// low-overhead loops with the tail predicate VCTP, and the branch-future instructions.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

namespace {

const char *branchCondition(uint32_t fcond)
{
    return fcond >= 14 ? "??" : ARMInstructionSetDisassembler::conditionName(fcond);
}

} // namespace

void ARMInstructionSetDisassembler::writeVptMnemonic(const char *text, uint32_t mask)
{
    mask &= 15;
    // The lowest set bit ends the mask: 1010 in binary has it at bit 1, so the block holds 3
    // instructions.
    int length = mask & 1 ? 4 : mask & 2 ? 3 : mask & 4 ? 2 : 1;
    writeText(text);
    bool then = true;
    vptThen[length - 1] = then;
    for (int i = 1; i < length; ++i) {
        // A set bit flips the previous letter rather than meaning else: 1010 writes ee and 1110
        // writes et. vptThen is filled from the back, the first instruction at length - 1 and the
        // last at 0.
        if (mask >> (4 - i) & 1)
            then = !then;
        writeChar(then ? 't' : 'e');
        vptThen[length - 1 - i] = then;
    }
    vptCount = length;
}

void ARMInstructionSetDisassembler::thumb2LowOverheadLoop(uint32_t word)
{
    static const char *const sized[3][4] = {{"dlstp.8", "dlstp.16", "dlstp.32", "dlstp.64"},
        {"vctp.8", "vctp.16", "vctp.32", "vctp.64"},
        {"wlstp.8", "wlstp.16", "wlstp.32", "wlstp.64"}};
    uint32_t a = bits(word, 22, 20), Rn = bits(word, 19, 16), size = bits(word, 21, 20);
    bool bit13 = bit(word, 13), bit11 = bit(word, 11);
    // Bit 11 supplies bit 1 of the offset, below the main field: a field of 3 with bit 11 set
    // gives 14.
    uint32_t imm = bits(word, 10, 1) << 2 | bit(word, 11) << 1;
    uint32_t P = instructionAddress + 2;
    const char *mnemonic;
    int operands; // 0 none, 1 target, 2 lr and target, 3 lr and Rn, 4 Rn, 5 lr, Rn and target
    bool forward = true;
    // This must precede the lctp test, which also has Rn = 15 and would take loop ends as well.
    // Loop ends branch backwards, so imm is subtracted.
    if (a <= 3 && Rn == 15 && !bit13) {
        mnemonic = a == 1 ? "letp" : "le";
        operands = a >= 2 ? 1 : 2;
        forward = false;
    } else if (a >= 4) {
        mnemonic = bit13 ? "dls" : "wls";
        operands = bit13 ? 3 : 5;
    } else if (Rn == 15) {
        mnemonic = "lctp";
        operands = 0;
    } else if (bit13) {
        mnemonic = sized[bit11][size];
        operands = bit11 ? 4 : 3;
    } else {
        mnemonic = sized[2][size];
        operands = 5;
    }
    writeMnemonic(mnemonic, false);
    if (operands == 0)
        return;
    writeChar(' ');
    if (operands != 1 && operands != 4)
        writeText("lr, ");
    if (operands >= 3) {
        writeRegister(Rn);
        if (operands != 5)
            return;
        writeText(", ");
    }
    branchTarget = forward ? P + imm : P - imm;
    writeBranchTarget();
}

void ARMInstructionSetDisassembler::thumb2BranchFuture(uint32_t word)
{
    uint32_t P = instructionAddress + 2;
    uint32_t branchPoint = P + 2 * bits(word, 26, 23);
    uint32_t low = bits(word, 10, 1) << 2 | bit(word, 11) << 1;
    uint32_t narrow = bit(word, 16) << 12 | low;
    // BF has a 17-bit offset (bits 20..16 on top); BFL's reaches 19 bits (bits 22..16).
    uint32_t label = P + (bits(word, 20, 16) << 12 | low | (bit(word, 20) ? 0xFFFE0000u : 0)) + 1;
    uint32_t longLabel
        = P + (bits(word, 22, 16) << 12 | low | (bit(word, 22) ? 0xFFF80000u : 0)) + 1;
    uint32_t a = bits(word, 22, 20);
    bool bit13 = bit(word, 13);
    auto writeTarget = [this](uint32_t target) {
        branchTarget = target;
        writeBranchTarget();
    };
    if (bit13 && bits(word, 22, 21) == 2) {
        writeMnemonic("bf", false);
    } else if (bit13 && (a == 6 || a == 7)) {
        writeMnemonic(a == 6 ? "bfx" : "bflx", false);
        writeChar(' ');
        writeTarget(branchPoint);
        writeText(", ");
        writeRegister(bits(word, 19, 16));
        return;
    } else if (bit13) {
        writeMnemonic("bfcsel", false);
        writeChar(' ');
        writeTarget(branchPoint);
        writeText(", ");
        // narrow has 13 bits with bit 16 as its sign: 0x1FFE extends to -2, so the target is P -
        // 1.
        writeTarget(P + (narrow | (bit(word, 16) ? 0xFFFFE000u : 0)) + 1);
        writeText(", ");
        // The fall-through point lies 4 or 2 bytes past the branch point by bit 17, plus the same
        // 1 the labels carry.
        writeTarget(branchPoint + (bit(word, 17) ? 5 : 3));
        writeText(", ");
        writeText(branchCondition(bits(word, 21, 18)));
        return;
    } else {
        writeMnemonic("bfl", false);
        label = longLabel;
    }
    writeChar(' ');
    writeTarget(branchPoint);
    writeText(", ");
    writeTarget(label);
}
