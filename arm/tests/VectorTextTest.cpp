// What objdump cannot show of the floating-point, vector and coprocessor texts: conditions
// and IT positions inside the mnemonics, the VPT letters, literal and register-list
// operands, and the coprocessor names the front ends' hooks select.
#include "ARMArchitecture.h"
#include "TextDisassembler.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    bool arm;
    uint32_t address;
    std::vector<uint32_t> units;
    const char *text;
};

TEST(VectorTextTest, Instructions)
{
    const Case cases[] = {
        // A32 condition between mnemonic and types; VMRS to r15; VPUSH.
        {true, 0, {0x0EBD1B65}, "vcvtreq.s32.f64 s2, d21"},
        {true, 0, {0x0EF1FA10}, "fmstateq"},
        {true, 0, {0x0D2D8B04}, "vpusheq {d8-d9}"},
        {true, 0, {0xEEB70A00}, "vmov.f32 s0, #1.000000"},
        {true, 0, {0xEEBF0A0F}, "vmov.f32 s0, #-1.937500"},
        {true, 0, {0xEEB00B04}, "vmov.f64 d0, #2.500000"},
        // 17/128 has an exact tie in its seventh decimal.
        {true, 0, {0xEEB40A01}, "vmov.f32 s0, #0.132812"},
        {true, 0, {0xEEBA1A65}, "vcvt.f32.s16 s2, s2, #5"},
        // A half-precision fixed-point conversion is not its single-precision sibling.
        {true, 0, {0xEEBE19E5}, "vcvt.s32.f16 s2, s2, #21"},
        {true, 0, {0xEEB51A40}, "vcmp.f32 s2, #0"},
        // Literals: a zero offset below pc, a raw offset with its annotation hook.
        {true, 0x100, {0xED1F0A00}, "vldr s0, [pc, #-0]"},
        {true, 0x100, {0xED1F0A04}, "vldr s0, [pc, #-16]"},
        {true, 0, {0xED950AFF}, "vldr s0, [r5, #0x03FC]"},
        {true, 0, {0xED150905}, "vldr.s16 s0, [r5, #-10]"},
        {true, 0, {0xEC900B01}, "fldmiax r0, {invalid register list}"},
        {true, 0, {0xECDFFA03}, "vldmia pc, {invalid register list}"},
        {false, 0, {0xEC9F, 0x3A04}, "vscclrm { s6, s7, s8, s9, vpr }"},
        // A 64-bit shift by r12, as compilers emit it.
        {false, 0, {0xEA50, 0xC10D}, "lsll r0, r1, ip"},
        {false, 0, {0xEA53, 0x951F}, "csinc r5, r3, zr, ne"},
        // Advanced SIMD structures: alignment inside the bracket, all lanes with "[]".
        {true, 0, {0xF4253AAF}, "vld1.32 { d3, d4 }, [r5 :128]"},
        {true, 0, {0xF4A53C5F}, "vld1.16 { d3[] }, [r5 :16]"},
        {true, 0, {0xF425310D}, "vld4.8 { d3, d5, d7, d9 }, [r5]!"},
        // Advanced SIMD three registers: VORR of one register is VMOV; VTST has digits alone.
        {true, 0, {0xF22421F4}, "vmov q1, q10"},
        {true, 0, {0xF2025834}, "vtst.8 d5, d2, d20"},
        // The 64-bit byte mask of imm8 0xA5; a 32-bit immediate shifted into the top byte.
        {true, 0, {0xF3820E35}, "vmov.i64 d0, #0xff00ff0000ff00ff"},
        {true, 0, {0xF3870615}, "vmov.i32 d0, #0xF5000000"},
        // MVE reductions.
        {false, 0, {0xEEF1, 0xAF06}, "vaddv.s8 r10, q3"},
        {false, 0, {0xEE80, 0xAE06}, "vmlaldav.s16 r10, r1, q0, q3"},
        {false, 0, {0xEE89, 0xAF06}, "vaddlv.s32 r10, r1, q3"},
        // VRMLSLDAVH needs bit 16 clear; with it set the word is no instruction.
        {false, 0, {0xFE80, 0x0E01}, "vrmlsldavh.s32 r0, r1, q0, q0"},
        {false, 0, {0xFE81, 0x0E01}, "undefined opcode"},
        // The rounding forms: bit 5 accumulates and is no part of Qm; bit 7 is the top of Qn.
        {false, 0, {0xEE80, 0x0F22}, "vrmlaldavha.s32 r0, r1, q0, q1"},
        {false, 0, {0xEE80, 0x1F22}, "vrmlaldavhax.s32 r0, r1, q0, q1"},
        {false, 0, {0xFE80, 0x0EA3}, "vrmlsldavha.s32 r0, r1, q8, q1"},
        // VABAV of size 3 with U clear and D set is the unsigned byte form; bit 8 marks the byte forms
        // of VMLADAV.
        {false, 0, {0xEEF2, 0x2F05}, "vabav.u8 r2, q1, q2"},
        {false, 0, {0xEEF0, 0x2F02}, "vmladav.s8 r2, q0, q1"},
        {false, 0, {0xFEF0, 0x2F02}, "vmladav.u8 r2, q0, q1"},
        // The byte form of VMLSDAV sets U, which gives no unsigned form.
        {false, 0, {0xFEF0, 0x0E01}, "vmlsdav.s8 r0, q0, q0"},
        {false, 0, {0xEEF0, 0x1E21}, "vmlsdavax.s16 r0, q0, q0"},
        {false, 0, {0xEEE4, 0x0F80}, "vminav.s16 r0, q0"},
        {false, 0, {0xFEEC, 0x0F00}, "vmaxnmav.f16 r0, q0"},
        // Predication: scalar 15 is zr, a floating-point "cs" or "hi" has no name; the VPST masks,
        // VPNOT for mask 0, and the words neither of them takes.
        {false, 0, {0xFE41, 0x0F4F}, "vpt.i8 eq, q0, zr"},
        {false, 0, {0xEE31, 0x1F4F}, "vcmp.f32 ge, q0, zr"},
        {false, 0, {0xFE31, 0x0F61}, "vcmp.f16 ??, q0, r1"},
        {false, 0, {0xFE71, 0x0F4D}, "vpst"},
        {false, 0, {0xFE31, 0xAF4D}, "vpsttee"},
        {false, 0, {0xFE31, 0x0F4D}, "vpnot"},
        {false, 0, {0xFE71, 0x1F4D}, "undefined opcode"},
        {false, 0, {0xEE31, 0x0F4D}, "undefined opcode"},
        // MVE loads and stores: the offset scales with the memory size, a subtracted zero
        // offset stays with write-back, interleaving registers count on from Qd.
        {false, 0, {0xED93, 0xBF7F}, "vldrw.32 q5, [r3, #508]"},
        {false, 0, {0xED13, 0xBE7F}, "vldrb.8 q5, [r3, #-127]"},
        {false, 0, {0xED33, 0xBE00}, "vldrb.8 q5, [r3, #-0]!"},
        {false, 0, {0xFD92, 0xBE06}, "vldrw.u32 q5, [q1, #24]"},
        {false, 0, {0xFC93, 0xFE01}, "vld40.8 { q7, q8, q9, q10 }, [r3]"},
        {false, 0, {0xEC93, 0x2E95}, "vldrh.u16 q1, [r3, q2, UXTW #1]"},
        {false, 0, {0xED93, 0x2F86}, "vldr FPSCR, [r3, #24]"},
        {false, 0, {0xECA3, 0xAF86}, "vstr #5, [r3], #24"},
        // A byte-to-byte widening load is the signed byte load; no index and no write-back,
        // or a scaled byte offset, is no instruction.
        {false, 0, {0xED93, 0xAE06}, "vldrb.s8 q5, [r3, #6]"},
        {false, 0, {0xEC93, 0xBE06}, "undefined opcode"},
        {false, 0, {0xEC93, 0x2E05}, "undefined opcode"},
        // Low-overhead loops and branch future at 0x1000.
        {false, 0x1000, {0xF00F, 0xC021}, "le lr, 0x00000FC4"},
        {false, 0x1000, {0xF043, 0xC021}, "wls lr, r3, 0x00001044"},
        {false, 0x1000, {0xF1C3, 0xE021}, "bf 0x0000100A, 0x00004045"},
    };
    for (const Case &c : cases) {
        TextDisassembler d(c.arm ? v8A : v8_1M_Mainline);
        d.condition = 14;
        std::vector<std::string> texts = d.run(c.arm, c.address, c.units);
        EXPECT_EQ(texts.back(), c.text) << std::hex << c.units[0];
    }
}

