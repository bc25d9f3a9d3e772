// Registers, memory and disassembly of the GDB session: register values cached until a stop says
// they changed, memory moved in bounded pieces with the program stopped for the access, and the
// disassembly of the current range in bounded pieces.
#include "GDBHostDebugger.h"

#include "DebugAccess.h"

#include <toolchain/gcc/hostdebug/GDBMIResult.h>

#include <base/core/ProductInformation.h>
#include <base/core/HexText.h>
#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>
#include <debugger/frontend/MemoryAccessException.h>
#include <target/memory/MemoryValueReceiver.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {
const int kMemoryPiece = 1024;
const uint64_t kDisassemblyPiece = 64;

QString hexAddress(uint64_t address)
{
    return QStringLiteral("0x") + QString::number(address, 16);
}

uint64_t instructionAddress(const GDBMIResult *instruction)
{
    return instruction->string(QStringLiteral("address")).toULongLong(nullptr, 0);
}
} // namespace

// The list is read once and stays until endDebugSession empties it; a failed command leaves it
// empty, so the next call asks again. Names and numbers are loaded here, values come with
// readRegister.
const QList<GDBRegister *> &GDBHostDebugger::registers(const QString &)
{
    GDBMIResult reply;
    if (gdbProcess && registerList.isEmpty() &&
        sendCommand(QStringLiteral("-data-list-register-names"), &reply) == QLatin1String("done")) {
        // Empty names hold their numbers: the next register keeps GDB's.
        unsigned number = 0;
        for (const QString &name : reply.stringList(QStringLiteral("register-names.*"))) {
            if (!name.isEmpty())
                registerList.append(new GDBRegister(name, number));
            // Names rax, empty, rbx give rax number 0 and rbx number 2: the count moves on for the
            // empty one too.
            ++number;
        }
    }
    return registerList;
}

// Answers from the cache while valueValid holds; refreshAfterStop clears it for the registers GDB
// reports as changed, and writeRegister for the one it wrote.
bool GDBHostDebugger::readRegister(ElfDwarfFrame *, int number, int, bool, uint64_t &value)
{
    GDBRegister *entry = number < 0 ? nullptr : findRegister(unsigned(number));
    if (!entry)
        return false;
    if (!entry->valueValid) {
        GDBMIResult reply;
        if (sendCommand(QStringLiteral("-data-list-register-values --skip-unavailable x %1").arg(number), &reply) !=
            QLatin1String("done"))
            return false;
        bool ok = false;
        const uint64_t read = reply.string(QStringLiteral("register-values.[0].value")).toULongLong(&ok, 0);
        // Text that is not a single number, such as a vector register's braces, fails here and
        // leaves the cache invalid.
        if (!ok)
            return false;
        entry->cachedValue = read;
        entry->valueValid = true;
    }
    value = entry->cachedValue;
    return true;
}

// Writes through a temporary variable object on the register's $ name, which is deleted whether or
// not the assignment worked.
bool GDBHostDebugger::writeRegister(ElfDwarfFrame *, int number, int, uint64_t value, bool)
{
    GDBRegister *entry = number < 0 ? nullptr : findRegister(unsigned(number));
    GDBMIResult reply;
    if (!entry || sendCommand(QStringLiteral("-var-create - * $") + QString::fromLatin1(entry->name), &reply) !=
                      QLatin1String("done"))
        return false;
    const QString variable = reply.string(QStringLiteral("name"));
    const bool written =
        sendCommand(QStringLiteral("-var-assign %1 %2").arg(variable).arg(qulonglong(value)), nullptr) ==
        QLatin1String("done");
    sendCommand(QStringLiteral("-var-delete ") + variable, nullptr);
    // The next read fetches what the register really holds, which may differ from what was
    // written.
    if (written)
        entry->valueValid = false;
    return written;
}

// A size of 2500 goes as 1024, 1024 and 452 bytes. The first failed piece ends the read with
// false, and the pieces before it are already in buffer.
bool GDBHostDebugger::readMemoryBytes(uint64_t address, int size, unsigned char *buffer)
{
    DebugAccess access(*this);
    for (int done = 0; done < size;) {
        const int piece = std::min(kMemoryPiece, size - done);
        GDBMIResult reply;
        if (sendCommand(QStringLiteral("-data-read-memory-bytes %1 %2").arg(hexAddress(address + uint64_t(done))).arg(piece),
                        &reply) != QLatin1String("done"))
            return false;
        const QByteArray contents = reply.string(QStringLiteral("memory.[0].contents")).toLatin1();
        parsehex(contents.constData(), buffer + done, contents.size(), piece);
        done += piece;
    }
    return true;
}

