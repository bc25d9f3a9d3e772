/*
 * Builds each register table once, on first use, and hands out references that stay valid while
 * the program runs.
 */
#include "CpuArchitecture.h"

const CpuArchitecture &CpuArchitecture::amd64()
{
    // 7, 6 and 16 index rsp, rbp and rip; the mask marks rbx, rbp and r12 to r15.
    static const CpuArchitecture cpu{"amd64", 8, 17,
                                     {"rax", "rdx", "rcx", "rbx", "rsi", "rdi", "rbp", "rsp", "r8", "r9", "r10", "r11",
                                      "r12", "r13", "r14", "r15", "rip"},
                                     7, 6, 16, (1u << 3) | (1u << 6) | (0xfu << 12)};
    return cpu;
}

const CpuArchitecture &CpuArchitecture::x86()
{
    // The mask's bits 2 to 5 are ebp, ebx, esi and edi.
    static const CpuArchitecture cpu{"x86", 4, 10, {"eip", "esp", "ebp", "ebx", "esi", "edi", "eax", "ecx", "edx", "efl"},
                                     1, 2, 0, 0xfu << 2};
    return cpu;
}