TEST(VectorTextTest, ConditionsFromItBlocks)
{
    TextDisassembler d(v8_1M_Mainline);
    // it ne, then DLSTP.16 lr, r3: the condition follows the size.
    std::vector<std::string> texts = d.run(false, 0x1000, {0xBF18, 0xF013, 0xE001});
    EXPECT_EQ(texts[2], "dlstp.16ne lr, r3");
    // itt eq, then VADD.F32 and VCVTR.S32.F64.
    texts = d.run(false, 0x1000, {0xBF04, 0xEE30, 0x0A01, 0xEEBD, 0x1B65});
    EXPECT_EQ(texts[2], "vaddeq.f32 s0, s0, s2");
    EXPECT_EQ(texts[4], "vcvtreq.s32.f64 s2, d21");
    // it ne, then VCMP: the IT condition follows the suffix.
    texts = d.run(false, 0x1000, {0xBF18, 0xFE01, 0x0F06});
    EXPECT_EQ(texts[2], "vcmp.i8ne eq, q0, q3");
    // VPT takes none.
    texts = d.run(false, 0x1000, {0xBF18, 0xFE41, 0x0F4F});
    EXPECT_EQ(texts[2], "vpt.i8 eq, q0, zr");
    // VPT with mask 1111 opens a block of four: then, else, then, else.
    texts = d.run(false, 0x1000, {0xFE41, 0xEF06, 0xFE01, 0x0F06, 0xFE01, 0x0F06});
    EXPECT_EQ(texts[1], "vptete.i8 eq, q0, q3");
    EXPECT_EQ(texts[3], "vcmpt.i8 eq, q0, q3");
    EXPECT_EQ(texts[5], "vcmpe.i8 eq, q0, q3");
}

