// Single floating-point instructions from random states (registers full of the values where
// arithmetic goes wrong: zeros, denormals, infinities, quiet and signalling NaNs with payloads,
// halfway cases; random rounding mode, flush-to-zero, default NaN and half format) in the
// simulator and in unicorn: core registers, flags, memory, D registers and FPSCR must agree,
// for loads, stores and data operations on M-profile cores also when they run as translated code.
#include "UnicornPair.h"

#include "ARMArchitecture.h"
#include "BlockTranslator.h"
#include "VFPSimulator.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// One unit to test: the core as both sides are set up, whether the words of the 0xFE group are
// drawn for it, and the FPSCR bits that take part in the comparison.
struct FloatingPointCase {
    OracleCase core;
    bool armv8;          // VSEL, VMAXNM/VMINNM, VRINT and VCVT with a named rounding
    // 0xFFC0009F covers N, Z, C, V, QC, the half-format, default-NaN, flush-to-zero and rounding
    // fields, and the cumulative exception bits. 0xF7C0009F is the same without bit 27, QC.
    uint32_t fpscrMask;  // what both keep of FPSCR
};

// An instruction shape: the fixed bits and the bits drawn at random.
struct Shape {
    const char *name;
    uint32_t fixed, random;
    // Decides which rules usable applies to the word and whether it also runs as a translated
    // block.
    enum Kind { Arithmetic, Transfer, System, Memory, Multiple } kind;
};

// A bit in neither mask stays zero. The single load or store leaves out bit 21, so it never writes
// its base back; increment after draws that bit, and decrement before has it fixed, as that form
// exists only with write-back.
const Shape shapes[] = {
    {"data processing", 0xEE000A00u, 0x00FFF1EFu, Shape::Arithmetic},
    {"armv8 group", 0xFE000A00u, 0x00FFF1EFu, Shape::Arithmetic},
    {"core and single", 0xEE000A10u, 0x001FF080u, Shape::Transfer},
    {"core and half of a double", 0xEE000B10u, 0x003FF080u, Shape::Transfer},
    {"two core registers", 0xEC400A10u, 0x001FF12Fu, Shape::Transfer},
    {"status register", 0xEEE10A10u, 0x0010F000u, Shape::System},
    {"single load or store", 0xED000A00u, 0x00D0F1FFu, Shape::Memory},
    {"increment after", 0xEC800A00u, 0x0070F1FFu, Shape::Multiple},
    {"decrement before", 0xED200A00u, 0x0050F1FFu, Shape::Multiple},
};

// Bit patterns, not numbers. 0x3F801000 is 1 + 2^-11, exactly between two half-precision
// neighbours, and 0x4F000000 is 2^31, one more than a signed word holds.
const uint32_t singles[] = {0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x7F800000, 0xFF800000, 0x7FC00000,
                            0xFFC12345, 0x7FA00001, 0xFF812345, 0x00000001, 0x807FFFFF, 0x00800000, 0x7F7FFFFF,
                            0x4B000000, 0x4F000000, 0xCF000000, 0x3F000000, 0x3FC00000, 0x40200000, 0xC0600000,
                            0x3F801000, 0x477FE000, 0x38800000, 0x33000000, 0x4F800000, 0x5F000000, 0xC0200000,
                            0x4788B800, 0x48435000, 0x477FF000, 0x33800000, 0x3E800000, 0xBF000000};
// Chosen for narrowing as well: 0x3FF0000010000000 is 1 + 2^-24, a tie between two singles, and
// 0x41DFFFFFFFE00000 is 2^31 - 0.5, which fits a signed word when truncated but not when rounded
// to nearest.
const uint64_t doubles[] = {0x0000000000000000ull, 0x8000000000000000ull, 0x3FF0000000000000ull,
                            0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FF8000000000000ull,
                            0x7FF4000000000001ull, 0xFFF8123456789ABCull, 0x0000000000000001ull,
                            0x0010000000000000ull, 0x7FEFFFFFFFFFFFFFull, 0x4330000000000000ull,
                            0x41E0000000000000ull, 0xC1E0000000000000ull, 0x3FE0000000000000ull,
                            0x4004000000000000ull, 0x36A0000000000000ull, 0x47EFFFFFE0000000ull,
                            0x3FF0000010000000ull, 0x41EFFFFFFFE00000ull, 0x4016000000000000ull,
                            0xC004000000000000ull, 0x3FF8000000000000ull, 0x41DFFFFFFFE00000ull};

