// The decode trees against the encodings whose dispatch is easy to get wrong: architecture
// gates, the unconditional space, the prefix halfwords and the shared coprocessor space.
#include "ARMArchitecture.h"
#include "ARMNullInstructionSetDecoder.h"
#include "RecordingDecoder.h"

#include <gtest/gtest.h>

namespace {

// Raw encodings are fed to the decoder and the name and arguments of the handler it picks are
// compared as text. The tables of cases go through decode, which builds a recording decoder for
// the case's architecture, passes it the units in order and returns the recorded forms. Many
// encodings appear under several architectures, so that both sides of a gate are pinned. The later
// tests drive decoders directly, to check what the tables cannot show: the state kept between
// halfwords, the order of calls, the condition and the immediate helpers.
struct DecodeCase {
    int architecture;
    bool arm;
    // One entry for each decode call: a whole word in A32, a halfword in Thumb. A 32-bit Thumb
    // instruction is therefore two entries, the leading halfword first.
    std::vector<uint32_t> units;
    const char *expected;
};

std::string decode(const DecodeCase &c)
{
    // A new decoder for each case, so a halfword left pending or a condition set by one case
    // cannot leak into the next.
    RecordingDecoder decoder(c.architecture);
    for (uint32_t unit : c.units) {
        if (c.arm)
            decoder.decodeARM(unit);
        else
            decoder.decodeThumb(unit);
    }
    // The forms leave out bookkeeping calls such as thumbCondition and beginInstruction, which is
    // why the tables name only the instruction handler.
    return decoder.forms();
}

TEST(DecoderTest, A32Tree)
{
    // Arguments are decimal fields of the encoding. In 0xE3001234 the register field is 1 and the
    // immediate 0x234, giving armMoveWide(0, 1, 564). Handlers that take the whole word show it in
    // decimal too: 3992979984 is 0xEE000A10. Near neighbours are paired on purpose: 0xE1A00000 is
    // a nop, but with condition 0 the same bits stay a data-processing move, and 0xE1C020F0 is a
    // doubleword store while register 3 in place of 2 is undefined, since the pair must start at
    // an even register.
    const DecodeCase cases[] = {
        {v7A, true, {0xE1A00000}, "nop()"},
        {v7A, true, {0x01A00000}, "armDataProcessingShiftImmediate(13, 0, 0, 0, 0, 0, 0)"},
        {v7A, true, {0xF57FF04F}, "dataSynchronizationBarrier(15)"},
        {v6, true, {0xF57FF04F}, "armUndefined()"},
        {v6M, true, {0xF57FF01F}, "armUndefined()"},
        {v6, true, {0xF57FF01F}, "armUndefined()"},
        {v6T2, true, {0xF57FF01F}, "clearExclusive()"},
        {v4T, true, {0xE1600070}, "armSecureMonitorCall(0)"},
        {v7A, true, {0xE1400070}, "haltOrHypervisorCall(0, 1)"},
        {v7M, true, {0xE1400070}, "armUndefined()"},
        {v4T, true, {0xE7F000F0}, "armPermanentlyUndefined(0)"},
        {v7A, true, {0xE7F000F0}, "armPermanentlyUndefined(0)"},
        {v6, true, {0xE7E000F0}, "armPermanentlyUndefined(0)"},
        {v5TE, true, {0xE7E000F0}, "armUndefined()"},
        {v7A, true, {0xE1C020F0}, "armLoadStoreExtra(1, 1, 1, 0, 0, 0, 2, 0, 3, 0)"},
        {v7A, true, {0xE1C030F0}, "armUndefined()"},
        {v4T, true, {0xE1C020F0}, "armUndefined()"},
        {v5TE, true, {0xFA000000}, "armBranchLinkExchangeImmediate(0, 0)"},
        {v4T, true, {0xFA000000}, "armBranch(0, 0)"},
        {v7A, true, {0xEB000000}, "armBranch(1, 0)"},
        {v7A, true, {0xEC000000}, "armUndefined()"},
        {v7A, true, {0xE0010392}, "multiply(0, 1, 3, 2)"},
        {v7A, true, {0xE12FFF1E}, "armBranchExchange(1, 14)"},
        {v4T, true, {0xE12FFF3E}, "armUndefined()"},
        {v7A, true, {0xE320F003}, "waitForInterrupt()"},
        {v7A, true, {0xE320F006}, "armUndefined()"},
        {v7A, true, {0xE3001234}, "armMoveWide(0, 1, 564)"},
        {v7A, true, {0xE6FF1F32}, "reverseBits(1, 2)"},
        {v7A, true, {0xE7E11052}, "armBitFieldExtract(1, 1, 1, 0, 2)"},
        {v7A, true, {0xE710F211}, "armDivide(1, 0, 2, 1)"},
        {v7A, true, {0xE6112F13}, "parallelAddSubtract(0, 1, 2, 3, 1)"},
        {v7A, true, {0xEE000A10}, "vfpMoveSingle(3992979984)"},
        {v7A, true, {0xEE000810}, "coprocessorMoveRegister(0, 0, 0, 0, 0, 8, 0, 0)"},
        {v7A, true, {0xEE000800}, "vfpDataProcessing(3992979456)"},
        {v7A, true, {0xEF000000}, "armSupervisorCall(0)"},
        {v7A, true, {0xFE000010}, "coprocessorMoveRegister(1, 0, 0, 0, 0, 0, 0, 0)"},
        {v7A, true, {0xEE000010}, "coprocessorMoveRegister(0, 0, 0, 0, 0, 0, 0, 0)"},
        {v7A, true, {0xFE000800}, "simdExtension(4261414912)"},
        {v7A, true, {0xF2000000}, "simdDataProcessing(0, 0)"},
        {v7A, true, {0xF4200000}, "simdLoadStore(2097152)"},
        {v7A, true, {0xF5D0F000}, "armPreload(0, 0, 1, 1, 0, 0)"},
        {v7A, true, {0xF1010200}, "armSetEndianness(1)"},
        {v5TE, true, {0xF1010200}, "armUndefined()"},
        {v7A, true, {0xE1200070}, "armBreakpoint(0, 0)"},
    };
    // std::hex stays in force for the rest of the message, so the architecture number after it is
    // printed in hexadecimal as well.
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decode(c), c.expected) << std::hex << c.units[0] << " on " << c.architecture;
}