TEST(VectorTextTest, SimdConditionsStandBeforeTheirTypes)
{
    // itte eq, VEXT, VCVT to fixed point, VTBL; it gt, VSHLL.
    TextDisassembler d(v8A);
    std::vector<std::string> texts = d.run(false, 0,
        {0xBF06, 0xEFB4, 0x25E2, 0xEFB0, 0x2E54, 0xFFB2, 0x29A5, 0xBFC8, 0xEF8B, 0x2A34});
    EXPECT_EQ(texts[2], "vexteq.8 q1, q10, q9, #5");
    EXPECT_EQ(texts[4], "vcvteq.f32.s32 q1, q2, #16");
    EXPECT_EQ(texts[6], "vtblne.8 d2, {d18, d19}, d21");
    EXPECT_EQ(texts[9], "vshllgt.s8 q1, d20, #3");
}

TEST(VectorTextTest, MveVectorOperationsInBlocks)
{
    TextDisassembler d(v8_1M_Mainline);
    // vpstet, then a suffixed form and two without a suffix: the letter goes before the "." or
    // at the end.
    std::vector<std::string> texts = d.run(false, 0,
        {0xFE71, 0xCF4D, 0xEE25, 0x0F47, 0xEEA0, 0x0FC6, 0xFE35, 0x0F03});
    EXPECT_EQ(texts[1], "vpstet");
    EXPECT_EQ(texts[3], "vaddt.i32 q0, q2, r7");
    EXPECT_EQ(texts[5], "vshlce q0, r6, #32");
    EXPECT_EQ(texts[7], "vpselt q0, q2, q1");
    // Inside an IT block the condition follows the suffix.
    texts = d.run(false, 0, {0xBF08, 0xEE25, 0x0F47});
    EXPECT_EQ(texts[2], "vadd.i32eq q0, q2, r7");
}

