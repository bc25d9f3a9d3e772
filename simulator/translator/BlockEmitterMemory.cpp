// Inline loads and stores through the engine's host window, with the slow path for every other access.
#include "BlockEmitter.h"

#include <algorithm>
#include <cstddef>

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

void BlockEmitter::hostBytes(size_t index, bool load, uint32_t size)
{
    Label slow = slowPaths[index];
    if (size > 1) {
        a.test(x86::eax, imm(std::min(size, 4u) - 1));
        a.jnz(slow);
    }
    // The page's offset to the host bytes, 0 where it may not serve the access. An access
    // aligned to its size stays in its page; a longer one must end in a page of the same region.
    const int32_t table = load ? 0 : int32_t(SimHostMemoryPages::storeOffset);
    a.mov(x86::esi, x86::eax);
    a.shr(x86::esi, imm(SimHostMemoryPages::pageShift));
    a.mov(x86::rdx, x86::qword_ptr(x86::r14, x86::rsi, 3, table));
    a.test(x86::rdx, x86::rdx);
    a.jz(slow);
    if (size > 4) {
        a.lea(x86::esi, x86::dword_ptr(x86::rax, int32_t(size - 1)));
        a.shr(x86::esi, imm(SimHostMemoryPages::pageShift));
        a.cmp(x86::rdx, x86::qword_ptr(x86::r14, x86::rsi, 3, table));
        a.jne(slow);
    }
}

// The address is in eax, which the 32-bit operation that set it extended to rax. Plain little-endian memory in the window, aligned and (for a store)
// outside decoded code goes straight to the host bytes; anything else takes the slow path.
void BlockEmitter::memoryAccess(size_t index, bool load, uint32_t size, bool isSigned, const x86::Mem &reg, int writeBack,
                           uint32_t list, bool highestFirst)
{
    Label slow = slowPaths[index];
    hostBytes(index, load, size);
    if (load) {
        if (size > 4 || list) {
            list ? copyList(true, list, highestFirst) : copyWords(true, size, reg);
            if (writeBack >= 0)
                writeBase(uint32_t(writeBack));
            return;
        }
        // Into the register's host register where it has one (never the SP's, whose slot must
        // follow), else through eax to its slot.
        const int k = slotCacheIndex(reg);
        const bool direct = k >= 0 && cachedGuest[k] != 13;
        const x86::Gp to = direct ? cacheRegister(size_t(k)) : x86::Gp(x86::eax);
        if (size == 4)
            a.mov(to, x86::dword_ptr(x86::rdx, x86::rax));
        else if (size == 2)
            isSigned ? a.movsx(to, x86::word_ptr(x86::rdx, x86::rax)) : a.movzx(to, x86::word_ptr(x86::rdx, x86::rax));
        else
            isSigned ? a.movsx(to, x86::byte_ptr(x86::rdx, x86::rax)) : a.movzx(to, x86::byte_ptr(x86::rdx, x86::rax));
        if (writeBack >= 0)
            writeBase(uint32_t(writeBack));
        if (!direct)
            storeGuest(reg, x86::eax);
        return;
    }
    // A store into a granule that holds decoded code drops blocks: the executor does that.
    // Aligned to its size, a store of up to four bytes lies in one granule; a longer one may
    // reach into the next.
    const std::vector<uint32_t> ends = size > 4 ? std::vector<uint32_t>{0, size - 1} : std::vector<uint32_t>{0};
    Label plain = a.newLabel();
    // Outside the regions that hold code, no granule does.
    if (t.codeRegions) {
        Label granules = a.newLabel();
        a.mov(x86::rsi, address(t.codeRegions));
        for (const uint32_t end : ends) {
            end ? a.lea(x86::r8d, x86::dword_ptr(x86::rax, int32_t(end))) : a.mov(x86::r8d, x86::eax);
            a.shr(x86::r8d, imm(t.regionShift));
            a.cmp(x86::byte_ptr(x86::rsi, x86::r8), imm(0));
            end == ends.back() ? a.je(plain) : a.jne(granules);
        }
        a.bind(granules);
    }
    a.mov(x86::rsi, address(t.codeGranules));
    a.mov(x86::rsi, x86::qword_ptr(x86::rsi));
    a.test(x86::rsi, x86::rsi);
    a.jz(plain);
    for (const uint32_t end : ends) {
        a.lea(x86::r8d, x86::dword_ptr(x86::rax, int32_t(end)));
        a.shr(x86::r8d, imm(t.granuleShift));
        a.mov(x86::r9d, x86::r8d);
        a.shr(x86::r9d, 6);
        a.mov(x86::r9, x86::qword_ptr(x86::rsi, x86::r9, 3));
        a.bt(x86::r9, x86::r8);
        a.jc(slow);
    }
    a.bind(plain);
    if (size > 4 || list) {
        list ? copyList(false, list, highestFirst) : copyWords(false, size, reg);
        if (writeBack >= 0)
            writeBase(uint32_t(writeBack));
        return;
    }
    // From the register's host register where it has one.
    const int k = slotCacheIndex(reg);
    const x86::Gp from = k >= 0 ? cacheRegister(size_t(k)) : x86::Gp(x86::r8d);
    if (k < 0)
        loadGuest(x86::r8d, reg);
    if (size == 4)
        a.mov(x86::dword_ptr(x86::rdx, x86::rax), from);
    else if (size == 2)
        a.mov(x86::word_ptr(x86::rdx, x86::rax), from.r16());
    else
        a.mov(x86::byte_ptr(x86::rdx, x86::rax), from.r8());
    if (writeBack >= 0)
        writeBase(uint32_t(writeBack));
}

