// Text of the MVE vector data processing, reductions and predication: the instruction-form
// operations of ARMInstructionSetDisassembler for this class. The predication forms (VPT,
// VCMP, VPST, VPNOT) are written; words of the other forms still keep their bytes exact as
// the raw directive.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

#include <cstring>

using namespace ARMBitFields;

bool ARMInstructionSetDisassembler::writeMvePredication(uint32_t word)
{
    if (bits(word, 31, 29) != 7 || bits(word, 27, 23) != 0x1C || !bit(word, 16)
        || bits(word, 11, 8) != 15)
        return false;
    bool U = bit(word, 28), scalar = bit(word, 6);
    uint32_t size = bits(word, 21, 20), Rm = bits(word, 3, 0);
    bool floating = size == 3;
    if (!floating && !U)
        return false;
    uint32_t mask = bit(word, 22) << 3 | bits(word, 15, 13);
    if (floating && scalar && Rm == 13) {
        if (!U)
            thumb2Undefined();
        else if (mask == 0)
            writeMnemonic("vpnot", false);
        else if (bit(word, 12))
            thumb2Undefined();
        else
            writeVptMnemonic("vpst", mask);
        return true;
    }
    if (!scalar && bit(word, 6))
        return false;
    uint32_t code = bit(word, 12) << 2 | bit(word, 7) << 1 | bit(word, scalar ? 5 : 0);
    static const char *const conditions[8] = {"eq", "cs", "ne", "hi", "ge", "gt", "lt", "le"};
    bool unsigned_ = code == 1 || code == 3;
    if (floating && unsigned_ && !scalar)
        return false;
    static const char *const sizes[3] = {"8", "16", "32"};
    const char *type = floating  ? (U ? ".f16" : ".f32")
        : code == 0 || code == 2 ? ".i"
        : unsigned_              ? ".u"
                                 : ".s";
    // VCMP takes an IT condition after its type (vcmp.i8ne), so the type is part of its
    // mnemonic; VPT never takes one.
    char mnemonic[12] = "vcmp";
    std::strcat(mnemonic, type);
    if (!floating)
        std::strcat(mnemonic, sizes[size]);
    if (mask) {
        writeVptMnemonic("vpt", mask);
        writeText(mnemonic + 4);
    } else {
        writeMnemonic(mnemonic, false);
    }
    writeChar(' ');
    writeText(floating && unsigned_ ? "??" : conditions[code]);
    writeText(", ");
    writeQuadRegister(bits(word, 19, 17));
    writeText(", ");
    if (!scalar)
        writeQuadRegister(bit(word, 5) << 3 | bits(word, 3, 1));
    else if (Rm == 15)
        writeText("zr");
    else
        writeRegister(Rm);
    return true;
}

void ARMInstructionSetDisassembler::mveDataProcessing(uint32_t word)
{
    if (!writeMvePredication(word))
        writeInstructionWord();
}
