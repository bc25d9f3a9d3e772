/*
 * Process copies the dump's facts into a fresh ProcessState and then walks the threads one by one.
 * The walker gets symbolise as a callback, which loads a module's symbols into the shared resolver
 * the first time a frame needs them, so the walker can unwind with the same symbols. Once a stack
 * is complete, addInlinedFrames expands it, again from that resolver. Modules whose symbols are
 * missing or unreadable are noted in the state, and the walk goes on without them.
 */
#include "MinidumpProcessor.h"

#include "Minidump.h"
#include "SourceLineResolver.h"
#include "StackWalker.h"

#include <symbols/SimpleSymbolSupplier.h>

#include <csignal>
#include <cstdio>
#include <iostream>

// Tries the exact pair of signal and code first, then the signal alone, then falls back to its
// number. On Linux, signal 11 with code 1 gives "SIGSEGV /SEGV_MAPERR", 11 with an unlisted code
// gives "SIGSEGV", and 31 gives "signal 31".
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
    // The zero codes here are fillers that the second loop does not compare.
    static const Name plain[] = {{SIGSEGV, 0, "SIGSEGV"}, {SIGBUS, 0, "SIGBUS"}, {SIGFPE, 0, "SIGFPE"},
                                 {SIGILL, 0, "SIGILL"},   {SIGABRT, 0, "SIGABRT"}, {SIGTRAP, 0, "SIGTRAP"}};
    for (const Name &name : plain)
        if (name.signal == signal)
            return name.text;
    return "signal " + std::to_string(signal);
}

std::string MinidumpProcessor::assertionText(const MinidumpAssertionInfo &assertion)
{
    std::string text;
    switch (assertion.type) {
    case 0: break; // a failed assertion of the program, which its expression states
    case 1: text = "Invalid parameter passed to library function"; break;
    case 2: text = "Pure virtual function called"; break;
    default: {
        // The longest result takes 33 characters and the terminator, so it fits.
        char type[40];
        snprintf(type, sizeof type, "Unknown assertion type 0x%08x", assertion.type);
        text = type;
    }
    }
    if (!assertion.expression.empty())
        text += (text.empty() ? "" : " ") + assertion.expression;
    if (!assertion.function.empty())
        text += " in function " + assertion.function;
    if (!assertion.file.empty())
        text += ", in file " + assertion.file;
    if (assertion.line != 0)
        text += " at line " + std::to_string(assertion.line);
    return text;
}

void MinidumpProcessor::symbolise(StackFrame &frame, const Minidump &dump, ProcessState *state)
{
    // The pointer comes from the dump, not from the state's copy of the module list, so keep the
    // dump alive while the frames are in use.
    frame.module = dump.moduleAt(frame.instruction);
    if (!frame.module)
        return;
    const CodeModule &module = *frame.module;
    // The two sets remember failures, so a module without usable symbols is searched for and
    // reported once per dump, not once per frame.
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
    // Symbol records use addresses relative to the module: instruction 0x401050 in a module based
    // at 0x400000 is looked up as 0x1050.
    if (const ModuleSymbols *symbols = resolver->symbols(module))
        frame.location = symbols->lookup(frame.instruction - module.base);
}

void MinidumpProcessor::addInlinedFrames(CallStack &stack) const
{
    std::vector<StackFrame> frames;
    for (StackFrame &frame : stack.frames) {
        const ModuleSymbols *symbols = frame.module ? resolver->symbols(*frame.module) : nullptr;
        const std::vector<InlinedCall> calls =
            symbols && frame.location.hasFunction() ? symbols->inlinedCallsAt(frame.instruction - frame.module->base)
                                                    : std::vector<InlinedCall>();
        // Each call's frame is at the line its callee was called from, the innermost at the address's own.
        SourceLocation at = frame.location;
        // Say f calls g at f.c:10, g calls h at g.c:7, both inlined, and the address is at h.c:5.
        // The calls arrive as g, h; walking them backwards yields h at h.c:5, g at g.c:7, and
        // leaves f.c:10 for f itself.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            StackFrame inlined;
            inlined.instruction = frame.instruction;
            inlined.module = frame.module;
            inlined.trust = StackFrame::Inline;
            inlined.location = at;
            inlined.location.function = call->function;
            inlined.location.functionBase = call->rangeBase;
            frames.push_back(inlined);
            at.file = call->callFile;
            at.line = call->callLine;
            at.lineBase = call->rangeBase;
        }
        frame.location.file = at.file;
        frame.location.line = at.line;
        frame.location.lineBase = at.lineBase;
        frames.push_back(frame);
    }
    stack.frames = std::move(frames);
}

MinidumpProcessor::ProcessResult MinidumpProcessor::Process(const Minidump &dump, ProcessState *state)
{
    *state = ProcessState();
    // These facts are filled in before the thread check, so they are available even when the
    // result is PROCESS_ERROR_NO_THREAD_LIST.
    state->system = dump.systemInfo();
    state->cpu = &dump.architecture();
    state->modules = dump.modules();
    state->processUptime = dump.processUptime();
    if (const MinidumpAssertionInfo *assertion = dump.assertion())
        state->assertion = assertionText(*assertion);
    state->mainModule = state->modules.empty() ? -1 : 0;
    if (dump.threads().empty()) {
        std::cerr << "The minidump holds no threads\n";
        return PROCESS_ERROR_NO_THREAD_LIST;
    }
    if (dump.hasException()) {
        state->crashed = true;
        // The dump's exception code carries the signal number and its exception flags carry the
        // signal's code.
        state->crashReason = crashReason(dump.exceptionCode(), dump.exceptionFlags());
        state->crashAddress = dump.exceptionAddress();
    }
    for (size_t i = 0; i < dump.threads().size(); ++i) {
        const MinidumpThread &thread = dump.threads()[i];
        // A crash names its thread; a dump written without one names the thread that asked for it.
        if (dump.hasException() ? thread.id == dump.exceptionThread()
                                : dump.hasRequestingThread() && thread.id == dump.requestingThread())
            state->requestingThread = int(i);
        CallStack stack;
        if (thread.hasContext) {
            const StackWalker walker(dump, *resolver,
                                     [this, &dump, state](StackFrame &frame) { symbolise(frame, dump, state); });
            stack = walker.walk(thread.context);
            addInlinedFrames(stack);
        }
        // A thread without a context still gets an empty stack, which keeps the indexes equal to
        // the dump's and so keeps requestingThread valid.
        state->threads.push_back(stack);
    }
    return PROCESS_OK;
}
