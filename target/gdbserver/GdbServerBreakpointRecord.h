#pragma once
// One breakpoint or watchpoint as the GDB server knows it, shared by the debugger's breakpoints
// that ask for the same type, address and length.
#include <cstdint>

struct GdbServerBreakpointRecord {
    // The Z-packet type: 0 software, 1 hardware, 2 write, 3 read, 4 access watchpoint.
    int type = 0;
    uint64_t address = 0;
    // The instruction size (2 or 4) of a code breakpoint, the watched length of a watchpoint.
    uint64_t length = 0;
    int uses = 1;
};
