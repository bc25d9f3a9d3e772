/*
 * Writes four separate ranges through the layer, checks them by a path that bypasses it, then
 * reads them back through it. The independent look catches a layer whose reads and writes are
 * wrong in the same way. The base must be word-aligned, with writable little-endian memory up to
 * base + 0x3D. The two overloads differ only in how they fetch a word. A failed ASSERT leaves only
 * the helper, so the calling test carries on.
 */
#pragma once
// The memory check the A/R, ARMv8-A and ARM11 layers' tests share: bytes, halfwords, words and a
// byte block at odd places written through the layer, seen in the core's memory, read back and
// verified.
#include "EmulatedBus.h"
#include "EmulatedCortexAREngine.h"
#include "target/trace/ARMDebugInterface.h"

#include <gtest/gtest.h>

#include <vector>

// wordAt(address): the word the core's memory holds there.
template <class WordAt>
void checkMemoryRoundTripWith(ARMDebugInterface &layer, WordAt wordAt, uint32_t base)
{
    const uint8_t bytes[5] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
    ASSERT_TRUE(layer.writeBytes(base + 1, 5, bytes));
    const uint16_t halves[3] = {0x1122, 0x3344, 0x5566};
    ASSERT_TRUE(layer.writeHalfWords(base + 0x12, 3, halves));
    const uint32_t words[4] = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    ASSERT_TRUE(layer.writeWords(base + 0x20, 4, words));
    std::vector<uint8_t> block(13);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(0x40 + i);
    ASSERT_TRUE(layer.writeByteBlock(base + 0x31, uint32_t(block.size()), block.data()));

    // Bytes 3 and 4 land at base + 4 and base + 5, so 0xD4 is the low byte. The mask drops the
    // upper two bytes, which were never written.
    EXPECT_EQ(wordAt(base + 4) & 0xFFFF, 0xE5D4u) << std::hex << base;
    EXPECT_EQ(wordAt(base + 0x14), 0x55663344u);
    EXPECT_EQ(wordAt(base + 0x2C), 0x0D0E0F10u);
    // The block starts at base + 0x31, so this word holds its elements 3 to 6, 0x43 to 0x46.
    EXPECT_EQ(wordAt(base + 0x34), 0x46454443u);
    uint8_t readBytes[5] = {};
    ASSERT_TRUE(layer.readBytes(base + 1, 5, readBytes));
    EXPECT_EQ(std::vector<uint8_t>(readBytes, readBytes + 5), std::vector<uint8_t>(bytes, bytes + 5));
    uint16_t readHalves[3] = {};
    ASSERT_TRUE(layer.readHalfWords(base + 0x12, 3, readHalves));
    EXPECT_EQ(std::vector<uint16_t>(readHalves, readHalves + 3), std::vector<uint16_t>(halves, halves + 3));
    uint32_t readWords[4] = {};
    ASSERT_TRUE(layer.readWords(base + 0x20, 4, readWords));
    EXPECT_EQ(std::vector<uint32_t>(readWords, readWords + 4), std::vector<uint32_t>(words, words + 4));
    std::vector<uint8_t> readBlock(block.size());
    ASSERT_TRUE(layer.readByteBlock(base + 0x31, uint32_t(readBlock.size()), readBlock.data()));
    EXPECT_EQ(readBlock, block);
    EXPECT_TRUE(layer.verifyBytes(base + 0x31, uint32_t(block.size()), block.data()));
    // Flips one bit in the local copy only, so verification has to notice a single differing byte.
    block[7] ^= 1;
    EXPECT_FALSE(layer.verifyBytes(base + 0x31, uint32_t(block.size()), block.data()));
}

inline void checkMemoryRoundTrip(ARMDebugInterface &layer, EmulatedCortexAREngine &engine, uint32_t base)
{
    checkMemoryRoundTripWith(layer, [&](uint32_t address) { return engine.readWord(address); }, base);
}

inline void checkMemoryRoundTrip(ARMDebugInterface &layer, EmulatedBus &memory, uint32_t base)
{
    checkMemoryRoundTripWith(
        layer,
        [&](uint32_t address) {
            // A start value that matches none of the expected words, so a read that leaves it
            // untouched fails the comparison.
            uint32_t word = 0xDEADBEEF;
            memory.busRead(address, 4, word);
            return word;
        },
        base);
}
