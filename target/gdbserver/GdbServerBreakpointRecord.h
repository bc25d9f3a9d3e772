#pragma once
// One breakpoint or watchpoint as the GDB server knows it, shared by the debugger's breakpoints
// that ask for the same type, address and length.
#include <cstdint>

struct GdbServerBreakpointRecord {
    // The Z-packet type: 0 software, 1 hardware, 2 write, 3 read, 4 access watchpoint.
    int type = 0;
    uint64_t address = 0;
    // The kind of a code breakpoint (2 a 16-bit Thumb, 3 a 32-bit Thumb, 4 an ARM instruction), the
    // watched length of a watchpoint.
    uint64_t length = 0;
    int uses = 1;
};
