/*
 * Turns a minidump into the plain text of a crash report. Both entry points choose a symbol
 * supplier and meet in process, which points cout, clog and cerr at static string captures, reads
 * and processes the dump, prints the resulting state and appends each capture to the caller's
 * strings. The printing code writes straight to the output capture through capturePrintf and
 * captureWrite, so it does not depend on cout being redirected. The captures and the standard
 * streams belong to the whole process, so two dumps must not be processed at the same time.
 */
#include "StackReport.h"

#include "Minidump.h"
#include "MinidumpProcessor.h"
#include "ProcessState.h"
#include "SourceLineResolver.h"

#include <symbols/ModuleFileSymbolSupplier.h>
#include <symbols/SymbolArchiveSymbolSupplier.h>

#include <base/core/HException.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Kept for the whole run: the stream buffers of cout, clog and cerr point here during processing.
std::ostringstream &outputCapture()
{
    static std::ostringstream capture;
    return capture;
}

std::ostringstream &logCapture()
{
    static std::ostringstream capture;
    return capture;
}

std::ostringstream &errorCapture()
{
    static std::ostringstream capture;
    return capture;
}

// Setting an empty string drops the text but not the stream's error flags, so clear is needed as
// well: without it a capture that captureWrite marked as failed would go on ignoring writes, those
// for the next dump included.
QString takeText(std::ostringstream &capture)
{
    const QString text = QString::fromLatin1(capture.str().c_str(), int(capture.str().size()));
    capture.str(std::string());
    capture.clear();
    return text;
}

// Offsets count from the closest known start: the source line, else the function, else the module;
// without a module the bare address is printed. With a module at 0x400000 and the instruction at
// 0x401234 the module offset is 0x1234; a function starting at 0x1200 then gives + 0x34, and a
// line starting at 0x1230 gives + 0x4.
void printStack(const CallStack &stack, const CpuArchitecture *cpu)
{
    if (stack.frames.empty()) {
        capturePrintf(" <no frames>\n");
        return;
    }
    for (size_t i = 0; i < stack.frames.size(); ++i) {
        const StackFrame &frame = stack.frames[i];
        capturePrintf("%2d  ", int(i));
        if (frame.module) {
            capturePrintf("%s", baseName(frame.module->codeFile).c_str());
            if (frame.location.hasFunction()) {
                capturePrintf("!%s", frame.location.function.c_str());
                // lineBase and functionBase count from the module's base, so the instruction is
                // made relative to it before either is subtracted.
                const uint64_t rva = frame.instruction - frame.module->base;
                if (frame.location.hasLine())
                    capturePrintf(" [%s : %d + 0x%lx]", frame.location.file.c_str(), frame.location.line,
                                  static_cast<unsigned long>(rva - frame.location.lineBase));
                else
                    capturePrintf(" + 0x%lx", static_cast<unsigned long>(rva - frame.location.functionBase));
            } else {
                capturePrintf(" + 0x%lx", static_cast<unsigned long>(frame.instruction - frame.module->base));
            }
        } else {
            capturePrintf("0x%lx", static_cast<unsigned long>(frame.instruction));
        }
        capturePrintf("\n ");
        int column = 0;
        // Bit r of validRegisters belongs to registers[r]; where the bit is clear the value may be
        // a leftover of an inner frame and is not shown. An inlined call has no registers of its
        // own, so none are listed for it.
        if (frame.trust != StackFrame::Inline)
            for (int r = 0; r < cpu->count; ++r)
                if (frame.validRegisters & (1u << r))
                    column = cpu->wordSize == 4
                                 ? printRegister(cpu->name(r), uint32_t(frame.context.registers[r]), column)
                                 : printRegister64(cpu->name(r), frame.context.registers[r], column);
        capturePrintf("\n    Found by: %s\n", frame.foundBy());
    }
}

// Wraps the given supplier so that modules it has no symbols for can be served from their own
// files. The captured texts are appended, so what the caller's strings held before stays in front.
bool process(const QString &dumpPath, SimpleSymbolSupplier &filed, QString &crashInfo, QString &log, QString &errors)
{
    ModuleFileSymbolSupplier supplier(filed);
    std::streambuf *const savedOut = std::cout.rdbuf(outputCapture().rdbuf());
    std::streambuf *const savedLog = std::clog.rdbuf(logCapture().rdbuf());
    std::streambuf *const savedErr = std::cerr.rdbuf(errorCapture().rdbuf());
    bool ok = false;
    // A symbol archive that fails while a member is read must not leave the streams redirected nor
    // lose what was captured: its message joins the errors.
    try {
        // The processor is given pointers to the supplier and the resolver, so both are declared
        // before it and destroyed after it.
        SourceLineResolver resolver;
        MinidumpProcessor processor(&supplier, &resolver);
        Minidump dump(dumpPath.toLocal8Bit().toStdString());
        ok = dump.Read();
        if (ok) {
            ProcessState state;
            ok = processor.Process(dump, &state) == MinidumpProcessor::PROCESS_OK;
            if (ok)
                printProcessState(state);
        }
    } catch (const HException &e) {
        // ok may still be true from dump.Read when the processing throws, so it has to be reset.
        ok = false;
        std::cerr << e.message << "\n";
    }
    std::cout.flush();
    crashInfo += takeOutputCapture();
    log += takeText(logCapture());
    errors += takeText(errorCapture());
    // A caught HException gets here too. Up to this point whatever the process writes to the three
    // streams ends up in the captures, so the saved buffers must go back on both paths.
    std::cout.rdbuf(savedOut);
    std::clog.rdbuf(savedLog);
    std::cerr.rdbuf(savedErr);
    return ok;
}

} // namespace