// A data-processing word over the operations that exist: the multiply-add family, VMOV
// immediate, or an extension operation by its selector (VCMP with zero has Vm = 0, and a
// fixed-point conversion never has more fraction bits than its integer).
uint32_t dataProcessingWord(std::mt19937 &random)
{
    // A selector is bits 19:16 followed by bit 7. 18 and 19 are left out; usable refuses 19 as
    // well.
    static const uint32_t selectors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                         20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    uint32_t word = 0xEE000A00u | (uint32_t(random()) & 0x0040F1AFu);
    const uint32_t pick = random() % 10;
    if (pick < 5) {
        // The four bits of an opcode go to bits 23, 21, 20 and 6. Opcode 4 sets only bit 21 and is
        // VMUL; opcode 13 sets bits 23, 21 and 6 and is VFMS. 9 names no operation, and 14 and 15
        // are the group built below.
        static const uint32_t opcodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13};
        const uint32_t opcode = opcodes[random() % std::size(opcodes)];
        return word | (opcode >> 3 & 1) << 23 | (opcode >> 1 & 3) << 20 | (opcode & 1) << 6 | (uint32_t(random()) & 0x000F0080u);
    }
    word |= 0x00B00000u;
    // With bit 6 clear this is VMOV immediate, whose eight bits are split between 19:16 and 3:0.
    if (pick == 5)
        return word | (uint32_t(random()) & 0x000F000Fu);
    const uint32_t selector = selectors[random() % std::size(selectors)];
    // Selector 25 puts 12 in bits 19:16 and 1 in bit 7. The Vm field and bit 5 are cleared too, so
    // that the comparisons with zero can return as they are.
    word = (word & ~0x000F00AFu) | 0x40u | (selector >> 1) << 16 | (selector & 1) << 7;
    if (selector == 10 || selector == 11)
        return word;
    if ((selector >= 20 && selector <= 23) || selector >= 28) {
        // The field holds the integer's width less the fraction bits, its lowest bit in bit 5.
        // With selector 21, a 32-bit conversion, 13 is stored as 6 in bits 3:0 and 1 in bit 5, and
        // means 19 fraction bits.
        const uint32_t immediate = random() % (selector & 1 ? 32 : 17);
        return word | (immediate >> 1) | (immediate & 1) << 5;
    }
    return word | (uint32_t(random()) & 0x2Fu);
}

// VSEL, VMAXNM/VMINNM, and VRINT or VCVT with a named rounding.
uint32_t armv8Word(std::mt19937 &random)
{
    const uint32_t word = 0xFE000A00u | (uint32_t(random()) & 0x0040F1AFu);
    // Bit 23 clear gives VSEL with its condition in bits 21:20. In the second case bit 6 chooses
    // between VMAXNM and VMINNM. In the last, bit 18 tells VCVT from VRINT and bits 17:16 name the
    // rounding.
    switch (random() % 3) {
    case 0: return word | (uint32_t(random()) & 0x003F0080u);
    case 1: return word | 0x00800000u | (uint32_t(random()) & 0x000F00C0u);
    default: return word | 0x00B80040u | (uint32_t(random()) & 0x00070080u);
    }
}

// Half the draws come from the table. A quarter have exponent fields 120 to 135, magnitudes from
// 2^-7 to just under 2^9, close enough for sums to cancel and round instead of returning the
// larger operand. The rest are arbitrary bits.
uint32_t randomSingle(std::mt19937 &random)
{
    switch (random() % 4) {
    case 0: case 3: return singles[random() % std::size(singles)];
    case 1: return (random() & 0x807FFFFFu) | ((120 + random() % 16) << 23);
    default: return uint32_t(random());
    }
}