TEST(DecoderTest, Thumb16Tree)
{
    // The 16-bit branches hand over their offset field raw, neither scaled nor sign-extended:
    // 0xD1FE gives 254 and 0xE7FE gives 2046. Compare-and-branch is already scaled: 0xBB01 has its
    // top offset bit set and the other five clear, which gives 64. Only 0x46C0, a move of r8 to
    // itself, counts as a nop; 0x4600 does the same with r0 and remains a move.
    const DecodeCase cases[] = {
        {v7M, false, {0xBF08}, "thumbIfThen(0, 8)"},
        {v6M, false, {0xBF08}, "thumbUndefined()"},
        {v8M_Baseline, false, {0xBF08}, "thumbIfThen(0, 8)"},
        {v6M, false, {0xBF30}, "thumbWaitForInterrupt()"},
        {v6M, false, {0xB100}, "thumbUndefined()"},
        {v6, false, {0xBB01}, "thumbUndefined()"},
        {v8M_Baseline, false, {0xB100}, "thumbCompareBranchZero(0, 0, 0)"},
        {v7M, false, {0xB100}, "thumbCompareBranchZero(0, 0, 0)"},
        {v7M, false, {0xBB01}, "thumbCompareBranchZero(1, 64, 1)"},
        {v6M, false, {0xB650}, "thumbSetEndianness(0)"},
        {v7M, false, {0x46C0}, "thumbNop()"},
        {v7M, false, {0x4600}, "thumbHighRegisterOperation(2, 0, 0)"},
        {v4T, false, {0x4780}, "thumbUndefined()"},
        {v7M, false, {0x4780}, "thumbBranchExchange(1, 0, 0)"},
        {v7M, false, {0x4784}, "thumbBranchExchange(1, 0, 1)"},
        {v6, false, {0xBA80}, "haltOrHypervisorCall(0, 0)"},
        {v7M, false, {0xBA00}, "reverseBytes(0, 0, 0)"},
        {v5TE, false, {0xBA00}, "thumbUndefined()"},
        {v7M, false, {0xDE00}, "thumbPermanentlyUndefined(0)"},
        {v7M, false, {0xDF05}, "thumbSupervisorCall(5)"},
        {v7M, false, {0xD1FE}, "thumbConditionalBranch(1, 254)"},
        {v7M, false, {0xE7FE}, "thumbBranch(2046)"},
        {v7M, false, {0xB672}, "thumbChangeProcessorState(1, 0, 1, 0)"},
        {v4T, false, {0xBE00}, "thumbUndefined()"},
        {v7M, false, {0xBE01}, "thumbBreakpoint(1)"},
        {v7M, false, {0xB580}, "thumbPushPop(0, 1, 128)"},
        {v7M, false, {0x4A01}, "thumbLoadLiteral(2, 1)"},
        {v7M, false, {0x5C8B}, "thumbLoadStoreRegisterOffset(6, 2, 1, 3)"},
        {v7M, false, {0x1C48}, "thumbAddSubtractImmediate3(1, 1, 1, 0)"},
        {v7M, false, {0xB082}, "thumbAdjustStackPointer(0, 2)"},
        {v7M, false, {0xBF50}, "thumbUndefined()"},
        {v6, false, {0xBF10}, "thumbUndefined()"},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decode(c), c.expected) << std::hex << c.units[0] << " on " << c.architecture;
}

