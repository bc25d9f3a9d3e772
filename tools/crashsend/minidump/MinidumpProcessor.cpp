#include "MinidumpProcessor.h"

#include "Minidump.h"
#include "SourceLineResolver.h"
#include "StackWalker.h"

#include <symbols/SimpleSymbolSupplier.h>

#include <csignal>
#include <iostream>

std::string MinidumpProcessor::crashReason(uint32_t signal, uint32_t code)
{
    struct Name
    {
        uint32_t signal;
        int code;
        const char *text;
    };
    static const Name codes[] = {
        {SIGSEGV, SEGV_MAPERR, "SIGSEGV /SEGV_MAPERR"}, {SIGSEGV, SEGV_ACCERR, "SIGSEGV /SEGV_ACCERR"},
        {SIGBUS, BUS_ADRALN, "SIGBUS /BUS_ADRALN"},     {SIGBUS, BUS_ADRERR, "SIGBUS /BUS_ADRERR"},
        {SIGBUS, BUS_OBJERR, "SIGBUS /BUS_OBJERR"},     {SIGFPE, FPE_INTDIV, "SIGFPE /FPE_INTDIV"},
        {SIGFPE, FPE_INTOVF, "SIGFPE /FPE_INTOVF"},     {SIGFPE, FPE_FLTDIV, "SIGFPE /FPE_FLTDIV"},
        {SIGILL, ILL_ILLOPC, "SIGILL /ILL_ILLOPC"},     {SIGILL, ILL_ILLOPN, "SIGILL /ILL_ILLOPN"},
        {SIGTRAP, TRAP_BRKPT, "SIGTRAP /TRAP_BRKPT"},
    };
    for (const Name &name : codes)
        if (name.signal == signal && uint32_t(name.code) == code)
            return name.text;
    static const Name plain[] = {{SIGSEGV, 0, "SIGSEGV"}, {SIGBUS, 0, "SIGBUS"}, {SIGFPE, 0, "SIGFPE"},
                                 {SIGILL, 0, "SIGILL"},   {SIGABRT, 0, "SIGABRT"}, {SIGTRAP, 0, "SIGTRAP"}};
    for (const Name &name : plain)
        if (name.signal == signal)
            return name.text;
    return "signal " + std::to_string(signal);
}

void MinidumpProcessor::symbolise(StackFrame &frame, const Minidump &dump, ProcessState *state)
{
    frame.module = dump.moduleAt(frame.instruction);
    if (!frame.module)
        return;
    const CodeModule &module = *frame.module;
    if (!resolver->hasModule(module) && !state->modulesWithoutSymbols.count(module.codeFile)
        && !state->modulesWithCorruptSymbols.count(module.codeFile)) {
        std::string file, data;
        if (supplier->GetSymbolFile(&module, &state->system, &file, &data) != SimpleSymbolSupplier::FOUND)
            state->modulesWithoutSymbols.insert(module.codeFile);
        else if (!resolver->loadModule(module, data)) {
            std::cerr << "Symbols of " << baseName(module.codeFile) << " could not be read from " << file << "\n";
            state->modulesWithCorruptSymbols.insert(module.codeFile);
        }
    }
    if (const ModuleSymbols *symbols = resolver->symbols(module))
        frame.location = symbols->lookup(frame.instruction - module.base);
}

MinidumpProcessor::ProcessResult MinidumpProcessor::Process(const Minidump &dump, ProcessState *state)
{
    *state = ProcessState();
    state->system = dump.systemInfo();
    state->modules = dump.modules();
    state->processUptime = dump.processUptime();
    state->mainModule = state->modules.empty() ? -1 : 0;
    if (dump.threads().empty()) {
        std::cerr << "The minidump holds no threads\n";
        return PROCESS_ERROR_NO_THREAD_LIST;
    }
    if (dump.hasException()) {
        state->crashed = true;
        state->crashReason = crashReason(dump.exceptionCode(), dump.exceptionFlags());
        state->crashAddress = dump.exceptionAddress();
    }
    for (size_t i = 0; i < dump.threads().size(); ++i) {
        const MinidumpThread &thread = dump.threads()[i];
        if (dump.hasException() && thread.id == dump.exceptionThread())
            state->requestingThread = int(i);
        CallStack stack;
        if (thread.hasContext) {
            const StackWalker walker(dump, *resolver,
                                     [this, &dump, state](StackFrame &frame) { symbolise(frame, dump, state); });
            stack = walker.walk(thread.context);
        }
        state->threads.push_back(stack);
    }
    return PROCESS_OK;
}
