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

private:
    void symbolise(StackFrame &frame, const Minidump &dump, ProcessState *state);

    SimpleSymbolSupplier *supplier;
    SourceLineResolver *resolver;
};
