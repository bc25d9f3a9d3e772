#pragma once
// A resident debug monitor for the ARM7/ARM9 layer's monitor mode, with the application it watches,
// in one ARM image loaded at 0: the vectors, the loop of the A/R test program (work at 0x2C, its
// count stored at 0x8000), a function the host calls, and at 0x200 the monitor on the abort vectors.
// A breakpoint (prefetch abort) or watchpoint (data abort) parks the application's registers of
// every bank in the save area, with the cause in the r13_abt word, and the monitor announces itself
// on the channel; then it serves the layer's command words until the return puts the save area back.
#include "ARTestProgram.h"

#include <cstdint>
#include <string>

namespace ARMDITestMonitor {

constexpr uint32_t monitor = 0x200, work = 0x2C, data = 0x8000, function = 0x34, saveArea = 0x6000, loop = 0x1C;

// The core's side of the channel: `send` the word in r0, `receive` a word into r0 (r1 is lost).
constexpr const char *channelRoutines = R"(
send:
    mrc p14, 0, r1, c0, c0, 0
    tst r1, #2
    bne send
    mcr p14, 0, r0, c1, c0, 0
    bx lr
receive:
    mrc p14, 0, r1, c0, c0, 0
    tst r1, #1
    beq receive
    mrc p14, 0, r0, c1, c0, 0
    bx lr
)";

