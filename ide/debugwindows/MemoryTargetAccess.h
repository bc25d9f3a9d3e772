#pragma once
// How the memory and frame buffer windows reach target memory through the session's debugger:
// the address check, unit reads into a dump, unit writes and byte transfers. A debugger that
// cannot do one of them reads nothing and writes nothing.
#include <QByteArray>
#include <QStringList>
#include <cstdint>

class ElfDwarfFrame;
class MemoryDump;
class QString;
class QWidget;
class SymbolicDebuggerInterface;

class MemoryTargetAccess
{
public:
    // The memory spaces the debugger offers; none without a debugger or for a target with one space.
    static QStringList addressSpaceNames(SymbolicDebuggerInterface *debugger);
    static bool isValidAddress(SymbolicDebuggerInterface *debugger, const QString &space, uint64_t address);
    // Count 0 lets the dump choose how many units it takes.
    static void readMemory(SymbolicDebuggerInterface *debugger, const QString &space, uint64_t start, uint32_t bytes,
                           int unitSize, bool unitAccess, MemoryDump &dump);
    static void writeMemory(SymbolicDebuggerInterface *debugger, const QString &space, uint64_t address,
                            uint64_t value, int unitSize, bool unitAccess);
    // The bytes as the target holds them; false when they could not be read.
    static bool readMemoryBytes(SymbolicDebuggerInterface *debugger, const QString &space, uint64_t start,
                                uint32_t bytes, QByteArray &data);
    // The expression's value in the frame's context as an unsigned number: 0 with ok set for an
    // empty text, 0 with ok clear for a text that does not evaluate.
    static uint64_t evaluateInteger(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame, const QString &text,
                                    bool &ok);
    // The "Target System" box about an address outside the valid memory ranges.
    static void reportInvalidAddress(const QString &windowTitle, uint64_t address, int kind);
    static void writeMemoryBytes(SymbolicDebuggerInterface *debugger, const QString &space, uint64_t address,
                                 const unsigned char *data, uint32_t bytes);
};