void BlockEmitter::baseAddress(uint32_t n, uint32_t offset)
{
    const int k = cacheIndex(n);
    if (k >= 0 && offset) {
        // The low 32 bits of the 64-bit sum are the guest's; writing eax clears the rest.
        a.lea(x86::eax, x86::ptr(cacheRegister(size_t(k)).r64(), int32_t(offset)));
        return;
    }
    loadGuest(x86::eax, n);
    if (offset)
        a.add(x86::eax, imm(offset));
}

void BlockEmitter::writeBase(uint32_t n)
{
    storeGuest(n, x86::r10d);
    if (n != 13)
        return;
    // Slot 17 + PSP, and 22 - 2 * non-secure + PSP: CONTROL.SPSEL is bit 25 of slot 19, the
    // non-secure state bit 1 of slot 32.
    a.mov(x86::eax, slot(19));
    a.shr(x86::eax, 25);
    a.and_(x86::eax, 1);
    a.mov(x86::dword_ptr(x86::rbx, x86::rax, 2, 17 * 4), x86::r10d);
    a.mov(x86::ecx, slot(32));
    a.and_(x86::ecx, 2);
    a.neg(x86::rcx);
    a.add(x86::rcx, x86::rax);
    a.mov(x86::dword_ptr(x86::rbx, x86::rcx, 2, 22 * 4), x86::r10d);
}

void BlockEmitter::stackInBounds(const Label &slow)
{
    if (!t.stackWatched)
        return;
    Label inside = a.newLabel();
    // The bounds lie beside the flag: one address reaches all three.
    const auto beside = [this](const uint64_t *bound) {
        return int32_t(reinterpret_cast<intptr_t>(bound) - reinterpret_cast<intptr_t>(t.stackWatched));
    };
    a.mov(x86::rsi, address(t.stackWatched));
    a.cmp(x86::byte_ptr(x86::rsi), imm(0));
    a.je(inside);
    a.cmp(x86::r10, x86::qword_ptr(x86::rsi, beside(t.stackLower)));
    a.jb(slow);
    a.cmp(x86::r10, x86::qword_ptr(x86::rsi, beside(t.stackUpper)));
    a.ja(slow);
    a.bind(inside);
}

void BlockEmitter::copyList(bool load, uint32_t list, bool highestFirst)
{
    int32_t at = 0;
    for (uint32_t k = 0; k < 15; ++k)
        if (const uint32_t n = highestFirst ? 14 - k : k; (list >> n) & 1) {
            const x86::Mem bytes = x86::dword_ptr(x86::rdx, x86::rax, 0, at);
            if (load) {
                a.mov(x86::r8d, bytes);
                storeGuest(n, x86::r8d);
            } else {
                loadGuest(x86::r8d, n);
                a.mov(bytes, x86::r8d);
            }
            at += 4;
        }
}

void BlockEmitter::copyWords(bool load, uint32_t size, const x86::Mem &reg)
{
    for (uint32_t at = 0; at < size; at += 8) {
        const bool pair = size - at >= 8;
        const x86::Mem bytes = pair ? x86::qword_ptr(x86::rdx, x86::rax, 0, int32_t(at))
                                    : x86::dword_ptr(x86::rdx, x86::rax, 0, int32_t(at));
        x86::Mem registers = reg.cloneAdjusted(at);
        registers.setSize(pair ? 8 : 4);
        const x86::Gp value = pair ? x86::Gp(x86::r8) : x86::Gp(x86::r8d);
        a.mov(value, load ? bytes : registers);
        a.mov(load ? registers : bytes, value);
    }
}

} // namespace translation

#endif
