// Single-precision moves, transfers and arithmetic on the host unit where its result is the guest's.
#include "BlockEmitter.h"

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

void BlockEmitter::floatingPointReady(const Label &slow)
{
    constexpr uint32_t LSPACT = 1, FPCA = 4u << 24;
    a.mov(x86::rax, address(t.cpacr));
    a.test(x86::dword_ptr(x86::rax), imm(0x00F00000));
    a.jz(slow);
    a.mov(x86::rax, address(t.fpccr));
    a.mov(x86::ecx, x86::dword_ptr(x86::rax));
    a.test(x86::ecx, imm(LSPACT));
    a.jnz(slow);
    // ASPEN (the top bit) with the context inactive takes the default FPSCR first.
    Label active = a.newLabel();
    a.test(x86::ecx, x86::ecx);
    a.jns(active);
    a.test(slot(19), imm(FPCA));
    a.jz(slow);
    a.bind(active);
}

void BlockEmitter::floatingPointTransfer(size_t index, const DecodedInstruction &i)
{
    floatingPointReady(slowPaths[index]);
    const FloatingPointTransfer transfer = transferFields(i.fields[0]);
    if (transfer.Rn == 15) {
        const uint32_t base = (i.address + 4) & ~3u;
        a.mov(x86::eax, imm(transfer.U ? base + transfer.offset : base - transfer.offset));
    } else {
        loadGuest(x86::eax, transfer.Rn);
        if (transfer.P)
            transfer.U ? a.add(x86::eax, imm(transfer.offset)) : a.sub(x86::eax, imm(transfer.offset));
    }
    int writeBack = -1;
    if (transfer.W) {
        // The new base: decrementing before, the address itself.
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, transfer.U ? int32_t(transfer.offset) : 0));
        writeBack = int(transfer.Rn);
    }
    a.mov(x86::r11, address(t.fpRegisters + transfer.first));
    memoryAccess(index, transfer.load, 4 * transfer.words, false, x86::dword_ptr(x86::r11), writeBack);
}

// Single-precision arithmetic on the host unit (one rounding for the fused forms, as the guest
// rounds them), where its result is the guest's: round to
// nearest without flush-to-zero or default NaN, and no exception but inexact (which sets IXC).
// A NaN, a result as small as the smallest normal (which the guest may find tiny before
// rounding) or any other exception leaves to the executor, which starts again from the
// registers this has not written.
void BlockEmitter::floatingPointMove(size_t index, const DecodedInstruction &i)
{
    floatingPointReady(slowPaths[index]);
    const uint32_t word = i.fields[0], Vd = ((word >> 12) & 0xF) << 1 | ((word >> 22) & 1);
    a.mov(x86::r11, address(t.fpRegisters));
    auto single = [&](uint32_t n) { return x86::dword_ptr(x86::r11, int32_t(4 * n)); };
    switch (moveForm(word)) {
    case CoreMove: {
        const uint32_t Vn = ((word >> 16) & 0xF) << 1 | ((word >> 7) & 1), Rt = (word >> 12) & 0xF;
        if ((word >> 20) & 1) {
            a.mov(x86::eax, single(Vn));
            storeGuest(Rt, x86::eax);
        } else {
            loadGuest(x86::eax, Rt);
            a.mov(single(Vn), x86::eax);
        }
        break;
    }
    case RegisterMove:
        a.mov(x86::eax, single((word & 0xF) << 1 | ((word >> 5) & 1)));
        a.mov(single(Vd), x86::eax);
        break;
    default: {
        // The eight bits as a single: sign, NOT(b):b:b:b:b:b:cd for the exponent, efgh then zeros.
        const uint32_t imm8 = ((word >> 12) & 0xF0) | (word & 0xF), b = (imm8 >> 6) & 1;
        const uint32_t value = (imm8 >> 7) << 31 | (b ^ 1) << 30 | (b ? 0x1Fu : 0u) << 25 | ((imm8 >> 4) & 3) << 23
                               | (imm8 & 0xF) << 19;
        a.mov(single(Vd), imm(value));
        break;
    }
    }
}

