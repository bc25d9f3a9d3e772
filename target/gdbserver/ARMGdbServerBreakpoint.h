#pragma once
// A debugger breakpoint of the GDB-server target: it holds a share of a server breakpoint record,
// which reaches the server only while the core runs.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class GdbServerTargetInterfaceImpl;
struct GdbServerBreakpointRecord;

class ARMGdbServerBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMGdbServerBreakpoint(GdbServerTargetInterfaceImpl *server, GdbServerBreakpointRecord *record, uint32_t start,
                           uint32_t length, uint32_t value, uint32_t mask, int ignoreCount, uint32_t flags,
                           int kindValue);
    ~ARMGdbServerBreakpoint() override;

    // Records go to the server in one pass when the core resumes.
    void insertIntoTarget() override {}
    void removeFromTarget() override {}
    bool matches(uint32_t address) override { return address == start; }

    GdbServerTargetInterfaceImpl *server;
    GdbServerBreakpointRecord *record;
    int kindValue;
};