TEST(DecoderTest, Thumb32Tree)
{
    // Here branch offsets arrive complete, in bytes and signed: 0xF7FF 0xFFFE is -4. Split
    // immediates are joined as well: 0xF240 0x1234 has 1 in its three-bit field and 0x34 in its
    // low byte, so 0x134, or 308, for register 2. Register 15 often selects another instruction:
    // 0xFB00 0xF000 is a multiply, while 0x1000 as second half names register 1 as the addend and
    // makes it a multiply-accumulate. Whole-word handlers get the first halfword on top, so 0xEE00
    // 0x0A10 gives the same number as the A32 word 0xEE000A10.
    const DecodeCase cases[] = {
        {v7M, false, {0xF000, 0xF800}, "thumb2BranchLink(0)"},
        {v7M, false, {0xF7FF, 0xFFFE}, "thumb2BranchLink(-4)"},
        {v7M, false, {0xF000, 0xB800}, "thumb2Branch(0)"},
        {v7M, false, {0xF000, 0x8000}, "thumb2ConditionalBranch(0, 0)"},
        {v7M, false, {0xF43F, 0xAFFE}, "thumb2ConditionalBranch(0, -4)"},
        {v7A, false, {0xF7FF, 0xEFFE}, "thumb2BranchLinkExchange(-4)"},
        {v7M, false, {0xF3BF, 0x8F4F}, "dataSynchronizationBarrier(15)"},
        {v7M, false, {0xF3BF, 0x8F1F}, "thumb2Undefined()"},
        {v7M, false, {0xF3AF, 0x8000}, "nop()"},
        {v7M, false, {0xF3AF, 0x80F7}, "debugHint(7)"},
        {v7M, false, {0xF3AF, 0x8003}, "waitForInterrupt()"},
        {v7M, false, {0xF3AF, 0x8006}, "thumb2Undefined()"},
        {v7M, false, {0xEA4F, 0x0000}, "thumb2DataProcessingShiftedRegister(2, 0, 15, 0, 0, 0, 0, 0)"},
        {v8_1M_Mainline, false, {0xEA5F, 0x0D2F}, "thumb2ScalarShiftConditionalSelect(2, 1, 15, 13, 0, 2, 15, 0)"},
        {v8M_Mainline, false, {0xE97F, 0xE97F}, "thumb2SecureGateway()"},
        {v8M_Mainline, false, {0xE840, 0xF000}, "thumb2TestTarget(0, 0, 0, 0)"},
        {v7M, false, {0xFB00, 0xF000}, "multiply(0, 0, 0, 0)"},
        {v7M, false, {0xFB00, 0x1000}, "multiplyAccumulate(0, 0, 1, 0, 0)"},
        {v7EM, false, {0xFA80, 0xF080}, "saturatingAddSubtract(0, 0, 0, 0)"},
        {v7EM, false, {0xFA90, 0xF000}, "parallelAddSubtract(0, 1, 0, 0, 0)"},
        {v7EM, false, {0xFA90, 0xF030}, "thumb2Undefined()"},
        {v7M, false, {0xF8DF, 0x0004}, "thumb2LoadLiteral(0, 1, 2, 1, 0, 4)"},
        {v7M, false, {0xF81F, 0xF004}, "thumb2PreloadLiteral(0, 0, 4)"},
        {v7M, false, {0xF85D, 0x0B04}, "thumb2LoadStorePostIndexed(0, 2, 1, 13, 0, 1, 4)"},
        {v7M, false, {0xF84D, 0x0D04}, "thumb2LoadStorePreIndexed(0, 2, 0, 13, 0, 0, 4)"},
        {v7M, false, {0xE92D, 0x4010}, "thumb2LoadStoreMultiple(1, 0, 1, 0, 13, 0, 1, 16)"},
        {v7M, false, {0xE8DF, 0xF001}, "thumb2LoadStoreExclusiveOther(1, 15, 15, 0, 0, 1)"},
        {v7M, false, {0xFB91, 0xF0F2}, "thumb2Divide(0, 1, 0, 2)"},
        {v7M, false, {0xF240, 0x1234}, "thumb2MoveWide(0, 0, 2, 308)"},
        {v7M, false, {0xEE00, 0x0A10}, "vfpMoveSingle(3992979984)"},
        {v7M, false, {0xEC40, 0x0B10}, "vfpMoveTwoRegisters(3963620112)"},
        {v8_1M_Mainline, false, {0xEE00, 0x0F10}, "mveMoveTwoLanes(3992981264)"},
        {v8M_Mainline, false, {0xEE00, 0x0F10}, "coprocessorMoveRegister(0, 0, 0, 0, 0, 15, 0, 0)"},
        {v7A, false, {0xFC00, 0x0800}, "simdExtension(4227860480)"},
        {v7A, false, {0xEF00, 0x0000}, "simdDataProcessing(0, 0)"},
        {v7A, false, {0xFF00, 0x0000}, "simdDataProcessing(1, 0)"},
        {v8_1M_Mainline, false, {0xF040, 0xC001}, "thumb2LowOverheadLoop(4030775297)"},
        {v8_1M_Mainline, false, {0xF7F0, 0xA000}, "thumb2PermanentlyUndefined(0)"},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decode(c), c.expected) << std::hex << c.units[0] << " " << c.units[1]
                                         << " on " << c.architecture;
}

