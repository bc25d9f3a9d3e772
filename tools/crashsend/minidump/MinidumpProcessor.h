#pragma once
// Turns a read minidump into a process state: the crash, each thread walked and symbolised with
// the symbols a supplier finds for the modules the frames lie in.
#include "ProcessState.h"

class Minidump;
class SimpleSymbolSupplier;
class SourceLineResolver;

class MinidumpProcessor
{
public:
    enum ProcessResult { PROCESS_OK, PROCESS_ERROR_NO_THREAD_LIST, PROCESS_ERROR_NO_MEMORY };

    MinidumpProcessor(SimpleSymbolSupplier *supplier, SourceLineResolver *resolver)
        : supplier(supplier), resolver(resolver) {}
    ProcessResult Process(const Minidump &dump, ProcessState *state);

    // "SIGSEGV /SEGV_MAPERR" and the like, from the signal and its code.
    static std::string crashReason(uint32_t signal, uint32_t code);
    // The report's text of an assertion: its kind where the record names one, the expression, and
    // the function, file and line where they are known.
    static std::string assertionText(const MinidumpAssertionInfo &assertion);

    // Each frame whose address lies in inlined code becomes a frame per inlined call, innermost
    // first, ahead of the frame of the function that holds them; only that one keeps registers.
    void addInlinedFrames(CallStack &stack) const;

private:
    void symbolise(StackFrame &frame, const Minidump &dump, ProcessState *state);

    SimpleSymbolSupplier *supplier;
    SourceLineResolver *resolver;
};
