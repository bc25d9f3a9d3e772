#pragma once
// Unwinds one thread through the memory of a minidump, in the registers and stack words of its
// processor: by the call-frame rules of the module's symbols where they cover the code, else by the
// frame pointer chain, else by scanning the stack for a word that could be a return address.
#include "Minidump.h"
#include "ProcessState.h"

#include <functional>

class SourceLineResolver;

class StackWalker
{
public:
    // Each frame is handed to symbolise before the walk goes on from it, so that its module's
    // symbols, call-frame rules included, are loaded by then.
    using Symbolise = std::function<void(StackFrame &)>;
    StackWalker(const Minidump &dump, const SourceLineResolver &resolver, Symbolise symbolise)
        : dump(dump), cpu(dump.architecture()), resolver(resolver), symbolise(std::move(symbolise)) {}
    CallStack walk(const CpuContext &context) const;

private:
    bool byCallFrameInfo(const StackFrame &callee, StackFrame &caller, bool &endOfStack) const;
    bool byFramePointer(const StackFrame &callee, StackFrame &caller) const;
    bool byScanning(const StackFrame &callee, StackFrame &caller, bool first) const;
    // A caller lies in a module, above its callee on the stack.
    bool liesAbove(const StackFrame &callee, const StackFrame &caller) const;
    // An address in a module that could follow a call: inside a function where the module has symbols.
    bool plausibleReturnAddress(uint64_t address) const;

    const Minidump &dump;
    const CpuArchitecture &cpu;
    const SourceLineResolver &resolver;
    Symbolise symbolise;
};