TEST(DecoderTest, BaselineAcceptsOnlyItsPairs)
{
    // The baseline profiles take a short list of 32-bit pairs, and v8-M Baseline takes more than
    // v6-M: move-wide and divide decode on the first and are undefined on the second. A refused
    // pair reports thumbUndefined, the 16-bit handler, not the thumb2Undefined seen on the larger
    // profiles. One field can decide: 0xE8C0 0x0F8F is a store-release, 0x0F80 is refused.
    const DecodeCase cases[] = {
        {v6M, false, {0xF3BF, 0x8F4F}, "dataSynchronizationBarrier(15)"},
        {v6M, false, {0xF000, 0xF800}, "thumb2BranchLink(0)"},
        {v6M, false, {0xF240, 0x0000}, "thumbUndefined()"},
        {v8M_Baseline, false, {0xF240, 0x0000}, "thumb2MoveWide(0, 0, 0, 0)"},
        {v8M_Baseline, false, {0xE8C0, 0x0F8F}, "thumb2LoadAcquireStoreRelease(0, 8, 15, 0, 0)"},
        {v8M_Baseline, false, {0xE8C0, 0x0F80}, "thumbUndefined()"},
        {v8M_Baseline, false, {0xFBB0, 0xFBF6}, "thumb2Divide(1, 0, 11, 6)"},
        {v8M_Baseline, false, {0xFB91, 0xF0F2}, "thumb2Divide(0, 1, 0, 2)"},
        {v6M, false, {0xFBB0, 0xFBF6}, "thumbUndefined()"},
        // BL and the system forms only come from the branch-and-control space: the same
        // second halfwords after other prefixes are instructions the baseline lacks.
        {v6M, false, {0xE92D, 0xF000}, "thumbUndefined()"},
        {v6M, false, {0xFB80, 0x8000}, "thumbUndefined()"},
        {v8M_Baseline, false, {0xEB80, 0x8F00}, "thumbUndefined()"},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decode(c), c.expected) << std::hex << c.units[0] << " " << c.units[1];

    // The refused pair is decoded by hand here to see the full call list and the pending flag,
    // which decode does not return. Both halfwords must be consumed by a single undefined report;
    // otherwise the second would be read as an instruction of its own.
    RecordingDecoder decoder(v6M);
    decoder.decodeThumb(0xF240);
    decoder.decodeThumb(0x0000);
    EXPECT_FALSE(decoder.halfwordPending);
    // A rejected pair is no instruction to begin.
    EXPECT_EQ(decoder.calls, std::vector<std::string>{"thumbUndefined()"});
    // The baseline never asks for an IT condition.
    for (const std::string &call : decoder.calls)
        EXPECT_NE(call, "thumbCondition");
}

