/*
 * Routes memory reads, writes and expression evaluation from the debug windows to whichever
 * debugger is running. Each call finds the concrete debugger by dynamic cast, because the ARM and
 * GDB host debuggers take different calls for the same work. No state is kept between calls. The
 * byte reads and the evaluation turn an HException into a failure result, whereas the other calls
 * let it pass to the caller.
 */
#include "MemoryTargetAccess.h"

#include "MemoryDump.h"

#include <base/core/HException.h>
#include <base/link/ExpressionValue.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/elfdwarf/ElfDwarfDebugger.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <hostdebug/GDBHostDebugger.h>


namespace {
ARMDebugger *armDebugger(SymbolicDebuggerInterface *debugger)
{
    return dynamic_cast<ARMDebugger *>(debugger);
}

GDBHostDebugger *hostDebugger(SymbolicDebuggerInterface *debugger)
{
    return dynamic_cast<GDBHostDebugger *>(debugger);
}
} // namespace

QStringList MemoryTargetAccess::addressSpaceNames(SymbolicDebuggerInterface *debugger)
{
    return debugger ? debugger->addressSpaceNames() : QStringList();
}

bool MemoryTargetAccess::isValidAddress(SymbolicDebuggerInterface *debugger, const QString &, uint64_t address)
{
    if (!debugger)
        return false;
    // The debugger takes 0 for a null pointer, but memory there (flash on most Cortex-M parts) is
    // shown as any other: only the restricted ranges count.
    if (address == 0)
        if (auto *elf = dynamic_cast<ElfDwarfDebugger *>(debugger))
            return !elf->isRestrictedRange(address, elf->addressSize());
    // Address 0 also gets here when the debugger is not an ElfDwarfDebugger.
    return debugger->isValidAddress(address);
}

// Units arrive through the dump's callbacks, not as a result. With neither kind of debugger, a
// null one included, the dump is never called, so a caller has to notice that nothing came, as
// EntryDumper allows with its received flag.
void MemoryTargetAccess::readMemory(SymbolicDebuggerInterface *debugger, const QString &, uint64_t start,
                                    uint32_t bytes, int unitSize, bool unitAccess, MemoryDump &dump)
{
    if (ARMDebugger *arm = armDebugger(debugger))
        arm->readMemoryBlock(start, bytes, unitSize, unitAccess, dump);
    else if (GDBHostDebugger *host = hostDebugger(debugger))
        host->readMemory(nullptr, start, bytes, unsigned(unitSize), unitAccess, &dump);
}

void MemoryTargetAccess::writeMemory(SymbolicDebuggerInterface *debugger, const QString &, uint64_t address,
                                     uint64_t value, int unitSize, bool unitAccess)
{
    // Only the ARM debugger is told about unitAccess; without a matching debugger the write is
    // silently dropped.
    if (ARMDebugger *arm = armDebugger(debugger))
        arm->writeMemoryValue(nullptr, address, value, unitSize, unitAccess);
    else if (GDBHostDebugger *host = hostDebugger(debugger))
        host->writeMemoryValue(nullptr, address, value, unitSize);
}

bool MemoryTargetAccess::readMemoryBytes(SymbolicDebuggerInterface *debugger, const QString &, uint64_t start,
                                         uint32_t bytes, QByteArray &data)
{
    // Sizes the array before its raw pointer is handed out, and zeroes it, so even a failed read
    // leaves the requested number of bytes in place.
    data.fill('\0', int(bytes));
    if (GDBHostDebugger *host = hostDebugger(debugger))
        return host->readMemoryBytes(start, int(bytes), reinterpret_cast<unsigned char *>(data.data()));
    ARMDebugger *arm = armDebugger(debugger);
    if (!arm)
        return false;
    // The ARM read signals failure by throwing, while the host read above returns its own success
    // flag.
    try {
        arm->readMemory(start, bytes, reinterpret_cast<unsigned char *>(data.data()));
        return true;
    } catch (const HException &) {
        return false;
    }
}

void MemoryTargetAccess::writeMemoryBytes(SymbolicDebuggerInterface *debugger, const QString &, uint64_t address,
                                          const unsigned char *data, uint32_t bytes)
{
    if (ARMDebugger *arm = armDebugger(debugger))
        arm->writeMemory(address, bytes, data);
    else if (GDBHostDebugger *host = hostDebugger(debugger))
        host->writeMemoryBytes(address, int(bytes), data);
}

uint64_t MemoryTargetAccess::evaluateInteger(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame,
                                             const QString &text, bool &ok)
{
    // An empty or blank text counts as a successful 0, even without a debugger, because this test
    // comes first.
    ok = true;
    if (text.trimmed().isEmpty())
        return 0;
    // Failure is the default from here on, so a missing debugger, a refused text or an exception
    // during evaluation leaves ok false.
    ok = false;
    if (!debugger)
        return 0;
    try {
        EvaluationContext scope;
        scope.frame = frame;
        ExpressionValue value;
        if (!debugger->evaluateExpressionValue(scope, text, value))
            return 0;
        ok = true;
        return value.toUnsigned();
    } catch (const HException &) {
        return 0;
    }
}

void MemoryTargetAccess::reportInvalidAddress(const QString &windowTitle, uint64_t address, int kind)
{
    // The address is padded to 16 hexadecimal digits: 0x20000000 is shown as 0x0000000020000000.
    CorvelMessageBox::ask(kind, QStringLiteral("Target System"), windowTitle + QStringLiteral(" address error"),
                          QStringLiteral("Address 0x%1 not in a valid memory range")
                              .arg(QString::number(qulonglong(address), 16).rightJustified(16, QLatin1Char('0'))),
                          1);
}
