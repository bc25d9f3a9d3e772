// Text of the Advanced SIMD element and structure loads and stores VLD1 to VLD4 and VST1 to
// VST4: multiple structures, one lane and all lanes, with their address writer. Encodings
// without a mnemonic keep their bytes as the raw directive.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

// Decodes vector structure transfers in three branches, chosen by bit 23 and the type field: whole
// registers, one lane, or one element copied to all lanes. Each branch settles the register count,
// step, alignment and suffix and writes its own mnemonic; a common tail then writes the type, the
// register list and the address. Rejected encodings return before the mnemonic, so the raw word
// stands alone. In the address, Rm 15 means no writeback, 13 a "!" and other values a register
// added afterwards.
void ARMInstructionSetDisassembler::writeSimdAddress(uint32_t Rn, uint32_t alignment, uint32_t Rm)
{
    writeChar('[');
    writeRegister(Rn);
    if (alignment) {
        writeText(" :");
        writeDecimal(alignment);
    }
    if (Rm == 15) {
        writeChar(']');
    } else if (Rm == 13) {
        writeText("]!");
    } else {
        writeText("], ");
        writeRegister(Rm);
    }
}

void ARMInstructionSetDisassembler::simdLoadStore(uint32_t bits23to0)
{
    uint32_t w = bits23to0;
    bool L = bit(w, 21);
    uint32_t d = bit(w, 22) * 16 + bits(w, 15, 12), type = bits(w, 11, 8), Rn = bits(w, 19, 16),
             Rm = bits(w, 3, 0), size = bits(w, 7, 6);
    static const char *const sizes[4] = {".8", ".16", ".32", ".64"};
    uint32_t count, step = 1, alignment = 0;
    const char *suffix;
    // "[]" after each register of the all-lanes forms; -1 for none, else the lane index.
    int lane = -1;
    bool allLanes = false;
    if (!bit(w, 23)) {
        // The three tables share the type index: type 9 is a two-element structure in two
        // registers, two apart.
        static const uint8_t structures[11] = {4, 4, 1, 2, 3, 3, 1, 1, 2, 2, 1};
        static const uint8_t counts[11] = {4, 4, 4, 4, 3, 3, 3, 1, 2, 2, 2};
        static const uint8_t steps[11] = {1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1};
        // 64-bit elements exist only for the single-element structures, where there is nothing to
        // interleave.
        if (type > 10 || (size == 3 && structures[type] != 1))
            return writeInstructionWord();
        count = counts[type], step = steps[type];
        // Alignment is in bits and doubles with the field: 1, 2 and 3 give 64, 128 and 256, and 0
        // writes none.
        alignment = bits(w, 5, 4) ? 32u << bits(w, 5, 4) : 0;
        suffix = sizes[size];
        char root[5] = {'v', 's', 't', char('0' + structures[type]), 0};
        if (L)
            root[1] = 'l', root[2] = 'd';
        writeMnemonic(root, false);
    } else if (type < 12) {
        uint32_t laneSize = type >> 2, ia = bits(w, 7, 4);
        count = (type & 3) + 1;
        // The lane index sits above the size-dependent low bits of ia, which hold spacing and
        // alignment. With 16-bit lanes, ia 10 and two registers, this is lane 2 with a step of 2.
        lane = static_cast<int>(ia >> (laneSize + 1));
        if (laneSize == 1 && count > 1 && (ia & 2))
            step = 2;
        if (laneSize == 2 && count > 1 && (ia & 4))
            step = 2;
        // Indexed by register count minus one; a zero entry means that count takes no alignment.
        static const uint32_t byteAlign[4] = {0, 16, 0, 32};
        static const uint32_t halfAlign[4] = {16, 32, 0, 64};
        if (laneSize == 0)
            alignment = (ia & 1) ? byteAlign[count - 1] : 0;
        else if (laneSize == 1)
            alignment = (ia & 1) ? halfAlign[count - 1] : 0;
        else if (count == 1)
            alignment = (ia & 3) ? 32 : 0;
        else if (count == 2)
            alignment = (ia & 1) ? 64 : 0;
        else if (count == 4)
            alignment = (ia & 3) == 1 ? 64 : (ia & 3) == 2 ? 128 : 0;
        suffix = sizes[laneSize];
        char root[5] = {'v', L ? 'l' : 's', L ? 'd' : 't', char('0' + count), 0};
        writeMnemonic(root, false);
    } else {
        count = type - 11;
        bool T = bit(w, 5), a = bit(w, 4);
        if (size == 3 && count != 4)
            return writeInstructionWord();
        allLanes = true;
        // For a single element T asks for a second register; for larger structures it doubles the
        // step instead.
        uint32_t registers = count == 1 ? (T ? 2 : 1) : count;
        step = count == 1 ? 1 : T ? 2 : 1;
        static const uint32_t aligns[4][4]
            = {{0, 16, 32, 0}, {16, 32, 64, 0}, {0, 0, 0, 0}, {32, 64, 64, 128}};
        alignment = a ? aligns[count - 1][size] : 0;
        // Size 3 passes the check above only for four registers, where it still means 32-bit
        // elements but with 128-bit alignment.
        suffix = size == 3 ? ".32" : sizes[size];
        char root[5] = {'v', 'l', 'd', char('0' + count), 0};
        writeMnemonic(root, false);
        // Replaced only now, since the digit in the mnemonic needed the structure count: a vld1
        // may list two registers.
        count = registers;
    }
    writeText(suffix);
    writeText(" { ");
    for (uint32_t k = 0; k < count; ++k) {
        if (k)
            writeText(", ");
        writeDoubleRegister(d + k * step);
        if (allLanes) {
            writeText("[]");
        } else if (lane >= 0) {
            writeChar('[');
            writeDecimal(static_cast<uint32_t>(lane));
            writeChar(']');
        }
    }
    writeText(" }, ");
    writeSimdAddress(Rn, alignment, Rm);
}