TEST(DecoderTest, PendingHalfwordsAndControl)
{
    // With Thumb-2 the first halfword is only stored: nothing is reported until the second
    // arrives.
    RecordingDecoder thumb2(v7M);
    thumb2.decodeThumb(0xF000);
    EXPECT_TRUE(thumb2.halfwordPending);
    EXPECT_TRUE(thumb2.calls.empty());
    thumb2.decodeThumb(0xF800);
    EXPECT_FALSE(thumb2.halfwordPending);
    EXPECT_TRUE(thumb2.isBranchWithLink);
    // The order is part of the contract: the condition is asked for once the pair is complete,
    // then the instruction begins with it (14 is always), and only then does the handler run.
    EXPECT_EQ(thumb2.calls, (std::vector<std::string>{"thumbCondition", "beginInstruction(14)",
                                                     "thumb2BranchLink(0)"}));

    // On v4T each half of a BL is an instruction with its own handler, so the prefix is reported
    // at once, and still leaves the flag set so that the pair can be recognised.
    RecordingDecoder old(v4T);
    old.decodeThumb(0xF000);
    EXPECT_TRUE(old.halfwordPending);
    EXPECT_EQ(old.forms(), "thumbBranchLinkPrefix(0)");
    // Dropping the recorded prefix lets the next check see the suffix alone.
    old.calls.clear();
    old.decodeThumb(0xF800);
    EXPECT_FALSE(old.halfwordPending);
    EXPECT_EQ(old.forms(), "thumbBranchLinkSuffix(0)");

    // A skipped second halfword still completes the pair; a skipped 16-bit one keeps state.
    RecordingDecoder skipping(v7M);
    // With dispatch off no handler is called, but the decoder must go on tracking pairs. If the
    // second halfword did not clear the flag, the halfword after it would be taken for a second
    // half.
    skipping.dispatch = false;
    skipping.decodeThumb(0xF000);
    skipping.decodeThumb(0xF800);
    EXPECT_FALSE(skipping.halfwordPending);
    EXPECT_EQ(skipping.forms(), "");
    RecordingDecoder oldSkipping(v4T);
    oldSkipping.decodeThumb(0xF000);
    oldSkipping.dispatch = false;
    oldSkipping.decodeThumb(0x4600);
    EXPECT_TRUE(oldSkipping.halfwordPending);

    // Condition 15 is ordinary on v4T: it keeps its value and asks beginInstruction.
    RecordingDecoder v4(v4T);
    v4.decodeARM(0xFA000000);
    EXPECT_EQ(v4.calls.front(), "beginInstruction(15)");
    EXPECT_EQ(v4.condition, 15);
    EXPECT_TRUE(v4.isBranch);
    // From v5 on, condition 15 marks the unconditional space. The barrier is reported without a
    // beginInstruction call, and the condition reads 14, so code that looks at it sees an
    // instruction that is always executed.
    RecordingDecoder v7(v7A);
    v7.decodeARM(0xF57FF04F);
    EXPECT_EQ(v7.calls, std::vector<std::string>{"dataSynchronizationBarrier(15)"});
    EXPECT_EQ(v7.condition, 14);
}