TEST(VectorTextTest, MveShiftsStayInRange)
{
    // Widening by an immediate reads its size from bits 20..19: a 16-bit shift by 8 is no VMOVL,
    // a shift of no size is no instruction, and the signed VMOVL of no size has no type. By the
    // element size only 8 and 16 exist; narrowing 16-bit elements shifts by 1 to 8; no
    // saturating narrow has a 64-bit source.
    const std::pair<uint32_t, const char *> cases[] = {
        {0xEEA90F46, "vshllb.s8 q0, q3, #1"},
        {0xEEBF0F46, "vshllb.s16 q0, q3, #15"},
        {0xEEB80F46, "vshllb.s16 q0, q3, #8"},
        {0xFEB01F46, "vmovlt.u16 q0, q3"},
        {0xEEA00F46, "?? q0, q3"},
        {0xFEA00F46, "undefined opcode"},
        {0xEEA30F46, "undefined opcode"},
        {0xEE390E81, "undefined opcode"},
        {0xEE350E07, "vshllb.s16 q0, q3, #16"},
        {0xEE390E07, "undefined opcode"},
        {0xEE880FC7, "vshrnb.i16 q0, q3, #8"},
        {0xEE900FC7, "vshrnb.i32 q0, q3, #16"},
        {0xEE870FC7, "undefined opcode"},
        {0xEE3B0E07, "undefined opcode"},
        {0xFE3B0E07, "undefined opcode"},
    };
    for (const auto &[word, text] : cases) {
        TextDisassembler d(v8_1M_Mainline);
        EXPECT_EQ(d.run(false, 0, {word >> 16, word & 0xFFFF})[1], text) << std::hex << word;
    }
}

TEST(VectorTextTest, VptMasksOpenBlocks)
{
    struct {
        uint32_t mask;
        const char *text;
        const char *following;
    } masks[] = {{8, "vpt", "t"}, {0, "vpt", "t"}, {4, "vptt", "tt"}, {12, "vpte", "te"},
        {14, "vptet", "tet"}, {1, "vptttt", "tttt"}, {15, "vptete", "tete"}, {9, "vpteee", "teee"}};
    for (const auto &m : masks) {
        TextDisassembler d(v8_1M_Mainline);
        d.condition = 14;
        EXPECT_EQ(d.appended([&](auto &t) { t.writeVptMnemonic("vpt", m.mask); }), m.text);
        std::string letters;
        while (d.vptCount)
            letters += d.appended([](auto &t) { t.writeMnemonic("vadd.i32", false); })[4];
        EXPECT_EQ(letters, m.following) << m.mask;
        EXPECT_EQ(d.appended([](auto &t) { t.writeMnemonic("vadd.i32", false); }), "vadd.i32");
    }
}

class HookedDisassembler : public TextDisassembler {
public:
    HookedDisassembler(bool xscale, bool gpio)
        : TextDisassembler(v8M_Mainline)
        , xscale(xscale)
        , gpio(gpio)
    {
        condition = 14;
    }
    bool useXScaleDspNames() override { return xscale; }
    bool useGpioAndDoubleCoprocessorNames() override { return gpio; }
    bool usePowerQuadNames() override { return true; }
    bool xscale, gpio;
};

// Every refused vector encoding goes through the Thumb-2 undefined operation, in A32 as in
// T32, so that one override sees them all.
TEST(VectorTextTest, RefusedVectorEncodingsTakeTheThumb2UndefinedOperation)
{
    struct Counting : TextDisassembler {
        Counting() : TextDisassembler(v8A) {}
        void thumb2Undefined() override { ++count; }
        int count = 0;
    };
    // SHA-256 with size 3; a vector shift-narrow with a 64-bit element; VSHLL.I64.
    for (uint32_t word : {0xF3300C40u, 0xF2800890u, 0xF3BE2300u}) {
        Counting d;
        d.run(true, 0, {word});
        EXPECT_EQ(d.count, 1) << std::hex << word;
    }
}

