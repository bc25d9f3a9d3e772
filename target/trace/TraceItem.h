#pragma once
// One decoded trace event as the trace window and the debugger's trace texts read it.
#include <cstdint>

enum TraceItemKind : int32_t
{
    InstructionExecuted = 0,
    InstructionNotExecuted = 1,
    DataWrite = 2,
    DataRead = 3,
    Instrumentation = 4,
    ExceptionEntered = 5,
    ExceptionExited = 6,
    ExceptionReturned = 7,
    Sleeping = 8,
    Event = 9,
    DataAddress = 10,
    TraceStart = 11,
};

struct TraceItem
{
    int32_t kind = InstructionExecuted;
    uint32_t address = 0xFFFFFFFF;
    int32_t size = 0;
    uint32_t value = 0;
    uint64_t timestamp = 0;
    int32_t source = 0;
};
