/*
 * Encrypts or decrypts one 64-bit block. The key is expanded into sixteen 48-bit subkeys; the
 * block then goes through the initial permutation, sixteen rounds and the final permutation.
 * Blocks and keys are handled as big-endian numbers, so that bit 1 of the tables is the top bit of
 * the first byte. Decryption takes the same path with the subkeys in reverse order.
 */
#include "Des.h"

#include <cstdint>

namespace {

const unsigned char initialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// The inverse of initialPermutation: there the first entry is 58, and here entry 58 is 1, which
// takes that bit back to its place.
const unsigned char finalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25};

// Bits at the edges of each group of four appear twice, which stretches 32 bits to eight groups of
// six; the first group is bits 32, 1, 2, 3, 4 and 5.
const unsigned char expansion[48] = {
    32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

const unsigned char roundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};

// No multiple of 8 appears here, so the lowest bit of each key byte has no effect. The first 28
// entries form one half of the key state, the last 28 the other.
const unsigned char permutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27,
    19, 11, 3, 60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
    14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};

const unsigned char permutedChoice2[48] = {
    14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The sixteen steps add up to 28, a full turn of a 28-bit half.
const unsigned char rotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each box is four rows of sixteen values from 0 to 15, stored row after row.
const unsigned char sBoxes[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};

// Table entries number the input bits from 1, the most significant of `inputBits`.
uint64_t permute(uint64_t input, int inputBits, const unsigned char *table, int outputBits)
{
    uint64_t output = 0;
    // The output is built from its top bit down. With 64 input bits and a table entry of 58, the
    // shift is 6, which brings bit 58 to the lowest place.
    for (int i = 0; i < outputBits; ++i)
        output = (output << 1) | ((input >> (inputBits - table[i])) & 1);
    return output;
}

uint64_t bigEndianToUnsigned(const unsigned char *bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void unsignedToBigEndian(uint64_t value, unsigned char *bytes)
{
    // The cast keeps the lowest eight bits, so the bytes are filled from the last to the first.
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<unsigned char>(value);
}

uint32_t rotate28(uint32_t half, int n)
{
    // The right shift brings the top n bits round to the low end; the mask clears their copies
    // above bit 27.
    return ((half << n) | (half >> (28 - n))) & 0x0FFFFFFF;
}

void desKeySchedule(const unsigned char *key, uint64_t subkeys[16])
{
    const uint64_t choice = permute(bigEndianToUnsigned(key), 64, permutedChoice1, 56);
    uint32_t c = uint32_t(choice >> 28), d = uint32_t(choice & 0x0FFFFFFF);
    for (int round = 0; round < 16; ++round) {
        // The rotations accumulate: each round turns the halves the round before left, so the
        // subkeys must be made in order.
        c = rotate28(c, rotations[round]);
        d = rotate28(d, rotations[round]);
        subkeys[round] = permute(uint64_t(c) << 28 | d, 56, permutedChoice2, 48);
    }
}

uint32_t feistel(uint32_t right, uint64_t subkey)
{
    const uint64_t mixed = permute(right, 32, expansion, 48) ^ subkey;
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        // Box 0 takes the top six of the 48 bits (shift 42) and box 7 the lowest six (shift 0).
        const unsigned six = unsigned(mixed >> (42 - 6 * box)) & 0x3F;
        // The two outer bits choose the row and the four inner bits the column: 27, binary 011011,
        // gives row 1 and column 13, where the first box holds 5.
        const unsigned row = ((six & 0x20) >> 4) | (six & 1);
        const unsigned column = (six >> 1) & 0xF;
        substituted = (substituted << 4) | sBoxes[box][row * 16 + column];
    }
    return uint32_t(permute(substituted, 32, roundPermutation, 32));
}

uint64_t desBlock(uint64_t block, const uint64_t subkeys[16], bool decrypt)
{
    const uint64_t permuted = permute(block, 64, initialPermutation, 64);
    uint32_t left = uint32_t(permuted >> 32), right = uint32_t(permuted);
    for (int round = 0; round < 16; ++round) {
        // The new right half needs the old left one, so it is computed before left is overwritten.
        const uint32_t next = left ^ feistel(right, subkeys[decrypt ? 15 - round : round]);
        left = right;
        right = next;
    }
    // The halves are joined with right on top, which cancels the swap of the last round. That is
    // what lets the same loop, given the subkeys in reverse, undo an encryption.
    return permute(uint64_t(right) << 32 | left, 64, finalPermutation, 64);
}

}

bool des(int mode, const unsigned char *key, size_t keyLength, const unsigned char input[8], unsigned char output[8])
{
    if ((mode != DesEncrypt && mode != DesDecrypt) || keyLength < 8)
        return false;
    uint64_t subkeys[16];
    desKeySchedule(key, subkeys);
    // The input is read in full before a byte of output is written, so both may be the same array.
    unsignedToBigEndian(desBlock(bigEndianToUnsigned(input), subkeys, mode == DesDecrypt), output);
    return true;
}
