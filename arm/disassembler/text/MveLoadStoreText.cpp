// Text of the MVE loads and stores: contiguous, widening and narrowing, gathers and
// scatters, vector-base, interleaving and the system-register loads and stores.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

void ARMInstructionSetDisassembler::writeMveAddress(
    uint32_t word, uint32_t base, bool vectorBase, uint32_t scale)
{
    bool P = bit(word, 24), A = bit(word, 23), W = bit(word, 21);
    uint32_t imm7 = bits(word, 6, 0);
    writeText(", [");
    if (vectorBase)
        writeQuadRegister(base);
    else
        writeRegister(base);
    bool offset = imm7 != 0 || (W && !vectorBase);
    if (P && offset) {
        writeText(A ? ", #" : ", #-");
        writeDecimal(imm7 * scale);
    }
    writeText(P && W ? "]!" : "]");
    if (!P && offset) {
        writeText(A ? ", #" : ", #-");
        writeDecimal(imm7 * scale);
    }
}

void ARMInstructionSetDisassembler::mveLoadStore(uint32_t word)
{
    bool T = bit(word, 28), P = bit(word, 24), A = bit(word, 23), D = bit(word, 22),
         W = bit(word, 21), L = bit(word, 20);
    uint32_t Rn = bits(word, 19, 16), Qd = bits(word, 15, 13), size = bits(word, 8, 7);
    const char *mnemonic = nullptr;
    if (bit(word, 12)) {
        if (!T) {
            static const char *const names[2][3]
                = {{"vstrb.8", "vstrh.16", "vstrw.32"}, {"vldrb.8", "vldrh.16", "vldrw.32"}};
            // Without pre-index or write-back there is no instruction (and no closed operand).
            if (size == 3 || (!P && !W))
                return thumb2Undefined();
            writeMnemonic(names[L][size], false);
            writeChar(' ');
            writeQuadRegister(Qd);
            writeMveAddress(word, Rn, false, 1u << size);
        } else if (P) {
            bool doubles = size >> 1;
            writeMnemonic(
                doubles ? (L ? "vldrd.u64" : "vstrd.u64") : (L ? "vldrw.u32" : "vstrw.u32"), false);
            writeChar(' ');
            writeQuadRegister(Qd);
            writeMveAddress(word, Rn >> 1, true, doubles ? 8 : 4);
        } else {
            if (size == 3 || !A)
                return thumb2Undefined();
            static const char *const two[2][2] = {{"vst20", "vst21"}, {"vld20", "vld21"}};
            static const char *const four[2][4]
                = {{"vst40", "vst41", "vst42", "vst43"}, {"vld40", "vld41", "vld42", "vld43"}};
            static const char *const sizes[3] = {".8", ".16", ".32"};
            bool quadruple = bit(word, 0);
            char text[12] = {};
            const char *root = quadruple ? four[L][bits(word, 6, 5)] : two[L][bit(word, 5)];
            int i = 0;
            for (const char *p = root; *p; ++p)
                text[i++] = *p;
            for (const char *p = sizes[size]; *p; ++p)
                text[i++] = *p;
            writeMnemonic(text, false);
            writeText(" { ");
            uint32_t first = D * 8 + Qd;
            for (uint32_t k = 0; k < (quadruple ? 4u : 2u); ++k) {
                if (k)
                    writeText(", ");
                writeQuadRegister(first + k);
            }
            writeText(" }, [");
            writeRegister(Rn);
            writeText(W ? "]!" : "]");
        }
        return;
    }
    if (!P && !W) {
        if (!A)
            return thumb2Undefined();
        uint32_t kind = bit(word, 6) << 1 | bit(word, 4), shift = 0;
        if (kind == 0 && size != 3) {
            static const char *const names[3][3] = {{"vstrb.8", "vstrb.16", "vstrb.32"},
                {"vldrb.s8", "vldrb.s16", "vldrb.s32"}, {"vldrb.u8", "vldrb.u16", "vldrb.u32"}};
            mnemonic = names[L ? 1 + T : 0][size];
        } else if (kind == 1) {
            mnemonic = size == 2 ? (!L ? "vstrh.32"
                               : T     ? "vldrh.u32"
                                       : "vldrh.s32")
                                 : (L ? "vldrh.u16" : "vstrh.16");
            shift = 1;
        } else if (kind == 2) {
            mnemonic = L ? "vldrw.u32" : "vstrw.32", shift = 2;
        } else if (kind == 3) {
            mnemonic = L ? "vldrd.u64" : "vstrd.64", shift = 3;
        }
        // A byte offset has no scale: a byte gather with os set is no instruction.
        if (!mnemonic || (kind == 0 && bit(word, 0)))
            return thumb2Undefined();
        writeMnemonic(mnemonic, false);
        writeChar(' ');
        writeQuadRegister(Qd);
        writeText(", [");
        writeRegister(Rn);
        writeText(", ");
        writeQuadRegister(bits(word, 3, 1));
        if (bit(word, 0)) {
            writeText(", UXTW #");
            writeDecimal(shift);
        }
        writeChar(']');
        return;
    }
    if (size == 3) {
        static const char *const names[16]
            = {nullptr, " FPSCR", " FPSCR_nzcvqc", nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, " VPR", " P0", " FPCXT_NS", " FPCXT_S"};
        uint32_t number = D * 8 + Qd;
        writeMnemonic(L ? "vldr" : "vstr", false);
        if (names[number]) {
            writeText(names[number]);
        } else {
            writeText(" #");
            writeDecimal(number);
        }
        writeMveAddress(word, Rn, false, 4);
        return;
    }
    bool halfword = bit(word, 19);
    if (D || (halfword && size != 2))
        return thumb2Undefined();
    // Size 0 moves bytes to bytes: the same-size load and store.
    if (size == 0)
        mnemonic = !L ? "vstrb.8" : T ? "vldrb.u8" : "vldrb.s8";
    else if (halfword)
        mnemonic = !L ? "vstrh.32" : T ? "vldrh.u32" : "vldrh.s32";
    else if (size == 1)
        mnemonic = !L ? "vstrb.16" : T ? "vldrb.u16" : "vldrb.s16";
    else
        mnemonic = !L ? "vstrb.32" : T ? "vldrb.u32" : "vldrb.s32";
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeQuadRegister(Qd);
    writeMveAddress(word, Rn & 7, false, halfword ? 2 : 1);
}
