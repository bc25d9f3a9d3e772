#pragma once
// A debug handler for the emulated XScale, built at test time: it sends the interrupted registers
// on every entry and serves the host's commands over TX and RX, as a handler file in the layout
// the XScale layer loads (vector line template, version words, code from 0x40, the zero words at
// 0x420 that ask for the high vector line).
#include "SimulatorTestBench.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace XScaleTestHandler {

inline const char *source()
{
    return R"(
handler:
    mov r0, #0
    mcr p14, 0, r0, c15, c0, 0
    mov r1, #37
dump:
    mrc p14, 0, r0, c15, c1, 0
    bl send
    subs r1, r1, #1
    bne dump
command:
    bl receive
    cmp r0, #15
    bhi command
    add pc, pc, r0, lsl #2
    nop
    b read_words
    b read_halves
    b read_bytes
    b write_words
    b write_halves
    b write_bytes
    b crc
    b set_ibcr0
    b set_ibcr1
    b set_dbr0
    b set_dbr1
    b set_dbcon
    b set_dcsr
    b synchronize
    b resume
    b control
send:
    mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x10000000
    bne send
    mcr p14, 0, r0, c8, c0, 0
    bx lr
receive:
    mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x80000000
    beq receive
    mrc p14, 0, r0, c9, c0, 0
    bx lr
address_count:
    mov r11, lr
    bl receive
    mov r2, r0
    bl receive
    mov r3, r0
    bx r11
read_words:
    bl address_count
1:  ldr r0, [r2], #4
    bl send
    subs r3, r3, #1
    bne 1b
    b command
read_halves:
    bl address_count
1:  ldrh r0, [r2], #2
    subs r3, r3, #1
    ldrhne r4, [r2], #2
    orrne r0, r0, r4, lsl #16
    subne r3, r3, #1
    bl send
    cmp r3, #0
    bne 1b
    b command
read_bytes:
    bl address_count
1:  mov r0, #0
    mov r5, #0
2:  ldrb r4, [r2], #1
    orr r0, r0, r4, lsl r5
    add r5, r5, #8
    subs r3, r3, #1
    beq 3f
    cmp r5, #32
    bne 2b
3:  bl send
    cmp r3, #0
    bne 1b
    b command
write_words:
    bl receive
    mov r2, r0
1:  bl receive
    str r0, [r2], #4
    tst r12, #0x20000000
    bne 1b
    mov r0, r2
    bl send
    b command
write_halves:
    bl address_count
1:  bl receive
    strh r0, [r2], #2
    subs r3, r3, #1
    beq 2f
    lsr r0, r0, #16
    strh r0, [r2], #2
    subs r3, r3, #1
    bne 1b
2:  mov r0, r2
    bl send
    b command
write_bytes:
    bl address_count
1:  bl receive
    mov r5, #4
2:  strb r0, [r2], #1
    subs r3, r3, #1
    beq 3f
    lsr r0, r0, #8
    subs r5, r5, #1
    bne 2b
    b 1b
3:  mov r0, r2
    bl send
    b command
crc:
    bl address_count
    bl receive
    mov r6, r0
    bl receive
    mov r7, r0
1:  cmp r3, #0
    beq 3f
    ldrb r4, [r2], #1
    eor r6, r6, r4, lsl #24
    mov r5, #8
2:  lsls r6, r6, #1
    eorcs r6, r6, r7
    subs r5, r5, #1
    bne 2b
    sub r3, r3, #1
    b 1b
3:  mvn r0, r6
    bl send
    b command
set_ibcr0:
    bl receive
    mcr p15, 0, r0, c14, c8, 0
    b command
set_ibcr1:
    bl receive
    mcr p15, 0, r0, c14, c9, 0
    b command
set_dbr0:
    bl receive
    mcr p15, 0, r0, c14, c0, 0
    b command
set_dbr1:
    bl receive
    mcr p15, 0, r0, c14, c3, 0
    b command
set_dbcon:
    bl receive
    mcr p15, 0, r0, c14, c4, 0
    b command
set_dcsr:
    bl receive
    mrc p14, 0, r1, c10, c0, 0
    orr r0, r0, r1
    mcr p14, 0, r0, c10, c0, 0
    b command
synchronize:
    mov r0, #0x5A
    bl send
    bl receive
    b command
resume:
    mov r0, #36
    mcr p14, 0, r0, c15, c0, 0
    mov r1, #37
1:  bl receive
    mcr p14, 0, r0, c15, c2, 0
    subs r1, r1, #1
    bne 1b
    mcr p14, 0, r0, c15, c3, 0
1:  b 1b
control:
    mrc p15, 0, r0, c1, c0, 0
    bl send
    b command
)";
}

inline void putWord(QByteArray &file, int offset, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        file[offset + i] = char(word >> (8 * i));
}

// The handler file with the version word at 0x3C; the vector line template holds vectors 1-7
// from the program's first 32 bytes, or branches to themselves beyond them.
inline QByteArray file(const std::vector<uint8_t> &vectors, uint32_t version = 2)
{
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(source(), "armv5te", false);
    QByteArray bytes(0x440, '\0');
    for (int vector = 1; vector < 8; ++vector)
        putWord(bytes, 4 * vector, 0xEAFFFFFE);
    const int given = int(std::min<size_t>(vectors.size(), 32)) & ~3;
    if (given > 4)
        bytes.replace(4, given - 4, reinterpret_cast<const char *>(vectors.data()) + 4, given - 4);
    putWord(bytes, 0x3C, version);
    bytes.replace(0x40, int(code.size()), reinterpret_cast<const char *>(code.data()), int(code.size()));
    return bytes;
}

} // namespace XScaleTestHandler