TEST(VectorTextTest, CoprocessorNamesByHook)
{
    struct {
        bool xscale, gpio;
        std::function<void(TextDisassembler &)> call;
        const char *text;
    } cases[] = {
        {false, false, [](auto &d) { d.coprocessorDataProcessing(0, 3, 1, 2, 7, 5, 4); },
            "cdp p7, 3, c2, c1, c4, 5"},
        {true, true, [](auto &d) { d.coprocessorDataProcessing(0, 3, 1, 2, 7, 0, 4); },
            "cdp p7, 3, c2, c1, c4, 0"},
        {false, false, [](auto &d) { d.coprocessorMoveRegister(1, 1, true, 2, 13, 15, 0, 6); },
            "mrc2 p15, 1, sp, c2, c6"},
        {false, false, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 15, 4, 6); },
            "mcrr p15, 4, r3, r2, c6"},
        {true, false, [](auto &d) { d.coprocessorMoveRegister(0, 0, false, 8, 3, 0, 1, 4); },
            "miaph acc1, r4, r3"},
        {true, false, [](auto &d) { d.coprocessorMoveRegister(0, 0, false, 1, 3, 0, 1, 4); },
            "undefined opcode"},
        {true, false, [](auto &d) { d.coprocessorMoveTwoRegisters(0, true, 2, 3, 0, 0, 0); },
            "mra r3, r2, acc0"},
        {true, false, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 0, 0, 0); },
            "mar acc0, r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveRegister(0, 1, false, 0, 3, 0, 0, 4); },
            "gpioc_lo_oe_xor r3"},
        {false, true, [](auto &d) { d.coprocessorMoveRegister(0, 5, true, 0, 3, 0, 0, 0); },
            "gpioc_hi_oe_get r3"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 0, 4, 8); },
            "gpioc_bit_in_put r3, r2"},
        {false, true, [](auto &d) { d.coprocessorDataProcessing(0, 0, 0, 0, 4, 0, 0); },
            "dcp_init"},
        {false, true, [](auto &d) { d.coprocessorDataProcessing(0, 0, 0, 0, 5, 0, 1); },
            "dcpns_add0"},
        {false, true, [](auto &d) { d.coprocessorMoveRegister(0, 0, false, 0, 3, 4, 0, 2); },
            "dcp_rdfa r3"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 4, 1, 2); },
            "dcp_wxyu r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, true, 2, 3, 5, 0, 8); },
            "dcpns_rxmd r3, r2"},
        // Combinations without a name of their own.
        {false, true, [](auto &d) { d.coprocessorDataProcessing(0, 5, 0, 0, 4, 0, 0); }, "dcp_"},
        {false, true, [](auto &d) { d.coprocessorMoveRegister(0, 0, false, 0, 3, 5, 7, 9); },
            "dcpns_r r3"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(1, false, 2, 3, 4, 14, 0); },
            "dcp_w r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, true, 2, 3, 4, 0, 2); },
            "dcp_r r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveRegister(0, 6, false, 0, 3, 0, 0, 8); },
            "gpioc_in_oe_ r3"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 0, 1, 4); },
            "gpioc_hilo_oe_??? r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, true, 2, 3, 0, 6, 0); },
            "gpioc_bit_out_set2 r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 0, 9, 0); },
            "gpioc_index??? r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, false, 2, 3, 0, 13, 0); },
            "gpioc_indexxor r3, r2"},
        {false, true, [](auto &d) { d.coprocessorMoveTwoRegisters(1, true, 2, 3, 0, 4, 12); },
            "gpioc_index_???_get r3, r2"},
        // Coprocessor 7 with every hook on keeps the generic texts.
        {true, true, [](auto &d) { d.coprocessorMoveRegister(0, 1, false, 2, 3, 7, 0, 6); },
            "mcr p7, 1, r3, c2, c6"},
        {true, true, [](auto &d) { d.coprocessorMoveTwoRegisters(0, true, 2, 3, 7, 4, 6); },
            "mrrc p7, 4, r3, r2, c6"},
    };
    for (const auto &c : cases) {
        HookedDisassembler d(c.xscale, c.gpio);
        EXPECT_EQ(d.appended(c.call), c.text);
    }
    // PowerQuad names nothing of its own: asked for coprocessor 0 alone, the text stays generic.
    struct PowerQuadAsked : TextDisassembler {
        PowerQuadAsked() : TextDisassembler(v8M_Mainline) { condition = 14; }
        bool usePowerQuadNames() override { return ++asked, true; }
        int asked = 0;
    } quad;
    EXPECT_EQ(quad.appended([](auto &t) { t.coprocessorMoveRegister(0, 1, true, 2, 3, 0, 0, 6); }),
        "mrc p0, 1, r3, c2, c6");
    EXPECT_EQ(quad.asked, 1);
    quad.appended([](auto &t) { t.coprocessorMoveRegister(0, 1, true, 2, 3, 7, 0, 6); });
    EXPECT_EQ(quad.asked, 1);
    // The IT condition follows the "2" and the XScale names, never the GPIO names.
    HookedDisassembler d(true, true);
    d.itState = 0x18;
    EXPECT_EQ(d.appended([](auto &t) { t.coprocessorMoveRegister(1, 1, false, 2, 3, 15, 5, 6); }),
        "mcr2ne p15, 1, r3, c2, c6, 5");
    d.itState = 0x18;
    EXPECT_EQ(d.appended([](auto &t) { t.coprocessorMoveRegister(0, 0, false, 8, 3, 0, 1, 4); }),
        "miaphne acc1, r4, r3");
}

} // namespace