inline std::string source()
{
    return std::string(R"(
    .equ AREA, 0x6000
    .equ ID, 0x48444C52
    .equ CPSLOT, 0x6100
    @ A bank's registers to or from their slots of the save area, with its SPSR.
    .macro saveBank mode, slot, regs, spsrSlot
    msr cpsr_c, #\mode
    add r2, r4, #\slot*4
    stmia r2, {\regs}
    mrs r0, spsr
    str r0, [r4, #\spsrSlot*4]
    .endm
    .macro restoreBank mode, slot, regs, spsrSlot
    msr cpsr_c, #\mode
    add r2, r4, #\slot*4
    ldmia r2, {\regs}
    ldr r0, [r4, #\spsrSlot*4]
    msr spsr_cxsf, r0
    .endm
    @ A command's address into r4 and its count into r5; a count of 0 ends the command.
    .macro addressAndCount
    bl receive
    mov r4, r0
    bl receive
    movs r5, r0
    beq command
    .endm
    @ The next command words into the registers.
    .macro receiveInto regs:vararg
    .irp reg, \regs
    bl receive
    mov \reg, r0
    .endr
    .endm
    b main
    b .
    b .
    b pabt
    b dabt
main:)") + ARTestProgram::loopCode + R"(
function:
    add r0, r0, r0, lsl #1
    add r1, r1, r2
    bx lr
    .ltorg

    .org 0x200
    b announce
pabt:
    ldr sp, =AREA
    stmia sp, {r0-r12}
    mov r0, #1
    b save
dabt:
    ldr sp, =AREA
    stmia sp, {r0-r12}
    mov r0, #2
save:
    mov r4, sp
    str r0, [r4, #28*4]
    @ A fetch aborted before its instruction ran; a watchpoint's access has completed.
    sub r0, lr, #4
    str r0, [r4, #15*4]
    str lr, [r4, #29*4]
    mrs r0, spsr
    str r0, [r4, #16*4]
    str r0, [r4, #30*4]
    msr cpsr_c, #0xDF
    add r2, r4, #13*4
    stmia r2, {r13, r14}
    saveBank 0xD1, 17, "r8-r14", 24
    saveBank 0xD3, 25, "r13, r14", 27
    saveBank 0xD2, 31, "r13, r14", 33
    saveBank 0xDB, 34, "r13, r14", 36
    msr cpsr_c, #0xD7
announce:
    ldr r0, =ID
    bl send
command:
    bl receive
    cmp r0, #12
    addls pc, pc, r0, lsl #2
    b command
    b readWords
    b readHalves
    b readBytes
    b writeWords
    b writeHalves
    b writeBytes
    b crc
    b coprocessor
    b resume
    b call
    b info
    b command
    b command

readWords:
    addressAndCount
1:  ldr r0, [r4], #4
    bl send
    subs r5, r5, #1
    bne 1b
    b command

readHalves:
    addressAndCount
1:  ldrh r6, [r4], #2
    mov r0, #0
    subs r5, r5, #1
    ldrhne r0, [r4], #2
    subne r5, r5, #1
    orr r0, r6, r0, lsl #16
    bl send
    cmp r5, #0
    bne 1b
    b command

readBytes:
    addressAndCount
1:  mov r0, #0
    mov r6, #0
2:  ldrb r7, [r4], #1
    orr r0, r0, r7, lsl r6
    add r6, r6, #8
    subs r5, r5, #1
    beq 3f
    cmp r6, #32
    bne 2b
3:  bl send
    cmp r5, #0
    bne 1b
    b command

writeWords:
    addressAndCount
1:  bl receive
    str r0, [r4], #4
    subs r5, r5, #1
    bne 1b
    b command

writeHalves:
    addressAndCount
1:  bl receive
    strh r0, [r4], #2
    subs r5, r5, #1
    beq command
    mov r0, r0, lsr #16
    strh r0, [r4], #2
    subs r5, r5, #1
    bne 1b
    b command

writeBytes:
    addressAndCount
1:  bl receive
    mov r6, #4
2:  strb r0, [r4], #1
    subs r5, r5, #1
    beq command
    mov r0, r0, lsr #8
    subs r6, r6, #1
    bne 2b
    b 1b

crc:
    receiveInto r4, r5, r6, r7
    cmp r5, #0
    beq 3f
1:  ldrb r0, [r4], #1
    eor r6, r6, r0, lsl #24
    mov r8, #8
2:  movs r6, r6, lsl #1
    eorcs r6, r6, r7
    subs r8, r8, #1
    bne 2b
    subs r5, r5, #1
    bne 1b
3:  mvn r0, r6
    bl send
    b command

@ The instruction runs from RAM with the words in r0 and r1, and leaves its results there.
coprocessor:
    bl receive
    mov r4, r0
    bl receive
    ldr r1, =CPSLOT
    str r0, [r1]
    ldr r0, =0xE12FFF1E
    str r0, [r1, #4]
    ands r5, r4, #0xFF
    beq 1f
    bl receive
    mov r6, r0
    subs r5, r5, #1
    beq 1f
    bl receive
    mov r7, r0
1:  mov r0, r6
    mov r1, r7
    ldr r2, =CPSLOT
    mov lr, pc
    bx r2
    mov r6, r0
    mov r7, r1
    movs r5, r4, lsr #8
    beq command
    mov r0, r6
    bl send
    subs r5, r5, #1
    beq command
    mov r0, r7
    bl send
    b command

call:
    receiveInto r4, r5, r6, r7, r8, r9
    mov r0, r4
    mov r1, r5
    mov r2, r6
    mov r3, r7
    mov sp, r8
    mov lr, pc
    bx r9
    mov r4, r1
    bl send
    mov r0, r4
    bl send
    b command

info:
    ldr r0, =AREA
    bl send
    ldr r0, =loop
    bl send
    b command

resume:
    ldr r4, =AREA
    msr cpsr_c, #0xDF
    add r2, r4, #13*4
    ldmia r2, {r13, r14}
    restoreBank 0xD1, 17, "r8-r14", 24
    restoreBank 0xD3, 25, "r13, r14", 27
    restoreBank 0xD2, 31, "r13, r14", 33
    restoreBank 0xDB, 34, "r13, r14", 36
    msr cpsr_c, #0xD7
    ldr r0, [r4, #16*4]
    msr spsr_cxsf, r0
    ldr lr, [r4, #15*4]
    ldmia r4, {r0-r12}
    movs pc, lr

)" + channelRoutines + "    .ltorg\n";
}

} // namespace ARMDITestMonitor
