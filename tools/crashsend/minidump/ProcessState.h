#pragma once
// What processing a minidump found: the crash, every thread's stack of symbolised frames, the
// modules and which of them had no usable symbols.
#include "CodeModule.h"
#include "Minidump.h"
#include "SourceLineResolver.h"

#include <set>
#include <string>
#include <vector>

struct StackFrame
{
    enum Trust { Context, CallFrameInfo, FramePointer, Scan, Inline };
    uint64_t instruction = 0;
    const CodeModule *module = nullptr;
    SourceLocation location;
    CpuContext context;
    uint32_t validRegisters = 0; // one bit per register of the CpuArchitecture
    Trust trust = Context;
    const char *foundBy() const;
};

struct CallStack
{
    std::vector<StackFrame> frames;
};

struct ProcessState
{
    SystemInfo system;
    const CpuArchitecture *cpu = nullptr; // the frames' registers; set wherever a thread has frames
    bool crashed = false;
    std::string crashReason;
    uint64_t crashAddress = 0;
    std::string assertion; // empty when the dump records none
    int64_t processUptime = -1; // seconds, -1 when not available
    int requestingThread = -1;
    std::vector<CallStack> threads;
    std::vector<CodeModule> modules;
    int mainModule = -1;
    std::set<std::string> modulesWithoutSymbols; // by code file
    std::set<std::string> modulesWithCorruptSymbols;
};
