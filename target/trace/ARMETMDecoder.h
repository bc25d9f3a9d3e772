#pragma once
// Common base of the ETM decoder families: the operations every family reports through, and the
// load/store classification that the ETMv1 and ETMv3 data packets need.
#include <QString>
#include <cstddef>
#include <cstdint>

class ARMETMDecoder
{
public:
    virtual ~ARMETMDecoder();

    // Reads from the program image: 32 bits when isARM, else 16.
    virtual bool readInstruction(uint32_t address, bool isARM, uint32_t &word) = 0;
    virtual void message(const QString &text) = 0;
    virtual void instruction(uint32_t address, bool executed) = 0;
    virtual void dataAccess(bool isLoad, uint32_t address, int size, uint32_t value) = 0;

    // Sets isLoad and size when the instruction at pc (bit 0: Thumb) loads or stores; returns
    // whether the instruction could be read.
    bool classifyDataAccess(uint32_t pc, bool &isLoad, int &size);
    static void classifyThumb(uint32_t halfword, bool &isLoad, int &size);
    static void classifyARM(uint32_t word, bool &isLoad, int &size);

protected:
    // The low bits of value as a two's-complement number of that many bits.
    static int32_t signExtend(uint32_t value, int bits);
    // Reads the Thumb halfword at pc (bit 0 set): its address in address, the halfword in halfword.
    bool readThumbHalfword(uint32_t pc, uint32_t &address, uint32_t &halfword);
    // Where the branches of the instruction sets go from the instruction at address: an ARM B or
    // BL; a Thumb B<cond> (8-bit offset) or B (11-bit offset); CBZ and CBNZ; and the Thumb-2 B<cond>
    // and B or BL, whose second halfword is second.
    static uint32_t armBranchTarget(uint32_t address, uint32_t word);
    static uint32_t thumbBranchTarget(uint32_t address, uint32_t halfword, int offsetBits);
    static uint32_t compareBranchTarget(uint32_t address, uint32_t halfword);
    static uint32_t wideConditionalBranchTarget(uint32_t address, uint32_t halfword, uint32_t second);
    static uint32_t wideBranchTarget(uint32_t address, uint32_t halfword, uint32_t second);
    // A branch or data address with byte k (from 0) of its packet in place: seven bits a byte,
    // the fifth byte the top four.
    static uint32_t withAddressByte(uint32_t address, int k, uint8_t byte);
    // Reads bytes until an alignment synchronisation, 0x80 after more than `zeros` zero bytes;
    // false when the stream ends first.
    template <class Read>
    static bool findASync(int zeros, Read read)
    {
        int seen = 0;
        uint8_t byte;
        while (read(byte)) {
            if (byte == 0)
                ++seen;
            else if (byte == 0x80 && seen > zeros)
                return true;
        }
        return false;
    }
};