// Not all or nothing: when a piece fails, those before it have already changed the program's
// memory.
bool GDBHostDebugger::writeMemoryBytes(uint64_t address, int size, const unsigned char *buffer)
{
    DebugAccess access(*this);
    for (int done = 0; done < size;) {
        const int piece = std::min(kMemoryPiece, size - done);
        QByteArray digits(2 * piece + 1, '\0');
        digits.resize(binaryToASCIIHex(buffer + done, digits.data(), piece, false));
        if (sendCommand(QStringLiteral("-data-write-memory-bytes %1 ").arg(hexAddress(address + uint64_t(done))) +
                            QString::fromLatin1(digits),
                        nullptr) != QLatin1String("done"))
            return false;
        done += piece;
    }
    return true;
}

void GDBHostDebugger::readMemory(const EvaluationContext *, uint64_t address, unsigned byteCount, unsigned unitSize, bool,
                                 MemoryValueReceiver *receiver)
{
    if (!gdbProcess || unitSize == 0 || unitSize > 8 || !receiver)
        return;
    // Rounds up to whole units: 10 bytes in units of 4 make 3 units, so 12 bytes are read.
    uint32_t count = (byteCount + unitSize - 1) / unitSize;
    receiver->begin(address, addressDigits(), int(unitSize), count);
    QByteArray buffer(int(count * unitSize), '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(buffer.data());
    if (!readMemoryBytes(address, buffer.size(), bytes))
        throw MemoryAccessException("Memory secured or not readable");
    for (uint32_t unit = 0; unit < count; ++unit) {
        uint64_t value = 0;
        // Lowest byte first in memory: 78 56 34 12 becomes 0x12345678.
        for (unsigned byte = unitSize; byte-- > 0;)
            value = value << 8 | bytes[unit * unitSize + byte];
        receiver->value(address + uint64_t(unit) * unitSize, value);
    }
}

void GDBHostDebugger::writeMemoryValue(const EvaluationContext *, uint64_t address, uint64_t value, int size)
{
    // The value holds 8 bytes: a wider write has nothing more to write.
    if (!gdbProcess || size <= 0 || size > 8)
        return;
    unsigned char bytes[8];
    // The same byte order as readMemory: 0x1234 with size 2 is stored as 34 12.
    for (int byte = 0; byte < size; ++byte)
        bytes[byte] = static_cast<unsigned char>(value >> (8 * byte));
    writeMemoryBytes(address, size, bytes);
}

void GDBHostDebugger::readMemoryForDisplay(uint64_t address, uint32_t length, unsigned char *buffer)
{
    if (!buffer)
        return;
    // Bytes that cannot be read show as zero, as this call has no way to report a failure.
    std::memset(buffer, 0, length);
    if (gdbProcess)
        readMemoryBytes(address, int(length), buffer);
}

SymbolicDebuggerInterface::DisassemblyBlock *GDBHostDebugger::disassemble()
{
    const uint64_t start = rangeStart, end = rangeEnd;
    DisassemblyBlock *record = replaceCoveringBlock();
    // The range includes its end: 0x1000 to 0x10ff is 0x100 bytes, so stop is 0x1100, the first
    // address outside.
    const uint64_t stop = start + uint32_t(end + 1 - start);
    for (uint64_t from = start; from < stop;) {
        const uint64_t to = std::min<uint64_t>(from + kDisassemblyPiece, stop);
        GDBMIResult reply;
        // Mode 0: the raw instructions, one listing line each.
        const QString command =
            QStringLiteral("-data-disassemble -s %1 -e %2 -- 0").arg(hexAddress(from), hexAddress(to));
        if (sendCommand(command, &reply) != QLatin1String("done")) {
            // A piece GDB cannot disassemble is skipped, and the listing goes on behind it.
            from = to;
            continue;
        }
        QList<GDBMIResult *> listed = reply.findAll(QStringLiteral("asm_insns.*"));
        // Instructions vary in length: the last one of a piece may run past its end, so the next
        // piece starts with it rather than in the middle of it.
        uint64_t next = to;
        if (to < stop && listed.size() > 1) {
            // With a piece ending at 0x1040 and its last instruction at 0x103e, the next piece
            // starts at 0x103e and lists that instruction there; dropping it here keeps it from
            // appearing twice.
            next = instructionAddress(listed.back());
            listed.pop_back();
        }
        for (const GDBMIResult *instruction : listed) {
            QString text = instruction->string(QStringLiteral("inst"));
            // The reply still spells a tab as a backslash and a t.
            record->lines << QStringLiteral("  ") + text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
            // The size after the append is the line's number, so lines count from 1.
            record->lineMap.addLine(int(record->lines.size()), instructionAddress(instruction), 1);
        }
        // Moves on by at least one byte, so the loop ends even if the last listed address is not
        // beyond from.
        from = std::max(next, from + 1);
    }
    record->lineMap.sort();
    return record;
}