QString takeOutputCapture()
{
    return takeText(outputCapture());
}

// After a null text the failed stream ignores further writes, while the text captured earlier
// stays; takeText makes the stream usable again.
void captureWrite(const char *text)
{
    if (!text) {
        outputCapture().setstate(std::ios::failbit);
        return;
    }
    outputCapture() << text;
}

// The size limit holds for each call: a function name of 1500 characters loses its end, but the
// source position that printStack prints with the next call still follows. The result is passed on
// as plain text, so a percent sign in a name is not taken for a format.
void capturePrintf(const char *format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    captureWrite(buffer);
}

namespace {

// Starts a new line first when the text would pass column 80.
int printAtColumn(const char *text, int column)
{
    const int length = int(strlen(text));
    // A text that ends exactly at column 80 still fits. The space written after the line break is
    // not counted in the column.
    if (column + length > 80) {
        capturePrintf("\n ");
        column = 0;
    }
    captureWrite(text);
    return column + length;
}

} // namespace

// With a name of up to five characters the text is 19 long: four fit on a line (76), and the
// fifth, which would reach 95, starts a new one.
int printRegister(const char *name, uint32_t value, int column)
{
    char text[64];
    snprintf(text, sizeof text, " %5s = 0x%08x", name, value);
    return printAtColumn(text, column);
}

// Here the text is at least 27 long, so two fit on a line (54) and a third would reach 81 and
// wraps.
int printRegister64(const char *name, uint64_t value, int column)
{
    char text[64];
    snprintf(text, sizeof text, " %5s = 0x%016lx", name, static_cast<unsigned long>(value));
    return printAtColumn(text, column);
}

void printProcessState(const ProcessState &state)
{
    capturePrintf("Operating system: %s\n", state.system.os.c_str());
    capturePrintf("                  %s\n", state.system.osVersion.c_str());
    capturePrintf("CPU: %s\n", state.system.cpu.c_str());
    if (!state.system.cpuInfo.empty())
        capturePrintf("     %s\n", state.system.cpuInfo.c_str());
    capturePrintf("     %d CPU%s\n", state.system.cpuCount, state.system.cpuCount == 1 ? "" : "s");
    capturePrintf("\n");
    capturePrintf("GPU: UNKNOWN\n");
    capturePrintf("\n");
    if (state.crashed) {
        capturePrintf("Crash reason:  %s\n", state.crashReason.c_str());
        capturePrintf("Crash address: 0x%lx\n", static_cast<unsigned long>(state.crashAddress));
    } else {
        capturePrintf("No crash\n");
    }
    if (!state.assertion.empty())
        capturePrintf("Assertion: %s\n", state.assertion.c_str());
    // A negative uptime means unknown; zero is a real value and is printed.
    if (state.processUptime >= 0)
        capturePrintf("Process uptime: %d seconds\n", int(state.processUptime));
    else
        capturePrintf("Process uptime: not available\n");
    // A negative requestingThread means there is none; otherwise it has to be an index into
    // state.threads.
    if (state.requestingThread >= 0) {
        capturePrintf("\n");
        capturePrintf("Thread %d (%s)\n", state.requestingThread,
                      state.crashed ? "crashed" : "requested dump, did not crash");
        printStack(state.threads[size_t(state.requestingThread)], state.cpu);
    }
    // The other threads are numbered by their index in state.threads, so the list skips the number
    // already printed above.
    for (size_t i = 0; i < state.threads.size(); ++i) {
        if (int(i) == state.requestingThread)
            continue;
        capturePrintf("\n");
        capturePrintf("Thread %d\n", int(i));
        printStack(state.threads[i], state.cpu);
    }
    capturePrintf("\n");
    capturePrintf("Loaded modules:\n");
    for (size_t i = 0; i < state.modules.size(); ++i) {
        const CodeModule &module = state.modules[i];
        // Both sets are looked up by codeFile. A module that is in both is reported as having no
        // symbols.
        std::string note;
        if (state.modulesWithoutSymbols.count(module.codeFile))
            note = "  (WARNING: No symbols, " + baseName(module.debugFile) + ", " + module.debugIdentifier + ")";
        else if (state.modulesWithCorruptSymbols.count(module.codeFile))
            note = "  (WARNING: Corrupt symbols, " + baseName(module.debugFile) + ", " + module.debugIdentifier + ")";
        // The end address is the module's last byte, not the one after it: base 0x400000 with size
        // 0x1000 prints 0x00400000 - 0x00400fff.
        capturePrintf("0x%08lx - 0x%08lx  %s  %s%s%s\n", static_cast<unsigned long>(module.base),
                      static_cast<unsigned long>(module.base + module.size - 1), baseName(module.codeFile).c_str(),
                      module.version.empty() ? "???" : module.version.c_str(),
                      int(i) == state.mainModule ? "  (main)" : "", note.c_str());
    }
}

// The supplier calls through the archive pointer while modules are looked up, so the archive must
// stay alive until this returns.
bool processDump(const QString &dumpPath, SymbolArchive *archive, QString &crashInfo, QString &log, QString &errors)
{
    SymbolArchiveSymbolSupplier supplier(archive);
    return process(dumpPath, supplier, crashInfo, log, errors);
}

bool processDumpWithSymbolDirectory(const QString &dumpPath, const QString &symbolDirectory, QString &crashInfo,
                                    QString &log, QString &errors)
{
    SimpleSymbolSupplier supplier({symbolDirectory.toLocal8Bit().toStdString()});
    return process(dumpPath, supplier, crashInfo, log, errors);
}