// The same mixture for doubles, plus one draw in five that packs two singles, so that a
// single-precision instruction reading either half of the D register meets telling values too.
uint64_t randomDouble(std::mt19937 &random)
{
    switch (random() % 5) {
    case 0: case 4: return doubles[random() % std::size(doubles)];
    case 1: return ((uint64_t(random()) << 32 | random()) & 0x800FFFFFFFFFFFFFull) | uint64_t(1016 + random() % 16) << 52;
    case 2: return uint64_t(randomSingle(random)) << 32 | randomSingle(random);
    default: return uint64_t(random()) << 32 | random();
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatingPointCase; failures then show the name instead of raw bytes.
void PrintTo(const FloatingPointCase &c, std::ostream *out) { *out << c.core.name; }

class UnicornFloatingPoint : public ::testing::TestWithParam<FloatingPointCase>
{
protected:
    static constexpr uint32_t pointers = 7;  // r0-r6 point into the window

    // Fixes the drawn fields that would make an instruction unpredictable rather than wrong.
    static bool usable(const Shape &shape, uint32_t &word, const OracleCase &core)
    {
        // Both names fit the transfers only: in a load or store bits 15:12 belong to the
        // floating-point register and bits 19:16 are the base.
        const uint32_t Rt = (word >> 12) & 15, Rt2 = (word >> 16) & 15;
        const bool isDouble = (word >> 8) & 1;
        if (core.singlePrecisionOnly && isDouble && shape.kind != Shape::Transfer && shape.kind != Shape::System)
            return false;
        switch (shape.kind) {
        case Shape::Transfer:
            // Leaves out SP, LR and PC, and the same core register twice. On a unit with 16
            // doubles the bit that would name d16 or above must be clear: bit 7 for half of a
            // double, bit 5 for a whole one. A pair of singles may not start at s31, as there is
            // no s32.
            return Rt < 13 && (shape.fixed != 0xEC400A10u || (Rt2 < 13 && Rt2 != Rt))
                   && (!core.d16 || shape.fixed == 0xEE000A10u || !((word >> 7) & 1) || shape.fixed == 0xEC400A10u)
                   && (!core.d16 || shape.fixed != 0xEC400A10u || !isDouble || !((word >> 5) & 1))
                   && (shape.fixed != 0xEC400A10u || isDouble || ((word & 15) << 1 | ((word >> 5) & 1)) != 31);
        case Shape::System:
            // This also leaves out VMRS with Rt 15, the form that writes the flags instead of a
            // register.
            return Rt < 13;
        case Shape::Memory:
        case Shape::Multiple: {
            word = (word & ~0x000F0000u) | (Rt2 % pointers) << 16;
            if (core.d16 && isDouble && ((word >> 22) & 1))
                return false;
            if (shape.kind == Shape::Memory)
                return true;
            // Between one and eight registers. The length field counts words, so six doubles need
            // 12; an odd count with doubles would be a different, older form of the instruction.
            const uint32_t count = 1 + (word & 7);
            word = (word & ~0xFFu) | (isDouble ? 2 * count : count);
            // The extra bit 22 is the top bit of a double's number but the bottom bit of a
            // single's: Vd 3 with the bit set is d19 or s7. The list must end within the bank, so
            // s30 allows two registers, not three.
            const uint32_t first = isDouble ? ((word >> 22) & 1) << 4 | Rt : Rt << 1 | ((word >> 22) & 1);
            return first + count <= (isDouble ? (core.d16 ? 16u : 32u) : 32u);
        }
        default: {
            // A fixed-point conversion with more fraction bits than the integer has is unpredictable.
            const uint32_t selector = ((word >> 15) & 0x1E) | ((word >> 7) & 1), immediate = (word & 15) << 1 | ((word >> 5) & 1);
            const bool fixedPoint = (word >> 28) == 0xE && (word & 0x00B00040u) == 0x00B00040u
                                    && ((selector >= 20 && selector <= 23) || selector >= 28);
            if (fixedPoint && immediate > (selector & 1 ? 32u : 16u))
                return false;
            // VJCVT belongs to Armv8.3, past every unit simulated here.
            if ((word >> 28) == 0xE && (word & 0x00B00040u) == 0x00B00040u && selector == 19)
                return false;
            // Bits 22, 7 and 5 extend the three register numbers past d15, which a unit with 16
            // doubles does not have.
            return !core.d16 || !isDouble || !(word & 0x004000A0u);
        }
        }
    }

    // A Thumb instruction is stored as two halfwords, the leading one first, each low byte first:
    // 0xEE300A00 becomes 30 EE 00 0A, where A32 has 00 0A 30 EE.
    static std::vector<uint8_t> encode(uint32_t word, bool thumb)
    {
        const uint32_t units = thumb ? (word >> 16 | word << 16) : word;
        std::vector<uint8_t> bytes;
        for (int b = 0; b < 4; ++b)
            bytes.push_back(uint8_t(units >> (8 * b)));
        return bytes;
    }
};

TEST_P(UnicornFloatingPoint, SingleInstructionsFromRandomStatesAgree)
{
    const FloatingPointCase &c = GetParam();
    UnicornPair pair(c.core);
    // On M-profile cores each load, store and data operation also runs as a translated block
    // that ends in a branch to itself, against unicorn's step of it.
    std::unique_ptr<UnicornPair> blocks =
        c.core.mClass() && BlockTranslator::available() ? std::make_unique<UnicornPair>(c.core) : nullptr;
    if (blocks)
        blocks->engine->translationThreshold = 0;
    // The fixed seed makes each run draw the same cases, so a failure recurs. Adding, removing or
    // moving a draw changes the cases after it.
    std::mt19937 random(2718);
    std::vector<uint8_t> window(UnicornPair::windowSize);
    for (uint8_t &b : window)
        b = uint8_t(random());
    pair.loadWindow(window);
    if (blocks)
        blocks->loadWindow(window);
    int compared = 0, translated = 0;
    for (int n = 0; n < 25000; ++n) {
        const Shape &shape = shapes[random() % std::size(shapes)];
        if (shape.fixed == 0xFE000A00u && !c.armv8)
            continue;
        // Bits drawn freely over the data-processing space would often name no operation, so those
        // two groups have generators of their own.
        uint32_t word = shape.fixed == 0xEE000A00u   ? dataProcessingWord(random)
                        : shape.fixed == 0xFE000A00u ? armv8Word(random)
                                                     : shape.fixed | (uint32_t(random()) & shape.random);
        if (!usable(shape, word, c.core))
            continue;
        // Random words of the window, some of them the interesting values.
        uint32_t words[128];
        for (uint32_t &w : words)
            w = randomSingle(random);
        uint32_t registers[15];
        // r0-r6 and r13 hold addresses 16 bytes apart from 0x4000 into the window; the others hold
        // data, for the transfers out of core registers.
        for (uint32_t i = 0; i < 15; ++i)
            registers[i] = i < pointers || i == 13 ? UnicornPair::windowBase + 0x4000 + 16 * i
                                                   : (random() % 2 ? randomSingle(random) : uint32_t(random()));
        const uint32_t flags = random() & 0xF8000000u;
        uint64_t values[32];
        for (uint64_t &v : values)
            v = randomDouble(random);
        // Condition flags and rounding mode are drawn freely, the three mode bits below are each
        // set in a quarter of the cases.
        uint32_t fpscr = (random() & 0xF0000000u) | (random() % 4) << 22;
        if (random() % 4 == 0)
            fpscr |= 1u << 24;
        if (random() % 4 == 0)
            fpscr |= 1u << 25;
        if (random() % 4 == 0)
            fpscr |= 1u << 26;
        // Exception bits that are already set show whether an instruction only adds to them, as
        // cumulative bits require, or wrongly clears one.
        if (random() % 2)
            fpscr |= random() & 0x9Fu;
        const bool asBlock = blocks && (shape.kind == Shape::Memory || shape.kind == Shape::Arithmetic);
        for (UnicornPair *each : {&pair, asBlock ? blocks.get() : nullptr}) {
            if (!each)
                continue;
            std::vector<uint8_t> code = encode(word, c.core.thumb);
            // 0xE7FE, low byte first, is the Thumb branch to its own address: whatever runs after
            // the tested instruction leaves the state alone.
            if (each == blocks.get())
                code.insert(code.end(), {0xFE, 0xE7});
            each->loadCode(code);
            // The 512 bytes straddle the address in r0, 256 on each side, so that decrementing and
            // negative offsets meet them too. Offsets reach 1020 bytes, and beyond this area they
            // find the window's random bytes.
            const uint32_t area = UnicornPair::windowBase + 0x4000 - 0x100;
            // Both memories get the same words again for each case, which undoes what earlier
            // stores left in this area.
            uc_mem_write(each->uc, area, words, sizeof words);
            each->memory.writeBytes(area, sizeof words, reinterpret_cast<const uint8_t *>(words));
            each->setState(registers, flags);
            each->setFloatingPointState(values, fpscr);
        }
        if (!pair.step())
            continue;
        ASSERT_FALSE(pair.tookUndefined()) << shape.name << " 0x" << std::hex << word << " fpscr 0x" << fpscr;
        ASSERT_FALSE(pair.leftStream()) << shape.name << " 0x" << std::hex << word << " " << pair.engine->message;
        // GoogleTest evaluates the streamed message only when an assertion fails, so this long
        // text costs nothing for cases that agree.
        const auto state = [&] {
            std::ostringstream out;
            out << shape.name << " 0x" << std::hex << word << " from fpscr 0x" << fpscr;
            for (int i = 0; i < (c.core.d16 ? 16 : 32); ++i)
                out << " d" << std::dec << i << "=0x" << std::hex << values[i];
            for (int i = 0; i < 15; ++i)
                out << " r" << std::dec << i << "=0x" << std::hex << registers[i];
            return out.str();
        };
        ASSERT_EQ(pair.difference(UnicornPair::codeBase) + pair.floatingPointDifference(c.fpscrMask), "") << state();
        ++compared;
        if (asBlock) {
            // Unicorn executes one instruction, with bit 0 of the address selecting Thumb, while
            // the engine runs two: the instruction and the branch, which leaves the program
            // counter where unicorn's already is.
            ASSERT_EQ(uc_emu_start(blocks->uc, UnicornPair::codeBase | 1, 0xFFFFFFFF, 0, 1), UC_ERR_OK);
            blocks->engine->running = true;
            const uint64_t before = blocks->engine->translatedInstructions;
            blocks->engine->run(2);
            // Counts a case only if translated code really ran in it; an interpreted one would
            // agree without testing the translator.
            translated += blocks->engine->translatedInstructions > before;
            ASSERT_EQ(blocks->difference(UnicornPair::codeBase) + blocks->floatingPointDifference(c.fpscrMask), "")
                << "as a block: " << state();
        }
    }
    // Skipped words are not failures, so without these lower bounds the test could pass having
    // compared almost nothing.
    EXPECT_GT(compared, 10000);
    if (blocks) {
        EXPECT_GT(translated, 100);
    }
}

// Completes a core given by its first fields with the description of its floating-point unit.
OracleCase withUnit(OracleCase core, bool d16, bool singleOnly, bool aThumb = false)
{
    core.fpu = true;
    core.d16 = d16;
    core.singlePrecisionOnly = singleOnly;
    core.aProfileThumb = aThumb;
    return core;
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Units, UnicornFloatingPoint,
    ::testing::Values(
        FloatingPointCase{withUnit({"A32_v7A_VFPv4", v7A, Cortex_A15, UC_CPU_ARM_CORTEX_A15, false}, false, false), false, 0xFFC0009Fu},
        FloatingPointCase{withUnit({"T32_v7A_VFPv4", v7A, Cortex_A15, UC_CPU_ARM_CORTEX_A15, true}, false, false, true), false, 0xFFC0009Fu},
        FloatingPointCase{withUnit({"A32_v8A", v8A, Cortex_A57, UC_CPU_ARM_MAX, false}, false, false), true, 0xFFC0009Fu},
        FloatingPointCase{withUnit({"T32_v7EM_FPv4SP", v7EM, Cortex_M4, UC_CPU_ARM_CORTEX_M4, true}, true, true), false, 0xF7C0009Fu},
        FloatingPointCase{withUnit({"T32_v7EM_FPv5", v7EM, Cortex_M7, UC_CPU_ARM_CORTEX_M7, true}, true, false), true, 0xF7C0009Fu}),
    [](const ::testing::TestParamInfo<FloatingPointCase> &info) { return std::string(info.param.core.name); });

} // namespace