void BlockEmitter::floatingPointArithmetic(size_t index, const DecodedInstruction &i)
{
    constexpr uint32_t inexact = 0x20, IXC = 0x10;
    const Label slow = slowPaths[index];
    floatingPointReady(slow);
    a.mov(x86::rax, address(t.fpscr));
    a.test(x86::dword_ptr(x86::rax), imm(0x03C00000));
    a.jnz(slow);
    const uint32_t word = i.fields[0], opcode = arithmeticOpcode(word);
    const uint32_t Vd = ((word >> 12) & 0xF) << 1 | ((word >> 22) & 1), Vn = ((word >> 16) & 0xF) << 1 | ((word >> 7) & 1),
                   Vm = (word & 0xF) << 1 | ((word >> 5) & 1);
    auto single = [&](uint32_t n) { return x86::dword_ptr(x86::r11, int32_t(4 * n)); };
    a.mov(x86::r11, address(t.fpRegisters));
    a.sub(x86::rsp, 16);
    a.stmxcsr(x86::dword_ptr(x86::rsp));
    a.mov(x86::dword_ptr(x86::rsp, 4), imm(0x1F80));
    a.ldmxcsr(x86::dword_ptr(x86::rsp, 4));
    a.movd(x86::xmm0, single(Vn));
    a.movd(x86::xmm1, single(Vm));
    if (opcode >= 10) {
        // The addend and the first factor negated as the form says, then one rounding.
        a.movd(x86::xmm2, single(Vd));
        a.mov(x86::r9d, imm(0x80000000u));
        a.movd(x86::xmm3, x86::r9d);
        if (opcode <= 11)
            a.xorps(x86::xmm2, x86::xmm3);
        if (opcode & 1)
            a.xorps(x86::xmm0, x86::xmm3);
        a.vfmadd231ss(x86::xmm2, x86::xmm0, x86::xmm1);
        a.movaps(x86::xmm0, x86::xmm2);
    }
    switch (opcode) {
    case 6: a.addss(x86::xmm0, x86::xmm1); break;
    case 7: a.subss(x86::xmm0, x86::xmm1); break;
    case 8: a.divss(x86::xmm0, x86::xmm1); break;
    case 10: case 11: case 12: case 13: break;
    default: a.mulss(x86::xmm0, x86::xmm1); break;
    }
    // The product of VMLA and VMLS is rounded before the accumulation: it must hold as well.
    if (opcode <= 1) {
        a.movd(x86::r8d, x86::xmm0);
        a.movd(x86::xmm1, single(Vd));
        if (opcode == 1) {
            a.mov(x86::r9d, imm(0x80000000u));
            a.movd(x86::xmm2, x86::r9d);
            a.xorps(x86::xmm0, x86::xmm2);
        }
        a.addss(x86::xmm1, x86::xmm0);
        a.movaps(x86::xmm0, x86::xmm1);
    }
    a.stmxcsr(x86::dword_ptr(x86::rsp, 4));
    a.ldmxcsr(x86::dword_ptr(x86::rsp));
    a.mov(x86::ecx, x86::dword_ptr(x86::rsp, 4));
    a.add(x86::rsp, 16);
    a.test(x86::ecx, imm(0x1F));
    a.jnz(slow);
    a.movd(x86::eax, x86::xmm0);
    if (opcode == 5)
        a.xor_(x86::eax, imm(0x80000000u));
    for (const x86::Gp &value : opcode <= 1 ? std::vector<x86::Gp>{x86::r8d, x86::eax} : std::vector<x86::Gp>{x86::eax}) {
        // Normal and not the smallest: 0x00800001 to 0x7F800000 (an infinity) in magnitude.
        a.mov(x86::edx, value);
        a.and_(x86::edx, imm(0x7FFFFFFF));
        a.sub(x86::edx, imm(0x00800001));
        a.cmp(x86::edx, imm(0x7F800000 - 0x00800001));
        a.ja(slow);
    }
    a.mov(single(Vd), x86::eax);
    Label exact = a.newLabel();
    a.test(x86::ecx, imm(inexact));
    a.jz(exact);
    a.mov(x86::rax, address(t.fpscr));
    a.or_(x86::dword_ptr(x86::rax), imm(IXC));
    a.bind(exact);
}

} // namespace translation

#endif
