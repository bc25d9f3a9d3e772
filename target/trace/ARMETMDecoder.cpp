/*
 * Works out what a traced instruction does from its encoding: whether it loads or stores and how
 * many bytes, and where a direct branch goes. Instruction words come from readInstruction, and bit
 * 0 of a pc selects Thumb. The branch helpers take an address without that bit, extract the offset
 * field and share signExtend where the offset can be negative.
 */
#include "ARMETMDecoder.h"

ARMETMDecoder::~ARMETMDecoder() = default;

bool ARMETMDecoder::classifyDataAccess(uint32_t pc, bool &isLoad, int &size)
{
    const bool thumb = pc & 1;
    uint32_t word = 0;
    // Only a failed read gives false. An instruction that matches no pattern still gives true and
    // leaves isLoad and size as the caller set them.
    if (!readInstruction(pc & ~1u, !thumb, word))
        return false;
    if (thumb)
        classifyThumb(word & 0xFFFF, isLoad, size);
    else
        classifyARM(word, isLoad, size);
    return true;
}

void ARMETMDecoder::classifyThumb(uint32_t h, bool &isLoad, int &size)
{
    const uint32_t top5 = h & 0xF800, top7 = h & 0xFE00;
    auto set = [&](bool load, int bytes) {
        isLoad = load;
        size = bytes;
    };
    if (top5 == 0x6800 || top5 == 0x4800 || top5 == 0x9800 || top7 == 0x5800)
        set(true, 4);
    else if (top5 == 0x7800 || top7 == 0x5C00 || top7 == 0x5600)
        set(true, 1);
    else if (top7 == 0x5A00 || top7 == 0x5E00 || top5 == 0x8800)
        set(true, 2);
    else if (top5 == 0x6000 || top5 == 0x9000 || top7 == 0x5000)
        set(false, 4);
    else if (top5 == 0x7000 || top7 == 0x5400)
        set(false, 1);
    else if (top5 == 0x8000 || top7 == 0x5200)
        set(false, 2);
}

void ARMETMDecoder::classifyARM(uint32_t w, bool &isLoad, int &size)
{
    const bool load = w & (1u << 20);
    if ((w & 0x0C400000) == 0x04000000) {
        isLoad = load;
        size = 4;
    } else if ((w & 0x0C400000) == 0x04400000) {
        isLoad = load;
        size = 1;
    } else if ((w & 0x0E0000F0) == 0x000000B0) {
        // Unsigned halfword transfers exist in both directions, so bit 20 decides. The signed
        // forms below are loads only when bit 20 is set, which is why their masks include it.
        isLoad = load;
        size = 2;
    } else if ((w & 0x0E1000F0) == 0x001000D0) {
        isLoad = true;
        size = 1;
    } else if ((w & 0x0E1000F0) == 0x001000F0) {
        isLoad = true;
        size = 2;
    }
}

int32_t ARMETMDecoder::signExtend(uint32_t value, int bits)
{
    // The value must have no bits above the given width. For 24 bits, 0xFFFFFE becomes 0x7FFFFE,
    // and subtracting 0x800000 leaves -2.
    const uint32_t sign = 1u << (bits - 1);
    return int32_t((value ^ sign) - sign);
}

uint32_t ARMETMDecoder::withAddressByte(uint32_t address, int k, uint8_t byte)
{
    // Bytes 0 to 3 each replace seven address bits and drop their top bit; byte 4 fills the last
    // four. Address 0x8000 with k 1 and byte 0x05 becomes 0x8280.
    if (k < 4)
        return (address & ~(0x7Fu << (7 * k))) | uint32_t(byte & 0x7F) << (7 * k);
    return (address & 0x0FFFFFFF) | uint32_t(byte & 0x0F) << 28;
}

bool ARMETMDecoder::readThumbHalfword(uint32_t pc, uint32_t &address, uint32_t &halfword)
{
    address = pc & ~1u;
    uint32_t word;
    if (!readInstruction(address, false, word))
        return false;
    halfword = word & 0xFFFF;
    return true;
}

uint32_t ARMETMDecoder::armBranchTarget(uint32_t address, uint32_t word)
{
    // The pc reads 8 ahead in ARM state, so an offset field of 0xFFFFFE (-2 words) branches to
    // itself.
    return address + 8 + 4 * signExtend(word & 0xFFFFFF, 24);
}

uint32_t ARMETMDecoder::thumbBranchTarget(uint32_t address, uint32_t halfword, int offsetBits)
{
    return address + 4 + 2 * signExtend(halfword & ((1u << offsetBits) - 1), offsetBits);
}

uint32_t ARMETMDecoder::compareBranchTarget(uint32_t address, uint32_t halfword)
{
    // The offset is unsigned, so these branches only go forward, by 0 to 126 bytes beyond address
    // + 4.
    return address + 4 + (((halfword >> 2) & 0x3E) | ((halfword >> 3) & 0x40));
}

uint32_t ARMETMDecoder::wideConditionalBranchTarget(uint32_t address, uint32_t h, uint32_t g)
{
    const uint32_t s = (h >> 10) & 1, j1 = (g >> 13) & 1, j2 = (g >> 11) & 1;
    // Here j2 sits above j1 and both are used as they are, unlike in the longer form below.
    const uint32_t offset = s << 20 | j2 << 19 | j1 << 18 | (h & 0x3F) << 12 | (g & 0x7FF) << 1;
    return address + 4 + signExtend(offset, 21);
}

uint32_t ARMETMDecoder::wideBranchTarget(uint32_t address, uint32_t h, uint32_t g)
{
    // Each j bit is stored relative to the sign: equal to s means 1. The pair 0xF7FF, 0xFFFE gives
    // offset -4, a branch to itself.
    const uint32_t s = (h >> 10) & 1, i1 = ((g >> 13) & 1) == s, i2 = ((g >> 11) & 1) == s;
    const uint32_t offset = s << 24 | i1 << 23 | i2 << 22 | (h & 0x3FF) << 12 | (g & 0x7FF) << 1;
    return address + 4 + signExtend(offset, 25);
}