TEST(DecoderTest, Helpers)
{
    // Both start as true so that a false result proves the helper wrote it.
    bool produced = true, carry = true;
    EXPECT_EQ(ARMInstructionSetDecoder::thumbExpandImmediate(0x0AB, &produced, &carry), 0xABu);
    EXPECT_FALSE(produced);
    // The top four bits of the 12-bit immediate choose the pattern: 0 is the plain byte, 1 to 3
    // repeat it across the word. The flag pointers may be null when the caller has no use for a
    // carry.
    EXPECT_EQ(ARMInstructionSetDecoder::thumbExpandImmediate(0x1AB, nullptr, nullptr), 0x00AB00ABu);
    EXPECT_EQ(ARMInstructionSetDecoder::thumbExpandImmediate(0x2AB, nullptr, nullptr), 0xAB00AB00u);
    EXPECT_EQ(ARMInstructionSetDecoder::thumbExpandImmediate(0x3AB, nullptr, nullptr), 0xABABABABu);
    // Larger values rotate. The top five bits of 0x4FF give 9, and the low seven bits with a
    // leading one give 0xFF; rotated right by 9 that is 0x7F800000. A rotation produces a carry,
    // taken from bit 31, which is 0 here.
    EXPECT_EQ(ARMInstructionSetDecoder::thumbExpandImmediate(0x4FF, &produced, &carry), 0x7F800000u);
    EXPECT_TRUE(produced);
    EXPECT_FALSE(carry);
    EXPECT_EQ(ARMInstructionSetDecoder::thumbBranchOffset(1, 1, 1, 0x3FF, 0x7FF), -2);
    // The two J bits are stored inverted relative to the sign, so all-zero fields do not mean
    // offset zero: with sign 0 and both J bits 0, offset bits 23 and 22 are set, giving
    // 0x00C00000. The line above has sign and J bits all 1, the usual small negative offset.
    EXPECT_EQ(ARMInstructionSetDecoder::thumbBranchOffset(0, 0, 0, 0, 0), 0x00C00000);
}

TEST(DecoderTest, NullDecoderForwardsPermanentlyUndefined)
{
    // Only thumbUndefined is overridden, so the count shows where the base class sends other
    // calls. 0xDE00 is permanently undefined and must arrive here through its own handler; 0x4600
    // is a valid move and must not, which leaves the count at 1.
    struct Counting : ARMNullInstructionSetDecoder {
        Counting() : ARMNullInstructionSetDecoder(v7M) {}
        void thumbUndefined() override { ++undefinedCount; }
        int undefinedCount = 0;
    } decoder;
    decoder.decodeThumb(0xDE00);
    decoder.decodeThumb(0x4600);
    EXPECT_EQ(decoder.undefinedCount, 1);
}

} // namespace
